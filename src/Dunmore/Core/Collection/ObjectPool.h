#pragma once
// ObjectPool<T>: a pool that constructs its objects in advance, in blocks, and hands them out and
// takes them back in stack order. Handing out and taking back is an index step; only growing the
// array takes the pool's lock.
//
//   ObjectPool<Message> pool(40, 10);   // 40 objects constructed now, 10 more at each growth
//   Message* m = pool.Allocate();       // null only when exhausted with a growth step below 1
//   pool.Release(m);                    // m is the next object handed out
//
// The pool does not check what it is given back: whatever is released goes into the slot below the
// next index, and that object is handed out next. Releasing into a pool with nothing handed out
// drops the object. Callers release only what they were handed, and each object once.
//
// Ownership: the pool owns every object it constructed, for its whole life, also while one is
// handed out or after one was dropped; an object constructed elsewhere and released into the pool
// is only referred to, never owned, and must outlive its slot. Allocate and Release are used from
// one thread at a time.
#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Dunmore::Core::Collection {

template <class T>
class ObjectPool {
public:
    static constexpr int kDefaultGrowSize = 30;

    explicit ObjectPool(int size) { Resize(size, false); }
    ObjectPool(int size, int growSize) : growSize_(growSize) { Resize(size, false); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The next object, growing the array by the growth step when every object is handed out;
    // null when exhausted and the growth step is below 1.
    T* Allocate() {
        if (nextIndex_ >= Length()) {
            if (growSize_ < 1) return nullptr;
            Resize(Length() + growSize_, true);
        }
        if (nextIndex_ < 0 || nextIndex_ >= Length()) return nullptr;
        return items_[static_cast<size_t>(nextIndex_++)];
    }

    // Takes an object back into the slot below the next index; does nothing when nothing is out.
    void Release(T* item) {
        if (nextIndex_ >= 1) {
            --nextIndex_;
            items_[static_cast<size_t>(nextIndex_)] = item;
        }
    }

    int Length() const { return static_cast<int>(items_.size()); }
    int Available() const { return Length() - nextIndex_; }
    int Allocated() const { return nextIndex_; }
    int growSize() const { return growSize_; }

private:
    // Replaces the array with one of `size` slots: with `copyExisting`, the old references keep
    // their slots and only the slots past the old length get new objects.
    void Resize(int size, bool copyExisting) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (size < 0) throw std::invalid_argument("ObjectPool: size must not be negative: " + std::to_string(size));
        std::vector<T*> fresh(static_cast<size_t>(size), nullptr);
        int start = 0;
        if (copyExisting) {
            start = Length();
            std::copy_n(items_.begin(), std::min(Length(), size), fresh.begin());
        }
        for (int i = start; i < size; ++i) {
            owned_.push_back(std::make_unique<T>());
            fresh[static_cast<size_t>(i)] = owned_.back().get();
        }
        items_ = std::move(fresh);
    }

    int growSize_ = kDefaultGrowSize;
    std::vector<T*> items_;
    int nextIndex_ = 0;
    std::vector<std::unique_ptr<T>> owned_;
    std::mutex mutex_;
};

}  // namespace Dunmore::Core::Collection
