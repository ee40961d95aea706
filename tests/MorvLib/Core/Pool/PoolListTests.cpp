/*
 * Tests the shared object pool and the pooled list built on it: objects handed back are queued by
 * type and handed out again, oldest first. Lists come back emptied, while plain objects keep their
 * state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MorvLib/Core/Pool/PoolList.h"
#include "MorvLib/Core/Pool/SimpleObjectPool.h"

using MorvLib::Core::Pool::PoolList;
using MorvLib::Core::Pool::SimpleObjectPool;

namespace {
// The virtual destructor lets a Derived be held and deleted through a Base pointer, and makes its
// run-time type available.
struct Base {
    virtual ~Base() = default;
    int id = 0;
};
struct Derived : Base {
    std::string extra;
};
struct Plain {
    int value = 0;
};

// The pool is shared by the whole process and the tests check absolute counts, so it is reset on
// both sides.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { SimpleObjectPool::ResetForTests(); }
    void TearDown() override { SimpleObjectPool::ResetForTests(); }
};
}  // namespace

TEST_F(PoolTest, PoolListsComeBackClearedAndAreHandedOutAgain) {
    PoolList<int>* first = nullptr;
    {
        auto list = PoolList<int>::Create();
        list->push_back(1);
        list->push_back(2);
        // Kept only to compare addresses after the handle has given the list back.
        first = list.get();
    }  // the handle's end gives it back
    EXPECT_EQ(SimpleObjectPool::Instance()->QueuedCount<PoolList<int>>(), 1u);
    auto again = PoolList<int>::Create();
    EXPECT_EQ(again.get(), first);
    EXPECT_TRUE(again->empty());
    PoolList<int>::Dispose(again);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(SimpleObjectPool::Instance()->QueuedCount<PoolList<int>>(), 1u);
    EXPECT_EQ(SimpleObjectPool::Instance()->QueuedCount<PoolList<float>>(), 0u);  // one queue per element type
}

TEST_F(PoolTest, KeepsAtMost1001ObjectsOfAType) {
    auto* pool = SimpleObjectPool::Instance();
    for (int i = 0; i < 1002; ++i) pool->Recycle(std::make_unique<Plain>());
    EXPECT_EQ(pool->QueuedCount<Plain>(), 1001u);  // the 1001st stays, the 1002nd is dropped
}

TEST_F(PoolTest, QueuesByRunTimeTypeInArrivalOrder) {
    auto* pool = SimpleObjectPool::Instance();
    auto a = std::make_unique<Derived>();
    a->id = 1;
    a->extra = "kept as is";
    // From here the static type is Base, yet the object must land in the queue for Derived.
    std::unique_ptr<Base> asBase = std::move(a);
    pool->Recycle(std::move(asBase));
    EXPECT_EQ(pool->QueuedCount<Base>(), 0u);
    EXPECT_EQ(pool->QueuedCount<Derived>(), 1u);
    auto b = std::make_unique<Derived>();
    b->id = 2;
    pool->Recycle(std::move(b));

    auto out = pool->Fetch<Derived>();
    EXPECT_EQ(out->id, 1);  // first in, first out
    EXPECT_EQ(out->extra, "kept as is");  // not reset
    EXPECT_EQ(pool->Fetch<Derived>()->id, 2);
    // The object with id 2 did not return to the pool when its handle ended, or it would come out
    // again here.
    EXPECT_EQ(pool->Fetch<Derived>()->id, 0);  // empty queue: a new object each time
    EXPECT_NE(pool->Fetch<Base>(), nullptr);
}
