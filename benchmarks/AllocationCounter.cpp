/*
 * Counts memory allocations for the benchmarks and passes the requests on to glibc's own
 * allocator. Allocate and AllocateAligned raise both `news` and `allocations`, while Bullet's
 * hooks raise only their own counter. The accessors just read, so a measurement is the difference
 * between two readings.
 */
#include "AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

// glibc's own allocator, under the entry points replaced below.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> news{0};
std::atomic<std::uint64_t> bulletAllocations{0};

// Relaxed order is enough: each increment is still atomic, and no other data depends on the
// counter.
void Count() { allocations.fetch_add(1, std::memory_order_relaxed); }

void* Allocate(std::size_t size) {
    news.fetch_add(1, std::memory_order_relaxed);
    Count();
    // malloc may return null for size 0, which would look like a failure, so one byte is asked
    // for.
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    news.fetch_add(1, std::memory_order_relaxed);
    Count();
    std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 = 32.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = __libc_memalign(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
// Bullet's blocks come from glibc's allocator directly: they are Bullet's count, not the process's.
void* BulletAllocate(size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void BulletFree(void* p) { __libc_free(p); }
}  // namespace

std::uint64_t bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::uint64_t bench::NewCount() { return news.load(std::memory_order_relaxed); }
// Bullet blocks allocated before this call are not counted.
void bench::CountBulletAllocations() { btAlignedAllocSetCustom(&BulletAllocate, &BulletFree); }
std::uint64_t bench::BulletAllocationCount() { return bulletAllocations.load(std::memory_order_relaxed); }

#include "../tests/support/CountedCAllocator.inc"

static void Release(void* p) noexcept { __libc_free(p); }

#include "../tests/support/CountedOperatorNew.inc"
