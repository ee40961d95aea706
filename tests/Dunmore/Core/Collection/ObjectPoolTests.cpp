/*
 * Pins down how ObjectPool prefills, grows, hands out and takes back objects. Counted raises a
 * static counter in its constructor, which lets a test tell objects that were built from objects
 * that were merely handed out. The fixture sets that counter to zero before its tests. The
 * parameterised suite tries growth steps, including ones that forbid growth, and the last tests
 * fix what happens to slots on release.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Dunmore/Core/Collection/ObjectPool.h"
#include "support/CaseName.h"

using Dunmore::Core::Collection::ObjectPool;

namespace {

// Counts how many objects were constructed.
struct Counted {
    static inline int constructed = 0;
    Counted() { ++constructed; }
};

struct ObjectPoolTest : ::testing::Test {
    void SetUp() override { Counted::constructed = 0; }
};

}  // namespace

TEST_F(ObjectPoolTest, PrefilledThenGrowsByTheStepKeepingTheOldObjects) {
    ObjectPool<Counted> pool(40, 10);
    EXPECT_EQ(Counted::constructed, 40);
    std::vector<Counted*> first;
    for (int i = 0; i < 40; ++i) first.push_back(pool.Allocate());
    EXPECT_EQ(Counted::constructed, 40);  // handing out constructs nothing
    EXPECT_EQ(std::set<Counted*>(first.begin(), first.end()).size(), 40u);
    EXPECT_EQ(pool.Available(), 0);

    Counted* grown = pool.Allocate();
    EXPECT_EQ(Counted::constructed, 50);
    EXPECT_EQ(pool.Length(), 50);
    EXPECT_EQ(pool.Allocated(), 41);
    // The 41st object has to be a new one, not one of the 40 still in use.
    EXPECT_EQ(std::set<Counted*>(first.begin(), first.end()).count(grown), 0u);

    // Every object goes back; the old 40 kept their slots through the growth.
    pool.Release(grown);
    // A release writes to the slot just below the next index, so going backwards puts objects back
    // where they came from: grown into slot 40, first[39] into slot 39, down to first[0] in slot
    // 0. The allocations that follow can then expect the original order.
    for (int i = 39; i >= 0; --i) pool.Release(first[static_cast<size_t>(i)]);
    EXPECT_EQ(pool.Allocated(), 0);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(pool.Allocate(), first[static_cast<size_t>(i)]);
    EXPECT_EQ(pool.Allocate(), grown);
}

namespace {

struct GrowCase {
    int size;
    bool oneArgument;  // the one-argument constructor (growth step 30)
    int grow;
    int lengthAfter;  // after one allocation past the initial size; 0: the allocation gives null
};
void PrintTo(const GrowCase& c, std::ostream* os) {
    *os << "size " << c.size << (c.oneArgument ? ", default step" : ", step " + std::to_string(c.grow));
}

class ObjectPoolGrowth : public ::testing::TestWithParam<GrowCase> {};

}  // namespace

TEST_P(ObjectPoolGrowth, GrowthStep) {
    const GrowCase c = GetParam();
    ObjectPool<Counted> pool = c.oneArgument ? ObjectPool<Counted>(c.size) : ObjectPool<Counted>(c.size, c.grow);
    // Uses up the initial size, so the next allocation is the one that must grow the pool or give
    // null.
    for (int i = 0; i < c.size; ++i) ASSERT_NE(pool.Allocate(), nullptr);
    Counted* next = pool.Allocate();
    if (c.lengthAfter == 0) {
        EXPECT_EQ(next, nullptr);
        EXPECT_EQ(pool.Length(), c.size);
        EXPECT_EQ(pool.Allocated(), c.size);
    } else {
        EXPECT_NE(next, nullptr);
        EXPECT_EQ(pool.Length(), c.lengthAfter);
    }
}

// The lengths are size plus step: 40 + 10 = 50, and 5 + 30 = 35 with the default step. Steps of 0
// and -2 cannot grow the pool, so it stays at 3 and gives null. An empty pool with step 1 grows to
// 1.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectPoolGrowth,
                         ::testing::Values(GrowCase{40, false, 10, 50}, GrowCase{5, true, 0, 35},
                                           GrowCase{3, false, 0, 0}, GrowCase{3, false, -2, 0},
                                           GrowCase{0, false, 1, 1}),
                         testsupport::PrintedName{});

TEST_F(ObjectPoolTest, ReleaseFillsTheSlotBelowTheNextIndex) {
    ObjectPool<Counted> pool(4, 1);
    Counted* a = pool.Allocate();
    Counted* b = pool.Allocate();
    ASSERT_NE(a, b);
    pool.Release(a);  // A goes into B's slot
    EXPECT_EQ(pool.Allocated(), 1);
    // Slot 1 now holds a, so a comes back although b was the last object handed out.
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.Allocated(), 2);

    // Releasing into a pool with nothing handed out leaves it unchanged.
    ObjectPool<Counted> fresh(2, 1);
    Counted* firstOfFresh = fresh.Allocate();
    fresh.Release(firstOfFresh);
    Counted outsider;
    fresh.Release(&outsider);
    EXPECT_EQ(fresh.Allocated(), 0);
    EXPECT_EQ(fresh.Available(), 2);
    // Getting the first object again shows that the outsider was not stored in slot 0.
    EXPECT_EQ(fresh.Allocate(), firstOfFresh);
}

TEST_F(ObjectPoolTest, ReleasedNullIsHandedOutAsNull) {
    ObjectPool<Counted> pool(2, 1);
    pool.Allocate();
    // The null overwrites slot 0 and the next index falls back to 0, so the following allocation
    // reads that null.
    pool.Release(nullptr);
    EXPECT_EQ(pool.Allocate(), nullptr);
}

TEST_F(ObjectPoolTest, NegativeSizeIsRefused) {
    EXPECT_THROW(ObjectPool<Counted>(-1), std::invalid_argument);
}
