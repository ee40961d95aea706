#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "LinkingFixture.h"
#include "engine/json/Json.h"

namespace linking_test {
namespace {

namespace fs = std::filesystem;

// The saved maps on a real store file that another program holds locked at launch for longer
// than the open waits, so that the store is read late, while the run already plays.
class SavedMapLateReadTest : public LinkingFixture {
protected:
    void SetUp() override {
        LinkingFixture::SetUp();
        manager_.Register();  // as the start-up registers the game's manager
        dir_ = fs::temp_directory_path() / ("moments-late-read-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override {
        Unlock();
        engine::SettingsStore::CloseCurrent();
        LinkingFixture::TearDown();
        fs::remove_all(dir_);
    }

    // A store holding an earlier run's progress.
    void Seed() {
        engine::SettingsStore::OpenCurrent(dir_);
        Store().SetString("AchievementStatusMap",
                          R"({"L001_A0":{"key":"L001_A0","progress":100.0,"lastProgressUpdate":0,"achieved":true},)"
                          R"("L002_A0":{"key":"L002_A0","progress":50.0,"lastProgressUpdate":0,"achieved":false}})");
        Store().SetString("LevelStatusMap",
                          R"({"10001":{"levelIndex":10001,"isCleared":true,"isStarted":true,"lastPlayed":"2026-12-01T10:00:00+08:00"}})");
        Store().SetString("GameLinkStatusMap",
                          R"({"5":{"id":5,"prerequisiteMet":true,"hasEffected":true,"lastEffected":"2026-12-01T10:00:00+08:00"}})");
        Store().SetString("GameUnlockLinkFlagStatus", R"({"L003":true})");
        engine::SettingsStore::CloseCurrent();
        LevelStatus::ResetForTests();
        AchievementStatus::ResetForTests();
        GameLinkStatus::ResetForTests();
    }
    // Another program takes the store's lock, and the run opens the store under it.
    void OpenLocked() {
        ASSERT_EQ(sqlite3_open((dir_ / "settings.db").c_str(), &other_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        engine::SettingsStore::OpenCurrent(dir_, std::chrono::milliseconds(100));
        ASSERT_TRUE(log().Contains(engine::LogType::Warning, "is locked by another program"));
    }
    void Unlock() {
        if (!other_) return;
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        other_ = nullptr;
    }
    // The lock goes; the store is read and its values join the run's.
    void ReadLate() {
        Unlock();
        ASSERT_TRUE(Store().Flush(std::chrono::seconds(10)));
        Store().Poll();
        ASSERT_TRUE(log().Contains(engine::LogType::Info, "now that it is free"));
    }
    // The store as a new run reads it, the maps loaded from it.
    void Reopen() {
        engine::SettingsStore::CloseCurrent();
        LevelStatus::ResetForTests();
        AchievementStatus::ResetForTests();
        GameLinkStatus::ResetForTests();
        engine::SettingsStore::OpenCurrent(dir_);
        AchievementStatus::LoadAll();
        manager_.LoadLinkFlags();
    }
    static bool Achieved(const char* key) {
        auto status = AchievementStatus::GetStatus(key);
        return status && status->achieved;
    }

    fs::path dir_;
    sqlite3* other_ = nullptr;
    GameLinkingManager manager_;
};

// Start-up fills in the defaults of the saved maps over what looks like an empty store, and the
// player unlocks and plays on before the store can be read. A map the run added to once kept only
// the run's rows (an achievement of an earlier run lost), and the maps in memory never took up the
// stored rows, so the next unlock wrote over them again. The maps are joined row by row, in the
// store and in memory: an achieved status, a started or cleared level, a met or effected link and a
// true link flag never give way to an unachieved or unmarked one; the rows of either side are kept.
TEST_F(SavedMapLateReadTest, TheSavedMapsOfAStoreReadLateJoinTheRunsRowByRow) {
    Seed();
    OpenLocked();
    AchievementStatus::LoadAll();
    EXPECT_FALSE(LevelStatus::IsLevelCleared(10001)) << "the store looks empty while locked";
    AchievementStatus::EnsureStatus("L001_A0")->progress = 10.0f;  // progress, not achieved in this run
    auto l002 = AchievementStatus::EnsureStatus("L002_A0");
    l002->progress = 100.0f;
    l002->achieved = true;
    AchievementStatus::EnsureStatus("L003_A0")->progress = 30.0f;
    AchievementStatus::SaveAll();
    LevelStatus::MarkLevelStarted(10002);
    EXPECT_EQ(GameLinkStatus::GetProgress(5), EGameLinkProgress::NotPrepared) << "the store looks empty while locked";
    GameLinkStatus::MarkPrerequisiteMet(7);
    manager_.UnlockLinkFlag("L009");

    ReadLate();
    EXPECT_TRUE(Achieved("L001_A0")) << "the stored unlock, in memory";
    EXPECT_TRUE(Achieved("L002_A0")) << "the run's unlock";
    EXPECT_EQ(AchievementStatus::GetStatus("L002_A0"), l002) << "the statuses others hold stay the map's";
    EXPECT_FLOAT_EQ(AchievementStatus::GetStatus("L003_A0")->progress, 30.0f);
    EXPECT_TRUE(LevelStatus::IsLevelCleared(10001));
    EXPECT_TRUE(LevelStatus::IsLevelStarted(10002));
    EXPECT_EQ(GameLinkStatus::GetProgress(5), EGameLinkProgress::Completed);
    EXPECT_EQ(GameLinkStatus::GetProgress(7), EGameLinkProgress::Prepared);
    EXPECT_TRUE(manager_.AreLinksUnlocked({"L003", "L009"}));

    // Play goes on: the next unlock and mark write the joined maps.
    auto l004 = AchievementStatus::EnsureStatus("L004_A0");
    l004->achieved = true;
    AchievementStatus::SaveAll();
    LevelStatus::MarkLevelCleared(10002);
    GameLinkStatus::MarkEffected(7);
    manager_.UnlockLinkFlag("L010");
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);

    Reopen();
    for (const char* key : {"L001_A0", "L002_A0", "L004_A0"}) EXPECT_TRUE(Achieved(key)) << key;
    ASSERT_NE(AchievementStatus::GetStatus("L003_A0"), nullptr);
    EXPECT_FALSE(AchievementStatus::GetStatus("L003_A0")->achieved);
    EXPECT_TRUE(LevelStatus::IsLevelCleared(10001));
    EXPECT_TRUE(LevelStatus::IsLevelCleared(10002));
    EXPECT_EQ(GameLinkStatus::GetProgress(5), EGameLinkProgress::Completed);
    EXPECT_EQ(GameLinkStatus::GetProgress(7), EGameLinkProgress::Completed);
    EXPECT_TRUE(manager_.AreLinksUnlocked({"L003", "L009", "L010"}));
}

// The run only filled in the defaults before the read, then unlocks after it: the maps in memory
// took up the stored rows at the read, so the unlock adds to them.
TEST_F(SavedMapLateReadTest, AnUnlockAfterALateReadKeepsTheStoredRows) {
    Seed();
    OpenLocked();
    AchievementStatus::LoadAll();
    EXPECT_FALSE(LevelStatus::IsLevelStarted(10001));
    EXPECT_EQ(GameLinkStatus::GetProgress(5), EGameLinkProgress::NotPrepared);
    EXPECT_FALSE(manager_.AreLinksUnlocked({"L003"}));
    ReadLate();
    EXPECT_TRUE(Achieved("L001_A0"));
    EXPECT_TRUE(LevelStatus::IsLevelCleared(10001));
    EXPECT_EQ(GameLinkStatus::GetProgress(5), EGameLinkProgress::Completed);
    EXPECT_TRUE(manager_.AreLinksUnlocked({"L003"}));
    AchievementStatus::EnsureStatus("L005_A0")->achieved = true;
    AchievementStatus::SaveAll();
    LevelStatus::MarkLevelStarted(10003);
    GameLinkStatus::MarkEffected(8);
    manager_.UnlockLinkFlag("L010");

    Reopen();
    EXPECT_TRUE(Achieved("L001_A0"));
    EXPECT_TRUE(Achieved("L005_A0"));
    EXPECT_TRUE(LevelStatus::IsLevelCleared(10001));
    EXPECT_TRUE(LevelStatus::IsLevelStarted(10003));
    EXPECT_EQ(GameLinkStatus::GetProgress(5), EGameLinkProgress::Completed);
    EXPECT_TRUE(GameLinkStatus::GetOrCreateStatus(8)->hasEffected);
    EXPECT_TRUE(manager_.AreLinksUnlocked({"L003", "L010"}));
}

// A reset of the progress before the read is the player's: the stored rows do not come back.
TEST_F(SavedMapLateReadTest, AResetBeforeALateReadIsKept) {
    Seed();
    OpenLocked();
    AchievementStatus::LoadAll();
    LevelStatus::IsLevelStarted(10001);
    AchievementStatus::ResetAll();
    LevelStatus::ResetAll();
    ReadLate();
    EXPECT_FALSE(Achieved("L001_A0"));
    EXPECT_EQ(Stored("AchievementStatusMap"), "{}");
    EXPECT_EQ(Stored("LevelStatusMap"), "{}");

    Reopen();
    EXPECT_FALSE(Achieved("L001_A0"));
    EXPECT_FALSE(LevelStatus::IsLevelCleared(10001));
}

}  // namespace
}  // namespace linking_test
