/*
 * Checks three multi-value maps by adding, removing and looking up pairs, above all by what they
 * return for a key that holds nothing. MultiDictionary gives a reference to one shared empty list,
 * UnOrderMultiDictionary a null pointer, and UnOrderMultiMapSet a new set that it does not store.
 * For a key that is present, the indexers of the first and the last hand out the live collection,
 * so a write through them changes the map.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "MorvLib/Core/Types/ComplexDataType/MultiDictionary.h"
#include "MorvLib/Core/Types/ComplexDataType/UnOrderMultiDictionary.h"
#include "MorvLib/Core/Types/ComplexDataType/UnOrderMultiMapSet.h"

using namespace MorvLib::Core::Types::ComplexDataType;

TEST(MultiDictionaryTest, DuplicatesRemovalsAndTheSharedEmptyList) {
    MultiDictionary<int64_t, int64_t> map;
    map.Add(1, 7);
    map.Add(1, 7);
    EXPECT_TRUE(map.Remove(1, 7));
    EXPECT_EQ(map[1], (std::vector<int64_t>{7}));  // one of the two is left
    EXPECT_TRUE(map.Remove(1, 7));
    EXPECT_EQ(map.Count(), 0);  // the key went with its last element
    EXPECT_FALSE(map.Remove(1, 7));
    EXPECT_TRUE(map[1].empty());
    EXPECT_EQ(&map[1], &map[2]);  // the one shared empty list

    map.Add(30, 1);
    map.Add(10, 2);
    map.Add(20, 3);
    map.Add(10, 4);
    std::vector<int64_t> keys;
    for (const auto& [k, list] : map) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int64_t>{10, 20, 30}));  // ascending keys
    // Key 10 received 2 and then 4, and Get gives the first of them.
    EXPECT_EQ(map.Get(10), 2);
    // An absent key gives 0, which the result alone does not tell from a stored 0.
    EXPECT_EQ(map.Get(99), 0);
    EXPECT_TRUE(map.Contains(10, 4));
    EXPECT_FALSE(map.Contains(10, 3));
    auto copy = map.GetCopyOf(10);
    copy.push_back(5);
    EXPECT_EQ(map[10].size(), 2u);
    map[10].push_back(6);  // the indexer gives the live list
    EXPECT_TRUE(map.Contains(10, 6));
    EXPECT_TRUE(map.GetCopyOf(99).empty());
}

TEST(UnOrderMultiDictionaryTest, AbsentKeyGivesNone) {
    UnOrderMultiDictionary<std::string, int> map;
    EXPECT_EQ(map["x"], nullptr);
    map.Add("x", 1);
    map.Add("x", 1);
    // An assertion that ends the test, since the next line dereferences the pointer.
    ASSERT_NE(map["x"], nullptr);
    EXPECT_EQ(map["x"]->size(), 2u);
    EXPECT_EQ(map.Get("x"), 1);
    EXPECT_EQ(map.Get("y"), 0);
    EXPECT_EQ(map.GetACopyOf("x"), (std::vector<int>{1, 1}));
    EXPECT_FALSE(map.Remove("y", 1));
    EXPECT_TRUE(map.Remove("x", 1));
    EXPECT_TRUE(map.Remove("x", 1));
    EXPECT_EQ(map["x"], nullptr);
    EXPECT_EQ(map.Count(), 0);
}

TEST(UnOrderMultiMapSetTest, SetsCountElementsAndAbsentKeysGiveUnstoredSets) {
    UnOrderMultiMapSet<int, int> map;
    map.Add(1, 7);
    map.Add(1, 7);
    EXPECT_EQ(map[1]->size(), 1u);  // no duplicates in a set
    map.Add(2, 8);
    map.Add(2, 9);
    // Key 1 holds {7} and key 2 holds {8, 9}: three elements under two keys.
    EXPECT_EQ(map.Count(), 3);  // elements, not keys
    EXPECT_EQ(map.GetDictionary().size(), 2u);

    auto fresh = map[5];
    fresh->insert(1);
    EXPECT_EQ(map.GetDictionary().count(5), 0u);  // not stored
    EXPECT_TRUE(map[5]->empty());                 // another new set each time
    map[2]->insert(10);                           // the live set
    EXPECT_TRUE(map.Contains(2, 10));

    EXPECT_TRUE(map.Remove(1, 7));
    EXPECT_EQ(map.GetDictionary().count(1), 0u);
    EXPECT_FALSE(map.Remove(1, 7));
}
