/*
 * Drives the link status records directly, without a graph, and compares the stored JSON as text.
 * A query adds a missing record in memory only, while a mark that stores writes the whole map, so
 * the expected texts also fix member names, record order and the default date. Dates come from the
 * fixture's clock, which stands still until a test advances it.
 */
#include "LinkingFixture.h"

namespace linking_test {
namespace {

class GameLinkStatusTest : public LinkingFixture {};

TEST_F(GameLinkStatusTest, FirstOperationStoresNullAndAddsAnUnsavedRecord) {
    // The query loads the map, finds no key and stores "null"; only then is the record for link 7
    // added, which is why the stored text doesn't hold it.
    EXPECT_EQ(GameLinkStatus::GetProgress(7), EGameLinkProgress::NotPrepared);
    EXPECT_EQ(Stored("GameLinkStatusMap"), "null");
    EXPECT_FALSE(Store().hasPendingChanges());
    ASSERT_TRUE(GameLinkStatus::GameLinkStatusMap.has_value());
    ASSERT_EQ(GameLinkStatus::GameLinkStatusMap->size(), 1u);
    EXPECT_EQ(GameLinkStatus::GameLinkStatusMap->at(7)->id, 7);

    // The unsaved record reaches the store with the next mark of any link.
    GameLinkStatus::MarkPrerequisiteMet(2);
    // Records keep the order in which they were added, so 7 stands before 2.
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"7":{"id":7,"prerequisiteMet":false,"hasEffected":false,"lastEffected":"0001-01-01T00:00:00"},)"
              R"("2":{"id":2,"prerequisiteMet":true,"hasEffected":false,"lastEffected":"0001-01-01T00:00:00"}})");
}

TEST_F(GameLinkStatusTest, PrerequisiteStoresOnlyWhenItChanges) {
    GameLinkStatus::MarkPrerequisiteMet(3);
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"3":{"id":3,"prerequisiteMet":true,"hasEffected":false,"lastEffected":"0001-01-01T00:00:00"}})");
    // Only the store is overwritten; the map in memory still has link 3 as prepared. The second
    // mark therefore changes nothing and leaves the marker in place.
    Store().SetString("GameLinkStatusMap", "untouched");
    GameLinkStatus::MarkPrerequisiteMet(3);
    EXPECT_EQ(Stored("GameLinkStatusMap"), "untouched");
    EXPECT_EQ(GameLinkStatus::GetProgress(3), EGameLinkProgress::Prepared);
}

TEST_F(GameLinkStatusTest, EffectStoresEveryTimeAndMovesTheDate) {
    GameLinkStatus::MarkEffected(4);
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"4":{"id":4,"prerequisiteMet":false,"hasEffected":true,"lastEffected":"2026-12-30T14:05:09+08:00"}})");
    // 60000 ms is one minute, so the date moves from 14:05:09 to 14:06:09 although hasEffected was
    // already true.
    clock().AdvanceMilliseconds(60000);
    GameLinkStatus::MarkEffected(4);
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"4":{"id":4,"prerequisiteMet":false,"hasEffected":true,"lastEffected":"2026-12-30T14:06:09+08:00"}})");
}

TEST_F(GameLinkStatusTest, EffectBeforePrerequisiteReadsNotPreparedThenCompleted) {
    GameLinkStatus::MarkEffected(5);
    EXPECT_EQ(GameLinkStatus::GetProgress(5), EGameLinkProgress::NotPrepared);
    // With the effect already recorded, meeting the prerequisite leads straight to Completed,
    // without passing through Prepared, and the effect's date is kept.
    GameLinkStatus::MarkPrerequisiteMet(5);
    EXPECT_EQ(GameLinkStatus::GetProgress(5), EGameLinkProgress::Completed);
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"5":{"id":5,"prerequisiteMet":true,"hasEffected":true,"lastEffected":"2026-12-30T14:05:09+08:00"}})");
}

TEST_F(GameLinkStatusTest, StoredRecordsReadBack) {
    // Link 1 lacks hasEffected and lastEffected, and the missing flag reads as false, so it counts
    // as Prepared.
    Store().SetString("GameLinkStatusMap",
                      R"({"9":{"id":9,"prerequisiteMet":true,"hasEffected":true,"lastEffected":"2026-12-29T23:00:00.5+08:00"},"1":{"id":1,"prerequisiteMet":true}})");
    EXPECT_EQ(GameLinkStatus::GetProgress(9), EGameLinkProgress::Completed);
    EXPECT_EQ(GameLinkStatus::GetProgress(1), EGameLinkProgress::Prepared);
    GameLinkStatus::MarkEffected(1);
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"9":{"id":9,"prerequisiteMet":true,"hasEffected":true,"lastEffected":"2026-12-29T23:00:00.5+08:00"},)"
              R"("1":{"id":1,"prerequisiteMet":true,"hasEffected":true,"lastEffected":"2026-12-30T14:05:09+08:00"}})");
}

}  // namespace
}  // namespace linking_test
