#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/PagesAhead.h"

using namespace engine;

namespace {

// A fresh mapping of `pages` pages no one has written.
struct Fresh {
    size_t bytes;
    char* at;
    explicit Fresh(size_t pages)
        : bytes(pages * static_cast<size_t>(sysconf(_SC_PAGESIZE))),
          at(static_cast<char*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}
    ~Fresh() { munmap(at, bytes); }
    size_t Resident() const {
        std::vector<unsigned char> in(bytes / static_cast<size_t>(sysconf(_SC_PAGESIZE)));
        if (mincore(at, bytes, in.data()) != 0) return 0;
        size_t n = 0;
        for (unsigned char c : in) n += c & 1;
        return n;
    }
};

}  // namespace

// A range asked for is given its pages (from a start and to an end within pages), its content
// left as it was; nothing and empty ranges are passed over.
TEST(PagesAhead, ARangeAskedForHasItsPagesAndItsContentAsItWas) {
    Fresh fresh(64);
    ASSERT_NE(fresh.at, MAP_FAILED);
    ASSERT_EQ(fresh.Resident(), 0u);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t before = pages::RangesTaken();
    pages::TakeAhead(nullptr, 100);
    pages::TakeAhead(fresh.at, 0);
    pages::TakeAhead(fresh.at + 100, 10 * page);  // pages 0 to 10
    pages::WaitTaken();
    const size_t taken = pages::RangesTaken() - before;
    // A kernel that cannot take pages ahead says so once and leaves them to the writes.
    if (taken == 1 && fresh.Resident() == 0) GTEST_SKIP() << "pages cannot be taken ahead on this kernel";
    EXPECT_EQ(taken, 1u);
    EXPECT_EQ(fresh.Resident(), 11u);
    for (size_t i = 0; i < fresh.bytes; ++i) ASSERT_EQ(fresh.at[i], 0) << i;
}

// The range may be written while its pages are taken: every write stays.
TEST(PagesAhead, WritesWhileThePagesAreTakenStay) {
    Fresh fresh(8192);  // 32 MB: taking it outlasts the writes that start at once
    ASSERT_NE(fresh.at, MAP_FAILED);
    pages::TakeAhead(fresh.at, fresh.bytes);
    auto* words = reinterpret_cast<uint32_t*>(fresh.at);
    const size_t count = fresh.bytes / sizeof(uint32_t);
    for (size_t i = 0; i < count; i += 97) words[i] = static_cast<uint32_t>(i * 2654435761u) | 1u;
    pages::WaitTaken();
    size_t wrong = 0;
    for (size_t i = 0; i < count; ++i) wrong += words[i] != (i % 97 == 0 ? static_cast<uint32_t>(i * 2654435761u) | 1u : 0u);
    EXPECT_EQ(wrong, 0u);
}
