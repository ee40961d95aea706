#pragma once
// Counts heap allocations of the benchmark binary, on every thread: each block taken from the C
// allocator (malloc, calloc, realloc, the aligned ones), through C++ new or straight from a library
// such as SDL, FreeType or libxcb (AllocationCounter.cpp replaces the C allocator's entry points,
// passing them on to glibc's, and operator new with malloc underneath), so a benchmark can show
// that its steady state allocates nothing. C++ new is also counted on its own: the engine's and the
// game's code take their memory through it, the C libraries below them through malloc.
// Bullet allocates through its own allocator, counted apart (and not in AllocationCount) once
// CountBulletAllocations() ran.
#include <cstdint>

namespace bench {

// Allocations made by the whole process so far, C++ new included.
std::uint64_t AllocationCount();
// Of those, the ones made through C++ new.
std::uint64_t NewCount();

// Routes Bullet's allocations through a counting allocator (for the rest of the run).
void CountBulletAllocations();
std::uint64_t BulletAllocationCount();

}  // namespace bench
