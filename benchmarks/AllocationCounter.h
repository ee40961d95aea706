#pragma once
// Counts heap allocations of the benchmark binary (operator new is replaced in
// AllocationCounter.cpp), so a benchmark can show that its steady state allocates nothing.
#include <cstdint>

namespace bench {

// Allocations made by the whole process so far.
std::uint64_t AllocationCount();

}  // namespace bench
