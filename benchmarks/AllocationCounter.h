#pragma once
// Counts the heap allocations of the benchmark binary: C++ `new` (the engine, the standard
// library) and, once CountBulletAllocations() ran, Bullet's own allocator.
#include <cstdint>

namespace bench {

uint64_t NewCalls();
uint64_t BulletAllocations();
// Routes Bullet's allocations through a counting allocator (for the rest of the run).
void CountBulletAllocations();

}  // namespace bench
