#pragma once
// Internals of the tween library and the timers (engine/tween, engine/timer only): their memory.
// A tween core or timer made and released again and again (a bubble's hop, a card's deal, a
// blink) takes its block from a free list of blocks of its size instead of the heap, so a frame
// that starts a tween or a timer allocates nothing once such a one has run before.
#include <cstddef>
#include <memory>

namespace engine::detail {

// Free lists of blocks by size (in steps of 16 bytes, up to kLargest), one set per thread. A
// block larger than that, or given back to a full list, goes to the heap.
class BlockPool {
public:
    static constexpr std::size_t kLargest = 1024;
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
    // Blocks waiting in the calling thread's list for `size` (for tests).
    static std::size_t Waiting(std::size_t size);
};

// A standard allocator over BlockPool, for std::allocate_shared.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(BlockPool::Take(sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1) {
            BlockPool::Give(p, sizeof(T));
            return;
        }
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// std::make_shared from the pool.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine::detail
