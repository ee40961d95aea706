/*
 * Checks the level rows through the calls that mark, query and reset them, and compares the stored
 * JSON as text. Marks set a flag and the date of the row for one level, adding the row when
 * needed; the queries then pick the highest cleared or the last played level from those rows. Row
 * order matters, because it decides ties and is kept in the stored text. Dates follow the
 * fixture's clock, which tests advance to tell one mark from the next.
 */
#include <string>
#include <vector>

#include "Codes/Modules/Loader/AssetsLoader.h"
#include "LinkingFixture.h"

namespace linking_test {
namespace {

class LevelStatusTest : public LinkingFixture {};

TEST_F(LevelStatusTest, FreshStoreGetsTheEmptyMapOnTheFirstQuery) {
    EXPECT_FALSE(HasKey("LevelStatusMap"));
    EXPECT_FALSE(LevelStatus::IsLevelStarted(10001));
    // The first query stores an empty object here, whereas the link status map and the unlock
    // flags store "null".
    EXPECT_EQ(Stored("LevelStatusMap"), "{}");
    EXPECT_FALSE(Store().hasPendingChanges());  // flushed
    ASSERT_TRUE(LevelStatus::LevelStatusMap.has_value());
    EXPECT_TRUE(LevelStatus::LevelStatusMap->empty());
}

TEST_F(LevelStatusTest, StartedThenClearedStoresOneFullRowWithTheLocalOffset) {
    LevelStatus::MarkLevelStarted(10003);
    EXPECT_EQ(Stored("LevelStatusMap"),
              R"({"10003":{"levelIndex":10003,"isCleared":false,"isStarted":true,"lastPlayed":"2026-12-30T14:05:09+08:00"}})");
    // 1250 ms after 14:05:09 is 14:05:10.25, written without a trailing zero. Clearing moves the
    // date too and keeps isStarted.
    clock().AdvanceMilliseconds(1250);
    LevelStatus::MarkLevelCleared(10003);
    EXPECT_EQ(Stored("LevelStatusMap"),
              R"({"10003":{"levelIndex":10003,"isCleared":true,"isStarted":true,"lastPlayed":"2026-12-30T14:05:10.25+08:00"}})");
    EXPECT_FALSE(Store().hasPendingChanges());
    EXPECT_TRUE(LevelStatus::IsLevelStarted(10003));
    EXPECT_TRUE(LevelStatus::IsLevelCleared(10003));
}

TEST_F(LevelStatusTest, ClearingALevelNeverStartedLeavesItUnstarted) {
    LevelStatus::MarkLevelCleared(10005);
    EXPECT_EQ(Stored("LevelStatusMap"),
              R"({"10005":{"levelIndex":10005,"isCleared":true,"isStarted":false,"lastPlayed":"2026-12-30T14:05:09+08:00"}})");
    EXPECT_FALSE(LevelStatus::IsLevelStarted(10005));
    // The row exists and says not started, so this is false. A level with no row, such as 10006
    // below, gives true.
    EXPECT_FALSE(LevelStatus::IsStartedOrUnrecorded(10005));
    EXPECT_TRUE(LevelStatus::IsLevelCleared(10005));
    // A level with no row.
    EXPECT_TRUE(LevelStatus::IsStartedOrUnrecorded(10006));
    EXPECT_FALSE(LevelStatus::IsLevelStarted(10006));
    EXPECT_FALSE(LevelStatus::IsLevelCleared(10006));
}

TEST_F(LevelStatusTest, HighestClearedSkipsTheMenuAndTutorialAndLowIds) {
    struct Case {
        const char* what;
        std::vector<int> cleared;
        std::vector<int> startedOnly;
        int expected;
    };
    // 10000 is the answer when no level counts. In the last row 11000 is the largest id but is
    // skipped, so 10010 wins over 10004.
    const std::vector<Case> cases = {
        {"nothing", {}, {}, 10000},
        {"menu and tutorial only", {10000, 11000}, {}, 10000},
        {"below the menu only", {9000}, {}, 10000},
        {"cleared A, started-only B above A", {10004}, {10010}, 10004},
        {"highest wins whatever the order", {10010, 10004, 11000}, {}, 10010},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty level map, so its answer rests on its own levels only.
        Reset();
        for (int id : c.cleared) LevelStatus::MarkLevelCleared(id);
        for (int id : c.startedOnly) LevelStatus::MarkLevelStarted(id);
        EXPECT_EQ(LevelStatus::GetHighestClearedLevelId(), c.expected) << c.what;
    }
}

TEST_F(LevelStatusTest, LastPlayedTakesTheLatestStartedRowAndTheFirstOnTies) {
    // With no rows the last played level is 0, while the highest cleared level falls back to
    // 10000.
    EXPECT_EQ(LevelStatus::GetLastPlayedLevelId(), 0);
    LevelStatus::MarkLevelStarted(10002);
    LevelStatus::MarkLevelStarted(10001);  // same time: the row met first stays
    EXPECT_EQ(LevelStatus::GetLastPlayedLevelId(), 10002);
    clock().AdvanceMilliseconds(1000);
    // This row and the next are one second newer than 10002, so they would win if they were
    // counted.
    LevelStatus::MarkLevelCleared(10007);  // cleared only: never the answer
    LevelStatus::MarkLevelStarted(11000);  // the tutorial is never counted
    EXPECT_EQ(LevelStatus::GetLastPlayedLevelId(), 10002);
    // Starting the level again renews the date of its existing row to 14:05:10, which now beats
    // the 14:05:09 of 10002.
    LevelStatus::MarkLevelStarted(10001);
    EXPECT_EQ(LevelStatus::GetLastPlayedLevelId(), 10001);
}

TEST_F(LevelStatusTest, StoredRowsReadBackInTheirOrderAndMissingMembersKeepNewRowValues) {
    // 03:04:05.25 at +01:00 is 02:04:05.25 UTC and so 10:04:05.25 at +08:00, as written back
    // below. The row under "10001" has no levelIndex and keeps 0; the key doesn't fill it in.
    Store().SetString("LevelStatusMap",
                      R"({"10002":{"levelIndex":10002,"isCleared":true,"isStarted":true,"lastPlayed":"2026-01-02T03:04:05.25+01:00"},)"
                      R"("10001":{"isStarted":true},"10009":{"levelIndex":10009,"isStarted":true,"lastPlayed":"0001-01-01T00:00:00","extra":1}})");
    // Rows are found by their key, so this works although the row's own levelIndex is 0.
    EXPECT_TRUE(LevelStatus::IsLevelStarted(10001));
    // A started row that still has the smallest date is never the last played one.
    EXPECT_EQ(LevelStatus::GetLastPlayedLevelId(), 10002);
    // A mark is needed here because it rewrites the whole map, including the rows that were only
    // read.
    LevelStatus::MarkLevelStarted(10003);
    // The offset date is read as local time of the clock (+08:00); order is kept, the new row
    // comes last, unknown members are dropped.
    EXPECT_EQ(Stored("LevelStatusMap"),
              R"({"10002":{"levelIndex":10002,"isCleared":true,"isStarted":true,"lastPlayed":"2026-01-02T10:04:05.25+08:00"},)"
              R"("10001":{"levelIndex":0,"isCleared":false,"isStarted":true,"lastPlayed":"0001-01-01T00:00:00"},)"
              R"("10009":{"levelIndex":10009,"isCleared":false,"isStarted":true,"lastPlayed":"0001-01-01T00:00:00"},)"
              R"("10003":{"levelIndex":10003,"isCleared":false,"isStarted":true,"lastPlayed":"2026-12-30T14:05:09+08:00"}})");
}

TEST_F(LevelStatusTest, ANullRowReadsAsUnrecorded) {
    // A null row costs a warning, not the load: the row after it is still read.
    Store().SetString("LevelStatusMap", R"({"10001":null,"10002":{"levelIndex":10002,"isStarted":true}})");
    EXPECT_TRUE(LevelStatus::IsStartedOrUnrecorded(10001));
    EXPECT_TRUE(LevelStatus::IsLevelStarted(10002));
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "\"10001\" is null"));
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(LevelStatusTest, ResetAllStoresTheEmptyMapAgain) {
    LevelStatus::MarkLevelStarted(10001);
    LevelStatus::MarkLevelCleared(10002);
    LevelStatus::ResetAll();
    EXPECT_EQ(Stored("LevelStatusMap"), "{}");
    EXPECT_FALSE(Store().hasPendingChanges());
    EXPECT_FALSE(LevelStatus::IsLevelStarted(10001));
    // The rows are gone, not just set to false, so a level marked before the reset counts as
    // unrecorded again.
    EXPECT_TRUE(LevelStatus::IsStartedOrUnrecorded(10001));
    EXPECT_EQ(LevelStatus::GetHighestClearedLevelId(), 10000);
    EXPECT_EQ(LevelStatus::GetLastPlayedLevelId(), 0);
}

TEST_F(LevelStatusTest, LevelRowsAreNullWhileTheTablesAreNotLoaded) {
    Codes::Modules::Loader::AssetsLoader::ResetForTests();
    // A cleared level exists, so the highest one has an id; its config is null only because the
    // tables are not loaded.
    LevelStatus::MarkLevelCleared(10004);
    EXPECT_EQ(LevelStatus::GetHighestClearedLevelConfig(), nullptr);
    EXPECT_EQ(LevelStatus::GetLastPlayedLevelConfig(), nullptr);
}

}  // namespace
}  // namespace linking_test
