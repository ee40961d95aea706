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
    // Tops the calling thread's list for `size` up to `count` waiting blocks (at most what a
    // list keeps), so the first `count` takes of that size at once come from the list.
    static void Reserve(std::size_t size, std::size_t count);
    // The size of the blocks a take of `size` gets (blocks of one such size share a list).
    static constexpr std::size_t kStep = 16;
    static std::size_t BlockSize(std::size_t size) { return (size + kStep - 1) / kStep * kStep; }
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

// The size of the block std::allocate_shared<T> asks of an empty allocator such as
// PoolAllocator<T>: measured once per type by making one T (default-constructed) on the heap.
template <class T>
struct BlockSizeProbe {
    using value_type = T;
    static inline thread_local std::size_t measured = 0;
    BlockSizeProbe() = default;
    template <class U>
    BlockSizeProbe(const BlockSizeProbe<U>&) noexcept {}
    T* allocate(std::size_t n) {
        BlockSizeProbe<char>::measured = sizeof(T) * n;
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
    template <class U>
    bool operator==(const BlockSizeProbe<U>&) const noexcept {
        return true;
    }
};
template <class T>
std::size_t PooledBlockSize() {
    static const std::size_t size = [] {
        (void)std::allocate_shared<T>(BlockSizeProbe<T>());
        return BlockSizeProbe<char>::measured;
    }();
    return size;
}

// Room for `count` blocks of MakePooled<T> waiting in the calling thread's pool.
template <class T>
void ReservePooled(std::size_t count) {
    BlockPool::Reserve(PooledBlockSize<T>(), count);
}

// std::make_shared from the pool.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine::detail
