#pragma once
// Counts heap allocations made on the calling thread while a scope is open: every block taken from
// the C allocator (malloc, calloc, realloc, the aligned ones), through C++ new or straight from a
// library such as SDL. The executable that links AllocationCounter.cpp replaces the global
// operator new and delete (with malloc and free underneath) and the C allocator's entry points
// (passed on to glibc's; under AddressSanitizer its malloc hook counts instead).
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
