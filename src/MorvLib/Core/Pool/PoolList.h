#pragma once
// PoolList<T>: a list that lives in the game-wide object pool between uses, to avoid making
// short-lived lists. Create() takes one from the pool (or makes one); the handle's end (Dispose
// or going out of scope) clears the list and gives it back to the pool.
//
//   auto hits = PoolList<Collider2D*>::Create();
//   hits->push_back(c);
//   ...                       // back in the pool when `hits` ends
#include <memory>
#include <vector>

#include "MorvLib/Core/Pool/SimpleObjectPool.h"

namespace MorvLib::Core::Pool {

template <class T>
class PoolList : public std::vector<T> {
public:
    struct Return {
        void operator()(PoolList* list) const {
            std::unique_ptr<PoolList> owned(list);
            owned->clear();
            SimpleObjectPool::Instance()->Recycle(std::move(owned));
        }
    };
    using Handle = std::unique_ptr<PoolList, Return>;

    static Handle Create() { return Handle(SimpleObjectPool::Instance()->Fetch<PoolList>().release()); }
    // Clears the list and gives it back to the pool; the handle is empty afterwards.
    static void Dispose(Handle& list) { list.reset(); }
};

}  // namespace MorvLib::Core::Pool
