#pragma once
// Counts heap allocations made through operator new on the calling thread while a scope is open.
// The executable that links AllocationCounter.cpp replaces the global operator new and delete
// (with malloc and free underneath, so AddressSanitizer still sees every block).
// Set MOMENTS_ALLOCATION_TRACE in the environment to have each counted allocation print the stack
// that made it on stderr, e.g.
//   MOMENTS_ALLOCATION_TRACE=1 build-test/tests/allocation_tests --gtest_filter='*L001*' 2>trace.txt
namespace testing_support {

class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    // Allocations since the scope opened.
    long long count() const;

private:
    long long start_;
};

}  // namespace testing_support
