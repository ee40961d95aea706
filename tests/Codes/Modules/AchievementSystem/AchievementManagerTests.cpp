// The achievement manager's least form: it loads the saved statuses when it is created, unlocks
// for real (saved at once) on the game's one progress scale, which the link graph's achievement
// condition reads, and keeps an unreadable saved map aside.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Codes/GameInit.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/LinkingSystem/TaskActions/GameLinkTasks.h"
#include "engine/core/Log.h"
#include "engine/graph/Blackboard.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

using Codes::Modules::AchievementSystem::AchievementManager;
using Codes::Modules::AchievementSystem::DataModel::AchievementInfoItem;
using Codes::Modules::AchievementSystem::DataModel::AchievementStatus;
using Codes::Modules::LinkingSystem::TaskActions::CheckAchievementStatus;

const std::string kKey = "AchievementStatusMap";

class AchievementManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::SettingsStore::Current().DeleteAll();
        AchievementStatus::ResetForTests();
        Codes::GameInit::ResetForTests();
    }
    static std::string Stored() { return engine::SettingsStore::Current().GetString(kKey); }
    static AchievementManager& Make() {
        return engine::GameObject::Create("AchievementSystem").AddComponent<AchievementManager>();
    }
    engine::HeadlessEngine e;
};

}  // namespace

TEST_F(AchievementManagerTest, CreatedItLoadsTheSavedStatusesAndUnlocksThemForReal) {
    engine::SettingsStore::Current().SetString(
        kKey, R"({"L001_A0":{"key":"L001_A0","progress":0.0,"lastProgressUpdate":0,"achieved":false}})");
    AchievementManager& manager = Make();
    auto loaded = AchievementStatus::GetStatus("L001_A0");
    ASSERT_NE(loaded, nullptr) << "loaded when the manager was created";
    EXPECT_FALSE(loaded->achieved);

    engine::LogCapture log;
    EXPECT_TRUE(manager.Unlock("L001_A0"));
    EXPECT_TRUE(loaded->achieved);
    EXPECT_FLOAT_EQ(loaded->progress, 100.0f);
    EXPECT_EQ(Stored(), R"({"L001_A0":{"key":"L001_A0","progress":100.0,"lastProgressUpdate":0,"achieved":true}})");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << "the missing catalogue is told once";
    EXPECT_FALSE(manager.Unlock("L001_A0")) << "achieved already";

    // The link graph's condition reads the same scale.
    Codes::GameInit::MarkInitialized();
    engine::Blackboard bb;
    CheckAchievementStatus check;
    check.AchievementKey = std::string("L001_A0");
    check.CheckProgress = true;
    check.Enable(nullptr, &bb);
    EXPECT_TRUE(check.Check(nullptr, &bb));

    // A key the store does not know yet gets a status of its own.
    EXPECT_TRUE(manager.Unlock("L002_A1"));
    EXPECT_NE(Stored().find(R"("L002_A1":{"key":"L002_A1","progress":100.0,"lastProgressUpdate":0,"achieved":true})"),
              std::string::npos)
        << Stored();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST_F(AchievementManagerTest, WithACatalogueOnlyItsAchievementsUnlockAtTheirGoal) {
    AchievementManager& manager = Make();
    auto item = std::make_shared<AchievementInfoItem>();
    item->key = "L060_A3";
    item->progressGoal = 10.0f;
    manager.achievementInfoDictionary[item->key] = item;
    manager.LoadAchievementState();
    ASSERT_NE(AchievementStatus::GetStatus("L060_A3"), nullptr) << "every catalogue key has a status";

    EXPECT_FALSE(manager.Unlock("L999_A0"));
    EXPECT_EQ(AchievementStatus::GetStatus("L999_A0"), nullptr);
    EXPECT_TRUE(manager.Unlock("L060_A3"));
    EXPECT_FLOAT_EQ(AchievementStatus::GetStatus("L060_A3")->progress, 10.0f);
}

TEST_F(AchievementManagerTest, AnUnreadableSavedMapIsKeptAsideAndPlayGoesOn) {
    engine::SettingsStore::Current().SetString(kKey, "{not json");
    engine::LogCapture log;
    AchievementManager& manager = Make();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, kKey));
    EXPECT_EQ(engine::SettingsStore::Current().GetString(kKey + "_unreadable"), "{not json");
    ASSERT_TRUE(AchievementStatus::AchievementStatusMap.has_value());
    EXPECT_TRUE(AchievementStatus::AchievementStatusMap->empty());
    EXPECT_TRUE(manager.Unlock("L003_A0"));

    manager.ResetAll();
    EXPECT_EQ(Stored(), "{}");
    EXPECT_EQ(AchievementStatus::GetStatus("L003_A0"), nullptr);
}
