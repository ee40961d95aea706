#include "engine/render/DeviceMemory.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::render_detail {

namespace {

// Size classes: 16 bytes apart up to 256, then four to each doubling up to 16 MB.
constexpr std::size_t kSmallStep = 16, kSmallLimit = 256;
constexpr int kSmallClasses = static_cast<int>(kSmallLimit / kSmallStep);  // 16, 32, ... 256
constexpr int kLargeClasses = 4 * 16;                                       // 320 ... 16 MB
constexpr int kClasses = kSmallClasses + kLargeClasses;
// Blocks kept of each size: many small ones (SDL keeps a list node for every surface blitted to a
// target, made again whenever the source's colour or blend changes), fewer middle-sized ones
// (blit maps, formats, small surfaces), a few large ones (surfaces).
constexpr int kKeptPerClass = 256;
constexpr int KeptFor(std::size_t size) { return size <= kSmallLimit ? 256 : size <= 4096 ? 64 : 8; }
constexpr std::size_t kKeptBytesLimit = 48u << 20;

std::size_t ClassSize(int c) {
    if (c < kSmallClasses) return static_cast<std::size_t>(c + 1) * kSmallStep;
    const int k = c - kSmallClasses;  // 0: 320, 1: 384, 2: 448, 3: 512, 4: 640 ...
    const std::size_t base = kSmallLimit << (k / 4);
    return base + base / 4 * static_cast<std::size_t>(k % 4 + 1);
}

// The least class that holds `size` bytes, or -1 when it is larger than every class.
int ClassFor(std::size_t size) {
    if (size <= kSmallLimit) return size == 0 ? 0 : static_cast<int>((size - 1) / kSmallStep);
    int lo = kSmallClasses, hi = kClasses;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (ClassSize(mid) >= size) hi = mid;
        else lo = mid + 1;
    }
    return lo < kClasses ? lo : -1;
}

// The greatest class a block of `usable` bytes can serve, or -1.
int ClassWithin(std::size_t usable) {
    int c = ClassFor(usable);
    if (c < 0) return -1;
    if (ClassSize(c) > usable) --c;
    return c;
}

struct Kept {
    std::mutex mutex;
    std::array<std::array<void*, kKeptPerClass>, kClasses> blocks{};
    std::array<int, kClasses> counts{};
    std::size_t bytes = 0;
};

Kept& KeptBlocks() {
    static Kept* kept = new Kept();  // outlives every SDL object freed at exit
    return *kept;
}

// How much larger than its class a kept block may be and still serve it. The C allocator now and
// then hands out a chunk a little larger than asked (a remainder too small to split off stays with
// it), and a block is kept by the size it holds: asked for as 128 bytes, it may come back as one of
// 144. Served only from its own class, the smaller class would lose that block, and a steady frame
// that makes and frees a surface each time would take a new one from the heap in each frame after.
constexpr std::size_t kLargerBlockSlack = 64;

void* SdlAllocate(std::size_t size) {
    const int c = ClassFor(size);
    if (c < 0) return std::malloc(size);
    Kept& k = KeptBlocks();
    {
        std::lock_guard<std::mutex> lock(k.mutex);
        for (int d = c; d < kClasses && ClassSize(d) <= ClassSize(c) + kLargerBlockSlack; ++d) {
            if (int& n = k.counts[static_cast<std::size_t>(d)]; n > 0) {
                k.bytes -= ClassSize(d);
                return k.blocks[static_cast<std::size_t>(d)][static_cast<std::size_t>(--n)];
            }
        }
    }
    return std::malloc(ClassSize(c));
}

void SdlFree(void* p) {
    if (!p) return;
    const int c = ClassWithin(malloc_usable_size(p));
    if (c >= 0) {
        Kept& k = KeptBlocks();
        std::lock_guard<std::mutex> lock(k.mutex);
        int& n = k.counts[static_cast<std::size_t>(c)];
        if (n < KeptFor(ClassSize(c)) && k.bytes + ClassSize(c) <= kKeptBytesLimit) {
            k.blocks[static_cast<std::size_t>(c)][static_cast<std::size_t>(n++)] = p;
            k.bytes += ClassSize(c);
            return;
        }
    }
    std::free(p);
}

void* SdlAllocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* p = SdlAllocate(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void* SdlReallocate(void* p, std::size_t size) {
    if (!p) return SdlAllocate(size);
    const std::size_t usable = malloc_usable_size(p);
    if (size <= usable) return p;
    void* q = SdlAllocate(size);
    if (!q) return nullptr;
    std::memcpy(q, p, usable);
    SdlFree(p);
    return q;
}

}  // namespace

void KeepSdlMemory() {
    static const bool done = [] {
        SDL_SetMemoryFunctions(&SdlAllocate, &SdlAllocateZeroed, &SdlReallocate, &SdlFree);
        return true;
    }();
    (void)done;
}

std::size_t KeptSdlBytes() {
    Kept& k = KeptBlocks();
    std::lock_guard<std::mutex> lock(k.mutex);
    return k.bytes;
}

}  // namespace engine::render_detail
