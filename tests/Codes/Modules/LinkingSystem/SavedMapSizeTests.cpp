// Saved maps of very many rows: reading, marking and writing stay linear in the map's size
// (a 4 MB map once made the start take half a minute). This build runs unoptimised under the
// sanitizers, so the tests compare two sizes rather than clock a full-size map; the benchmark
// SavedMapBench times 200 000 rows in an optimised build.
#include <algorithm>
#include <chrono>
#include <string>

#include "LinkingFixture.h"

namespace linking_test {
namespace {

class SavedMapSizeTest : public LinkingFixture {};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string LevelMapText(int rows) {
    std::string text = "{";
    for (int i = 0; i < rows; ++i) {
        const std::string id = std::to_string(20000 + i);
        text += (i ? ",\"" : "\"") + id + "\":{\"levelIndex\":" + id + ",\"isCleared\":" + (i % 3 ? "false" : "true") +
                ",\"isStarted\":true,\"lastPlayed\":\"2026-12-30T14:05:09+08:00\"}";
    }
    return text + "}";
}

std::string LinkMapText(int rows) {
    std::string text = "{";
    for (int i = 0; i < rows; ++i) {
        const std::string id = std::to_string(i);
        text += (i ? ",\"" : "\"") + id + "\":{\"id\":" + id +
                ",\"prerequisiteMet\":true,\"hasEffected\":false,\"lastEffected\":\"0001-01-01T00:00:00\"}";
    }
    return text + "}";
}

// The fastest of five runs of: load the map, mark two rows (one new), and so write it twice (the
// fastest, so that a run slowed by a busy machine does not count).
template <class Run>
double Fastest(Run run) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        LevelStatus::ResetForTests();
        GameLinkStatus::ResetForTests();
        auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, SecondsSince(start));
    }
    return best;
}

constexpr int kSmall = 2500;
constexpr int kLarge = 10000;  // four times as many: a linear map takes about four times as long, a quadratic one sixteen

TEST_F(SavedMapSizeTest, ALevelMapReadsAndWritesInLinearTime) {
    auto timeOf = [&](int rows) {
        const std::string text = LevelMapText(rows);
        return Fastest([&] {
            Store().SetString("LevelStatusMap", text);
            EXPECT_TRUE(LevelStatus::IsLevelStarted(20000 + rows - 1));
            LevelStatus::MarkLevelCleared(20001);
            LevelStatus::MarkLevelStarted(5);
        });
    };
    const double small = timeOf(kSmall);
    const double large = timeOf(kLarge);
    EXPECT_LT(large, small * 10) << small << " s for " << kSmall << " rows, " << large << " s for " << kLarge;

    // What was written reads back: the stored order, the marks, the new row at the end.
    LevelStatus::ResetForTests();
    ASSERT_TRUE(LevelStatus::IsLevelCleared(20001));
    ASSERT_EQ(LevelStatus::LevelStatusMap->size(), static_cast<size_t>(kLarge) + 1);
    EXPECT_EQ(LevelStatus::LevelStatusMap->begin()->first, 20000);
    const std::string stored = Stored("LevelStatusMap");
    const std::string tail =
        ",\"5\":{\"levelIndex\":5,\"isCleared\":false,\"isStarted\":true,\"lastPlayed\":\"2026-12-30T14:05:09+08:00\"}}";
    EXPECT_EQ(stored.substr(stored.size() - tail.size()), tail);
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(SavedMapSizeTest, AGameLinkMapReadsAndWritesInLinearTime) {
    auto timeOf = [&](int rows) {
        const std::string text = LinkMapText(rows);
        return Fastest([&] {
            Store().SetString("GameLinkStatusMap", text);
            EXPECT_EQ(GameLinkStatus::GetProgress(rows - 1), EGameLinkProgress::Prepared);
            GameLinkStatus::MarkEffected(rows - 1);
            GameLinkStatus::MarkPrerequisiteMet(rows + 7);
        });
    };
    const double small = timeOf(kSmall);
    const double large = timeOf(kLarge);
    EXPECT_LT(large, small * 10) << small << " s for " << kSmall << " records, " << large << " s for " << kLarge;

    GameLinkStatus::ResetForTests();
    EXPECT_EQ(GameLinkStatus::GetProgress(kLarge - 1), EGameLinkProgress::Completed);
    EXPECT_EQ(GameLinkStatus::GetProgress(kLarge + 7), EGameLinkProgress::Prepared);
    EXPECT_EQ(GameLinkStatus::GameLinkStatusMap->size(), static_cast<size_t>(kLarge) + 1);
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

// A member name met twice keeps its first place and its last value, as before.
TEST_F(SavedMapSizeTest, ARepeatedRowKeepsItsPlaceAndTakesTheLastValue) {
    Store().SetString("LevelStatusMap",
                      R"({"10002":{"isStarted":false},"10001":{"isStarted":true},"10002":{"isStarted":true,"isCleared":true}})");
    EXPECT_TRUE(LevelStatus::IsLevelCleared(10002));
    ASSERT_EQ(LevelStatus::LevelStatusMap->size(), 2u);
    EXPECT_EQ(LevelStatus::LevelStatusMap->begin()->first, 10002);
}

}  // namespace
}  // namespace linking_test
