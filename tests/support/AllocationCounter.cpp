#include "support/AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#else
#include <execinfo.h>
#include <unistd.h>
#endif

namespace {

thread_local int t_scopes = 0;
thread_local long long t_allocations = 0;
thread_local bool t_tracing = false;  // inside a trace print: its own allocations are not traced

// With MOMENTS_ALLOCATION_TRACE set, every counted allocation prints the stack that made it to
// stderr (symbolised with files and lines under AddressSanitizer, as raw frames otherwise).
bool TraceWanted() {
    static const bool wanted = std::getenv("MOMENTS_ALLOCATION_TRACE") != nullptr;
    return wanted;
}

void Trace() {
    if (t_tracing || !TraceWanted()) return;
    t_tracing = true;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "\n", 1);
#endif
    t_tracing = false;
}

void Count() {
    if (t_scopes == 0 || t_tracing) return;
    ++t_allocations;
    Trace();
}

// Every block comes from the C allocator, and that is where it is counted: operator new below
// and the libraries' own malloc calls (SDL, FreeType, libxcb...) alike.
void* Allocate(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    std::size_t a = static_cast<std::size_t>(align);
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer owns malloc: the allocator calls these hooks (its weak ones, replaced here) for
// every block handed out and given back, through new or not.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) { Count(); }
extern "C" void __sanitizer_free_hook(const volatile void*) {}
#else
#include "support/CountedCAllocator.inc"
#endif

static void Release(void* p) noexcept { std::free(p); }

#include "support/CountedOperatorNew.inc"

namespace testing_support {

AllocationScope::AllocationScope() : start_(t_allocations) { ++t_scopes; }
AllocationScope::~AllocationScope() { --t_scopes; }
long long AllocationScope::count() const { return t_allocations - start_; }

}  // namespace testing_support
