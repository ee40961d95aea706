#pragma once
// Counts heap allocations of the benchmark binary (operator new is replaced in
// AllocationCounter.cpp), so a benchmark can show that its steady state allocates nothing.
// Bullet allocates through its own allocator, counted apart once CountBulletAllocations() ran.
#include <cstdint>

namespace bench {

// Allocations made by the whole process so far.
std::uint64_t AllocationCount();

// Routes Bullet's allocations through a counting allocator (for the rest of the run).
void CountBulletAllocations();
std::uint64_t BulletAllocationCount();

}  // namespace bench
