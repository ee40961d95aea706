/*
 * Tests the list, sequence, dictionary, float and object helpers on plain standard containers and
 * values. Where a helper draws from the engine's random generator, the test seeds that shared
 * generator first, so runs repeat, and one test replays the same draws to predict a shuffle. Error
 * cases matter as much as results here: some helpers throw with an exact message, while MaxBy and
 * MinBy log an error and return an empty optional.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "MorvLib/Core/Base/FluentExtension/Standard/EnumerableExtensions.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ObjectExtensions.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/SystemCollectionExtension.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/SystemFloatExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace MorvLib::Core::Base::FluentExtension::Standard;

TEST(ListExtensionTest, RandomPicksAndTheirEmptyListErrors) {
    engine::Random::InitState(7);
    std::vector<int> list = {10, 20, 30};
    std::set<int> seen;
    // With 200 draws from three items, missing one of them is practically impossible if every item
    // can be picked, and the fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 200; ++i) seen.insert(ListExtensions::GetRandomItem(list));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));

    std::vector<int> empty;
    try {
        ListExtensions::GetRandomItem(empty);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try {
        ListExtensions::RemoveRandom(empty);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
    EXPECT_THROW(ListExtensions::PopRandom(empty), std::out_of_range);

    int removed = ListExtensions::RemoveRandom(list);
    EXPECT_EQ(list.size(), 2u);
    // The three values are distinct, so a count of 0 proves that the returned value is the one
    // that was taken out.
    EXPECT_EQ(std::count(list.begin(), list.end(), removed), 0);
}

TEST(ListExtensionTest, PopShiftsLaterElementsDown) {
    std::vector<std::string> list = {"a", "b", "c"};
    EXPECT_EQ(ListExtensions::Pop(list, 1), "b");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
    // After the first Pop two elements are left, so index 2 is one past the end. Both refused
    // calls must leave the list as it is.
    EXPECT_THROW(ListExtensions::Pop(list, 2), std::out_of_range);
    EXPECT_THROW(ListExtensions::Pop(list, -1), std::out_of_range);
    EXPECT_EQ(list.size(), 2u);
}

TEST(ListExtensionTest, ShuffleIsFisherYatesFromTheEnd) {
    // One element: nothing is drawn, so the shared sequence is where it was.
    engine::Random::InitState(3);
    std::vector<int> one = {1};
    ListExtensions::Shuffle(one);
    // The number drawn after the shuffle has to equal the first number after the same seed, which
    // holds only if the shuffle drew nothing.
    uint32_t next = engine::Random::NextUInt32();
    engine::Random::InitState(3);
    EXPECT_EQ(engine::Random::NextUInt32(), next);

    std::vector<int>* none = nullptr;
    ListExtensions::Shuffle(none);  // left alone

    // The swaps follow the draws k in [0, n) for n = count .. 2.
    engine::Random::InitState(11);
    std::vector<int> expected = {0, 1, 2, 3, 4};
    // The draw comes before n is lowered, so k may be the last position itself and an element can
    // stay in place. Five elements take four draws, from the ranges 5, 4, 3 and 2. Another order
    // or range would give a different permutation from the same seed.
    for (int n = 5; n > 1;) {
        int k = engine::Random::Range(0, n);
        --n;
        std::swap(expected[k], expected[n]);
    }
    engine::Random::InitState(11);
    std::vector<int> list = {0, 1, 2, 3, 4};
    ListExtensions::Shuffle(list);
    EXPECT_EQ(list, expected);
}

TEST(ListExtensionTest, WalksAndMembership) {
    std::vector<int> list = {1, 2};
    std::vector<std::pair<int, int>> visits;
    // Visiting 1 appends 10 and visiting 2 appends 20. The size is then 4, so nothing more is
    // added and the walk ends. Appending may move the vector's storage, so the walk must not hold
    // iterators across the callback.
    ListExtensions::ForEach(list, [&](int index, int value) {
        visits.emplace_back(index, value);
        if (list.size() < 4) list.push_back(value * 10);  // appended during the walk: visited
    });
    EXPECT_EQ(visits, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 10}, {3, 20}}));

    std::vector<int> order;
    // Comparing addresses shows that the call returns the same list and not a copy, which lets
    // calls be chained.
    EXPECT_EQ(&ListExtensions::ForEachReverse(list, [&](int v) { order.push_back(v); }), &list);
    EXPECT_EQ(order, (std::vector<int>{20, 10, 2, 1}));

    EXPECT_TRUE(ListExtensions::AddUnique(list, 5));
    EXPECT_FALSE(ListExtensions::AddUnique(list, 5));
    EXPECT_EQ(std::count(list.begin(), list.end(), 5), 1);

    std::vector<int>* null = nullptr;
    std::vector<int> empty;
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(null));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
    EXPECT_TRUE(ListExtensions::NotNullOrEmpty(&list));
    EXPECT_FALSE(ListExtensions::NotNullOrEmpty(null));
}

TEST(EnumerableExtensionTest, ForEachReturnsTheSequenceAndSkipsAnEmptyAction) {
    std::list<int> seq = {1, 2, 3};
    std::function<void(int&)> nothing;
    // Calling an empty std::function would throw, so the helper has to test for it before walking
    // the sequence.
    EXPECT_EQ(&EnumerableExtensions::ForEach(seq, nothing), &seq);

    std::vector<std::pair<int, int>> seen;
    EnumerableExtensions::ForEach(seq, [&](int& v, int index) { seen.emplace_back(v, index); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}}));  // element first, then index

    int calls = 0;
    EXPECT_THROW(EnumerableExtensions::ForEach(seq,
                                               [&](int&) {
                                                   if (++calls == 2) throw std::runtime_error("stop");
                                               }),
                 std::runtime_error);
    // The exception reaches the caller and the walk stops at the second element, so the third is
    // never visited.
    EXPECT_EQ(calls, 2);
}

TEST(EnumerableExtensionTest, MaxByAndMinByLetTheLaterElementWinTies) {
    struct Item {
        std::string name;
        int key;
    };
    std::vector<Item> items = {{"a", 3}, {"b", 3}};
    int selectorCalls = 0;
    auto key = [&](const Item& i) {
        ++selectorCalls;
        return i.key;
    };
    EXPECT_EQ(EnumerableExtensions::MaxBy(items, key)->name, "b");
    EXPECT_EQ(selectorCalls, 2);  // both sides, once per step
    EXPECT_EQ(EnumerableExtensions::MinBy(items, key)->name, "b");

    std::vector<Item> mixed = {{"a", 2}, {"b", 5}, {"c", 1}, {"d", 5}};
    // Both b and d have key 5, and d wins because it comes later. The smallest key, 1, belongs to
    // c alone.
    EXPECT_EQ(EnumerableExtensions::MaxBy(mixed, key)->name, "d");
    EXPECT_EQ(EnumerableExtensions::MinBy(mixed, key)->name, "c");

    engine::LogCapture log;
    std::vector<Item> empty;
    // A missing source, whether empty or null, gives no value and logs one error under the name of
    // the function that was called.
    EXPECT_FALSE(EnumerableExtensions::MaxBy(empty, key).has_value());
    const std::vector<Item>* null = nullptr;
    EXPECT_FALSE(EnumerableExtensions::MinBy(null, key).has_value());
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              (std::vector<std::string>{"MaxBy Caused: source collection is null or empty",
                                        "MinBy Caused: source collection is null or empty"}));
}

TEST(EnumerableExtensionTest, CopiesViewsAndText) {
    engine::Random::InitState(5);
    std::vector<int> seq = {4, 1, 4, 2, 1, 3};
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(EnumerableExtensions::GetRandomElement(seq));
    // The values 4 and 1 occur twice in the source, so four distinct results cover its six
    // elements.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));
    EXPECT_THROW(EnumerableExtensions::GetRandomElement(std::vector<int>{}), std::out_of_range);

    // The first occurrence of a value decides its place in the result.
    EXPECT_EQ(EnumerableExtensions::Unique(seq), (std::vector<int>{4, 1, 2, 3}));
    // Except removes the 1s and also drops the repeated 4, so its result holds distinct values.
    EXPECT_EQ(EnumerableExtensions::Except(seq, std::vector<int>{1}), (std::vector<int>{4, 2, 3}));

    std::vector<int> shuffled = EnumerableExtensions::Shuffled(seq);
    std::vector<int> sortedA = shuffled, sortedB = seq;
    std::sort(sortedA.begin(), sortedA.end());
    std::sort(sortedB.begin(), sortedB.end());
    // Only the contents are compared, since the order depends on the draws.
    EXPECT_EQ(sortedA, sortedB);

    std::vector<std::string> trace;
    auto view = EnumerableExtensions::Examine(seq, [&](int v) { trace.push_back("see " + std::to_string(v)); });
    EXPECT_TRUE(trace.empty());  // lazy: nothing until read
    for (int v : view) {
        trace.push_back("got " + std::to_string(v));
        if (v == 1) break;
    }
    // The two kinds of entry alternate because the view calls the action for an element just as it
    // is read. After the break the remaining four elements are not examined.
    EXPECT_EQ(trace, (std::vector<std::string>{"see 4", "got 4", "see 1", "got 1"}));

    EXPECT_EQ(EnumerableExtensions::AsString(std::vector<int>{1, 2, 3}), "[1, 2, 3]");
    EXPECT_EQ(EnumerableExtensions::AsString(std::vector<int>{}), "[]");
}

TEST(DictionaryExtensionTest, AddRangeAndMerge) {
    std::map<std::string, int> target = {{"a", 1}, {"b", 2}};
    SystemCollectionExtension::AddRange(target, std::map<std::string, int>{{"b", 20}, {"c", 3}});
    // The key b is in both maps and keeps its old value 2, because overwriting is off unless the
    // third argument is true.
    EXPECT_EQ(target, (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}}));
    SystemCollectionExtension::AddRange(target, std::map<std::string, int>{{"b", 20}}, true);
    EXPECT_EQ(target["b"], 20);

    std::string walked;
    SystemCollectionExtension::ForEach(target, [&](const std::string& k, int v) { walked += k + std::to_string(v); });
    // A std::map is walked in key order, so this text does not depend on the order of insertion.
    EXPECT_EQ(walked, "a1b20c3");

    std::map<std::string, int> base = {{"a", 1}};
    // The pair a: 1 is in the target and in the first map. A repeated key is accepted when its
    // value is equal; with a: 9 below, the same key is an error.
    auto merged = SystemCollectionExtension::Merge(base, {{{"a", 1}, {"b", 2}}, {{"c", 3}}});
    EXPECT_EQ(merged, (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}}));
    EXPECT_EQ(base.size(), 1u);  // the target is not changed
    EXPECT_EQ(SystemCollectionExtension::Merge(base, {}), base);
    try {
        SystemCollectionExtension::Merge(base, {{{"a", 9}}});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: a");
    }
}

TEST(FloatExtensionTest, DurationTexts) {
    struct Case {
        float seconds;
        const char* minutesSeconds;
        const char* hoursMinutes;
    };
    // 3725 seconds are 1 h 2 min 5 s, shown as 02:05 and 01:02. 59.9996 s rounds to 60000 ms and
    // so becomes a full minute. 90000 s are 1 day and 1 hour, of which only the hour is shown. For
    // -65 s the minute component is -1, written 01 in the first text and -01 in the second.
    const Case cases[] = {
        {65.4f, "01:05", "00:01"},
        {3725.0f, "02:05", "01:02"},     // whole hours are not shown by mm:ss
        {59.9996f, "01:00", "00:01"},    // rounded to whole milliseconds first
        {90000.0f, "00:00", "01:00"},    // 25 hours: whole days are not shown
        {0.0f, "00:00", "00:00"},
        {-65.0f, "01:05", "00:-01"},     // mm:ss has no sign; D2 keeps the component's
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemFloatExtensions::FormattedSeconds(c.seconds), c.minutesSeconds) << c.seconds;
        EXPECT_EQ(SystemFloatExtensions::FormattedHourMinutesFromSeconds(c.seconds), c.hoursMinutes) << c.seconds;
    }
    // NaN is no duration at all, while the largest float is a number too big to hold as one, so
    // the two raise different exceptions.
    EXPECT_THROW(SystemFloatExtensions::FormattedSeconds(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(SystemFloatExtensions::FormattedSeconds(std::numeric_limits<float>::max()), std::overflow_error);
}

TEST(ObjectExtensionTest, SwapExchangesContents) {
    std::string a = "left", b = "right";
    ObjectExtensions::Swap(a, b);
    EXPECT_EQ(a, "right");
    EXPECT_EQ(b, "left");
}
