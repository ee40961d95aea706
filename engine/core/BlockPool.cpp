/*
 * Keeps freed small blocks in per-thread free lists, so taking a block of a size used before needs
 * no heap call. Take and Give turn a size into a list index in the same way, and Reserve fills a
 * list in advance. As the lists belong to one thread, no locking is needed.
 */
#include "engine/core/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// While a block waits in a list, AddressSanitizer reports any access to it, as it would for freed
// heap memory.
#define MOMENTS_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MOMENTS_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define MOMENTS_POOL_POISON(p, n) ((void)(p), (void)(n))
#define MOMENTS_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

namespace {

constexpr std::size_t kStep = BlockPool::kStep;
constexpr std::size_t kLists = BlockPool::kLargest / kStep;
// Enough for the tweens a busy level keeps starting; more given back at once go to the heap.
constexpr std::size_t kKeptPerList = 256;

struct FreeBlock {
    // The link lives inside the waiting block itself, so the lists need no memory of their own.
    FreeBlock* next;
};

std::size_t Rounded(std::size_t size) { return BlockPool::BlockSize(size); }

struct Lists {
    FreeBlock* heads[kLists] = {};
    std::size_t counts[kLists] = {};
    ~Lists();
};

// Set once the thread's lists are gone (a tween freed while the thread's statics are destroyed
// goes straight to the heap).
thread_local bool t_listsGone = false;

Lists::~Lists() {
    t_listsGone = true;
    for (std::size_t i = 0; i < kLists; ++i) {
        while (FreeBlock* b = heads[i]) {
            // The link cannot be read while the block is poisoned. List i holds blocks of (i + 1)
            // * 16 bytes.
            MOMENTS_POOL_UNPOISON(b, (i + 1) * kStep);
            heads[i] = b->next;
            ::operator delete(b);
        }
    }
}

Lists* ThreadLists() {
    // Tested before the lists are touched, since using a destroyed thread_local object is
    // undefined.
    if (t_listsGone) return nullptr;
    thread_local Lists lists;
    return &lists;
}

}  // namespace

void* BlockPool::Take(std::size_t size) {
    const std::size_t rounded = Rounded(size);
    if (rounded > kLargest) return ::operator new(size);
    Lists* lists = ThreadLists();
    // A size of 40 rounds to 48 and uses list 2, shared by sizes 33 to 48.
    const std::size_t index = rounded / kStep - 1;
    if (lists && lists->heads[index]) {
        FreeBlock* b = lists->heads[index];
        MOMENTS_POOL_UNPOISON(b, rounded);
        lists->heads[index] = b->next;
        --lists->counts[index];
        return b;
    }
    return ::operator new(rounded);
}

// The size must be the one passed to Take, because it alone selects the list. The block joins the
// list of the thread that gives it back, whichever thread took it.
void BlockPool::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t rounded = Rounded(size);
    Lists* lists = rounded <= kLargest ? ThreadLists() : nullptr;
    // Meaningless above kLargest, but lists is null then and the test below stops before using it.
    const std::size_t index = rounded / kStep - 1;
    if (!lists || lists->counts[index] >= kKeptPerList) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists->heads[index];
    lists->heads[index] = b;
    ++lists->counts[index];
    // Poisoned last, since the link has to be written into the block first.
    MOMENTS_POOL_POISON(b, rounded);
}

void BlockPool::Reserve(std::size_t size, std::size_t count) {
    const std::size_t rounded = Rounded(size);
    Lists* lists = rounded <= kLargest && rounded > 0 ? ThreadLists() : nullptr;
    if (!lists) return;
    const std::size_t index = rounded / kStep - 1;
    while (lists->counts[index] < count && lists->counts[index] < kKeptPerList) {
        auto* b = static_cast<FreeBlock*>(::operator new(rounded));
        b->next = lists->heads[index];
        lists->heads[index] = b;
        ++lists->counts[index];
        MOMENTS_POOL_POISON(b, rounded);
    }
}

std::size_t BlockPool::Waiting(std::size_t size) {
    const std::size_t rounded = Rounded(size);
    Lists* lists = rounded <= kLargest ? ThreadLists() : nullptr;
    return lists ? lists->counts[rounded / kStep - 1] : 0;
}

}  // namespace engine::detail
