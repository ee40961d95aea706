// The allocation counter sees the C allocator's every entry point, whoever calls it, and the
// software device's memory serves SDL from blocks it gave back, so a steady frame's surfaces
// take nothing new from the heap.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/DeviceMemory.h"
#include "engine/render/RenderDevice.h"
#include "support/AllocationCounter.h"

TEST(AllocationCounter, CountsEveryWayOfTakingMemoryFromTheCAllocator) {
    struct Way {
        const char* name;
        void* (*take)();
    };
    const Way ways[] = {
        {"malloc", [] { return std::malloc(40); }},
        {"calloc", [] { return std::calloc(5, 8); }},
        {"realloc of nothing", [] { return std::realloc(nullptr, 40); }},
        {"aligned_alloc", [] { return std::aligned_alloc(64, 128); }},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             return posix_memalign(&p, 64, 100) == 0 ? p : nullptr;
         }},
        {"strdup inside the C library", [] { return static_cast<void*>(strdup("a copy")); }},
        {"operator new", [] { return ::operator new(24); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        void* volatile p = nullptr;  // kept where the compiler cannot drop the allocation
        {
            testing_support::AllocationScope scope;
            p = way.take();
            EXPECT_EQ(scope.count(), 1);
        }
        ASSERT_NE(p, nullptr);
        std::free(p);
    }
}

// A surface of the same size made again after its first one was freed (as the device's
// triangles make and free one each) takes its memory from the block given back, large or small;
// what no kept block fits still comes from the heap.
TEST(DeviceMemory, SurfacesMadeAgainTakeTheBlocksGivenBack) {
    engine::RenderDevice::Get();  // routes SDL's memory
    for (int side : {8, 100, 1280}) {
        SCOPED_TRACE(side);
        for (int i = 0; i < 3; ++i)  // the first ones also set up what SDL makes once
            SDL_FreeSurface(SDL_CreateRGBSurfaceWithFormat(0, side, side * 9 / 16 + 1, 32, SDL_PIXELFORMAT_ARGB8888));
        testing_support::AllocationScope scope;
        for (int i = 0; i < 20; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side * 9 / 16 + 1, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(s, nullptr);
            std::memset(s->pixels, 0x5A, static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h));
            SDL_FreeSurface(s);
        }
        EXPECT_EQ(scope.count(), 0);
    }
    const std::size_t kept = engine::render_detail::KeptSdlBytes();
    EXPECT_GT(kept, 1280u * 720u * 4u);
    EXPECT_LE(kept, 48u << 20);
    // Larger than any kept block: straight from the heap, and not kept once freed.
    testing_support::AllocationScope scope;
    void* huge = SDL_malloc(40u << 20);
    EXPECT_EQ(scope.count(), 1);
    SDL_free(huge);
    EXPECT_EQ(engine::render_detail::KeptSdlBytes(), kept);
    // Grown in place while the block holds it, moved when it does not.
    char* p = static_cast<char*>(SDL_malloc(300));
    std::strcpy(p, "kept across");
    p = static_cast<char*>(SDL_realloc(p, 310));
    p = static_cast<char*>(SDL_realloc(p, 5000));
    EXPECT_STREQ(p, "kept across");
    SDL_free(p);
}

// A block given back holding a little more than its size asked (the C allocator leaves a small
// remainder with a chunk) is kept by what it holds, one size up: a later block of the smaller size
// is served from it, not from the heap, or a steady frame's surface would come from the heap in
// each frame once its own size's blocks had gone that way.
TEST(DeviceMemory, ABlockGivenBackLargerThanAskedServesItsSizeAgain) {
    engine::RenderDevice::Get();  // routes SDL's memory
    constexpr std::size_t kAsked = 128;
    // Every kept block of 128 bytes taken, so the next one of that size would come from the heap.
    std::vector<void*> held;
    held.reserve(300);
    for (int i = 0; i < 300; ++i) {
        testing_support::AllocationScope scope;
        held.push_back(SDL_malloc(kAsked));
        if (scope.count() > 0) break;  // the kept ones ran out
    }
    ASSERT_LT(held.size(), 300u);
    // A block holding a few bytes more, as the C allocator may hand one out for 128, given back.
    void* larger = std::malloc(kAsked + 20);
    ASSERT_GE(malloc_usable_size(larger), kAsked + 16);
    SDL_free(larger);
    {
        testing_support::AllocationScope scope;
        held.push_back(SDL_malloc(kAsked));
        EXPECT_EQ(scope.count(), 0) << "served by the larger block given back";
    }
    for (void* p : held) SDL_free(p);
}
