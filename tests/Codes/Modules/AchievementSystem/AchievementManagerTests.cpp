// The achievement manager: the catalogue load, unlocking and progress, the stored status table
// (one JSON text, member order kept), calls made while a load runs, and saved data that is bad
// or must survive a quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Codes/GameInit.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/LinkingSystem/TaskActions/GameLinkTasks.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "engine/core/Log.h"
#include "engine/graph/Blackboard.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/TestPaths.h"

namespace {

using Codes::Modules::AchievementSystem::AchievementManager;
using Codes::Modules::AchievementSystem::DataModel::AchievementAssetConfig;
using Codes::Modules::AchievementSystem::DataModel::AchievementInfoItem;
using Codes::Modules::AchievementSystem::DataModel::AchievementStatus;
using Codes::Modules::AchievementSystem::DataModel::EUnlockType;
using Codes::Modules::LinkingSystem::TaskActions::CheckAchievementStatus;
using Codes::Modules::UISystem::NotifyUnlockAchievementArg;
using Codes::Modules::UISystem::UISystemContainer;
using MorvLib::Module::SimpleEvent::SimpleEvent;

const std::string kKey = "AchievementStatusMap";

std::shared_ptr<AchievementInfoItem> Item(const std::string& key, EUnlockType type = EUnlockType::Bool, float goal = 1.0f) {
    auto item = std::make_shared<AchievementInfoItem>();
    item->key = key;
    item->unlockType = type;
    item->progressGoal = goal;
    return item;
}

class AchievementManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        UseCatalogue({Item("L001_A0"), Item("L001_A1"), Item("L060_A3", EUnlockType::Progress, 10.0f),
                      Item("L060_A2", EUnlockType::Progress, 10.0f)});
        UISystemContainer::Container()->RegisterEvent(SimpleEvent<NotifyUnlockAchievementArg>::Create(
            [this](MorvLib::Module::SimpleEvent::Sender, const NotifyUnlockAchievementArg& a) {
                notified.push_back(a.achievementKey);
            }));
    }
    void TearDown() override {
        if (UISystemContainer::HasInstance()) UISystemContainer::Instance()->Clear();
        for (const auto& path : registered) engine::Resources::Unregister(path);
        Reset();
    }
    static void Reset() {
        engine::SettingsStore::Current().DeleteAll();
        AchievementStatus::ResetForTests();
        Codes::GameInit::ResetForTests();
    }
    void UseCatalogue(const std::vector<std::shared_ptr<AchievementInfoItem>>& items) {
        auto config = std::make_shared<AchievementAssetConfig>();
        for (const auto& item : items) {
            const std::string path = "Tests/Achievements/" + item->key;
            engine::Resources::Register(path, item);
            registered.push_back(path);
            config->AchievementInfoPaths.push_back(path);
        }
        engine::Resources::Register(AchievementAssetConfig::kResourcePath, config);
        registered.push_back(AchievementAssetConfig::kResourcePath);
    }
    static std::string Stored() { return engine::SettingsStore::Current().GetString(kKey); }
    // A manager whose first catalogue load has ended (the shipped catalogue takes some frames).
    AchievementManager& Loaded() {
        AchievementManager& m = engine::GameObject::Create("AchievementSystem").AddComponent<AchievementManager>();
        EXPECT_TRUE(m.IsLoadingCatalogue()) << "the load is a task of the main loop";
        EXPECT_TRUE(e.stepUntil([&] { return !m.IsLoadingCatalogue(); }));
        return m;
    }
    void UseShippedCatalogue() {
        for (const auto& path : registered) engine::Resources::Unregister(path);
        registered.clear();
        engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    }

    engine::HeadlessEngine e;
    std::vector<std::string> registered;
    std::vector<std::string> notified;
};

}  // namespace

TEST_F(AchievementManagerTest, AnUnlockIsSavedOnceAndNotifiedOnce) {
    AchievementManager& manager = Loaded();
    ASSERT_EQ(manager.GetAchievementInfoDictionary().size(), 4u);
    EXPECT_EQ(Stored(), "{}") << "the load itself writes nothing but the empty table of a fresh store";

    EXPECT_TRUE(manager.Unlock("L001_A0"));
    const std::string first = Stored();
    EXPECT_EQ(first.substr(0, first.find("},") + 1),
              R"({"L001_A0":{"key":"L001_A0","progress":1.0,"lastProgressUpdate":0,"achieved":true})");
    EXPECT_NE(first.find(R"("L001_A1":{"key":"L001_A1","progress":0.0,"lastProgressUpdate":0,"achieved":false})"),
              std::string::npos)
        << first;
    EXPECT_EQ(notified, std::vector<std::string>{"L001_A0"});

    // A second unlock writes nothing and notifies nobody.
    engine::SettingsStore::Current().SetString(kKey, "marker");
    EXPECT_FALSE(manager.Unlock("L001_A0"));
    EXPECT_EQ(Stored(), "marker");
    EXPECT_EQ(notified.size(), 1u);
}

TEST_F(AchievementManagerTest, KeysWithoutAnItemOrAStatusUnlockNothing) {
    engine::SettingsStore::Current().SetString(
        kKey, R"({"L999_A0":{"key":"L999_A0","progress":0.0,"lastProgressUpdate":7,"achieved":false}})");
    AchievementManager& manager = Loaded();
    const std::string before = Stored();
    EXPECT_FALSE(manager.Unlock("L999_A0")) << "stored, but not in the catalogue";
    EXPECT_FALSE(manager.Unlock("L404_A0")) << "neither";
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(notified.empty());

    // The stored key without an item survives every save, as it was.
    EXPECT_TRUE(manager.Unlock("L001_A1"));
    EXPECT_EQ(Stored().rfind(R"({"L999_A0":{"key":"L999_A0","progress":0.0,"lastProgressUpdate":7,"achieved":false},)", 0),
              0u)
        << Stored();
}

// A fractional progress is stored as the float it is ("0.3", not the double it widens to).
TEST_F(AchievementManagerTest, AFractionalProgressIsStoredAsItsFloat) {
    AchievementManager& manager = Loaded();
    manager.SetAchievementProgress("L060_A3", 0.3f);
    EXPECT_NE(Stored().find(R"("L060_A3":{"key":"L060_A3","progress":0.3,"lastProgressUpdate":0,"achieved":false})"),
              std::string::npos)
        << Stored();
}

TEST_F(AchievementManagerTest, ProgressAchievementsUnlockAtTheirGoal) {
    AchievementManager& manager = Loaded();
    auto status = AchievementStatus::GetStatus("L060_A3");
    manager.AddAchievementProgress("L060_A3", 4.0f);
    EXPECT_FLOAT_EQ(status->progress, 4.0f);
    EXPECT_NE(Stored().find(R"("L060_A3":{"key":"L060_A3","progress":4.0,)"), std::string::npos) << Stored();
    manager.AddAchievementProgress("L060_A3", 4.0f);
    EXPECT_NE(Stored().find(R"("progress":8.0,"lastProgressUpdate":0,"achieved":false)"), std::string::npos) << Stored();
    EXPECT_TRUE(notified.empty());
    manager.AddAchievementProgress("L060_A3", 2.0f);
    EXPECT_TRUE(status->achieved);
    EXPECT_FLOAT_EQ(status->progress, 10.0f);
    EXPECT_EQ(notified, std::vector<std::string>{"L060_A3"});

    // Achieved: left alone by both.
    manager.SetAchievementProgress("L060_A3", 3.0f);
    manager.AddAchievementProgress("L060_A3", 1.0f);
    EXPECT_FLOAT_EQ(status->progress, 10.0f);

    // Past the goal at once: the goal is what is stored.
    manager.SetAchievementProgress("L060_A2", 12.0f);
    EXPECT_TRUE(AchievementStatus::GetStatus("L060_A2")->achieved);
    EXPECT_FLOAT_EQ(AchievementStatus::GetStatus("L060_A2")->progress, 10.0f);

    // A Bool achievement ignores progress.
    manager.SetAchievementProgress("L001_A0", 5.0f);
    manager.AddAchievementProgress("L001_A0", 5.0f);
    EXPECT_FALSE(AchievementStatus::GetStatus("L001_A0")->achieved);
    EXPECT_FLOAT_EQ(AchievementStatus::GetStatus("L001_A0")->progress, 0.0f);
    EXPECT_EQ(notified.size(), 2u);
}

TEST_F(AchievementManagerTest, AResetLeavesAnEmptyStoreUntilTheNextChange) {
    AchievementManager& manager = Loaded();
    ASSERT_TRUE(manager.Unlock("L001_A0"));
    manager.ResetAll();
    EXPECT_EQ(Stored(), "{}");
    EXPECT_EQ(AchievementStatus::GetStatus("L001_A0"), nullptr);

    manager.LoadAchievementState();
    ASSERT_TRUE(e.stepUntil([&] { return !manager.IsLoadingCatalogue(); }, 10));
    for (const auto& [key, item] : manager.GetAchievementInfoDictionary()) {
        auto status = AchievementStatus::GetStatus(key);
        ASSERT_NE(status, nullptr) << key;
        EXPECT_FALSE(status->achieved);
    }
    EXPECT_EQ(Stored(), "{}");
    EXPECT_TRUE(manager.Unlock("L001_A0")) << "unlockable again";
}

// An unlock (or progress) made while the catalogue loads is kept and runs when the load ends,
// in call order: right after creation, and after a data reset.
TEST_F(AchievementManagerTest, CallsMadeWhileTheCatalogueLoadsAreNotLost) {
    AchievementManager& manager = engine::GameObject::Create("AchievementSystem").AddComponent<AchievementManager>();
    ASSERT_TRUE(manager.IsLoadingCatalogue());
    EXPECT_FALSE(manager.Unlock("L001_A0")) << "nothing is unlocked yet";
    manager.AddAchievementProgress("L060_A3", 4.0f);
    manager.AddAchievementProgress("L060_A3", 7.0f);
    ASSERT_TRUE(e.stepUntil([&] { return !manager.IsLoadingCatalogue(); }, 10));
    EXPECT_TRUE(AchievementStatus::GetStatus("L001_A0")->achieved);
    EXPECT_TRUE(AchievementStatus::GetStatus("L060_A3")->achieved);
    EXPECT_EQ(notified, (std::vector<std::string>{"L001_A0", "L060_A3"}));
    EXPECT_NE(Stored().find(R"("L001_A0":{"key":"L001_A0","progress":1.0,"lastProgressUpdate":0,"achieved":true})"),
              std::string::npos);

    manager.ResetAll();
    manager.LoadAchievementState();
    EXPECT_FALSE(manager.Unlock("L001_A1"));
    ASSERT_TRUE(e.stepUntil([&] { return !manager.IsLoadingCatalogue(); }, 10));
    EXPECT_TRUE(AchievementStatus::GetStatus("L001_A1")->achieved);
    EXPECT_NE(Stored().find(R"("L001_A1":{"key":"L001_A1","progress":1.0,"lastProgressUpdate":0,"achieved":true})"),
              std::string::npos)
        << Stored();
}

TEST_F(AchievementManagerTest, AMissingCatalogueIsAClearErrorAndUnlocksNothing) {
    engine::Resources::Unregister(AchievementAssetConfig::kResourcePath);
    engine::LogCapture log;
    AchievementManager& manager = engine::GameObject::Create("AchievementSystem").AddComponent<AchievementManager>();
    EXPECT_FALSE(manager.IsLoadingCatalogue()) << "nothing to wait for";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, AchievementAssetConfig::kResourcePath));
    EXPECT_FALSE(manager.Unlock("L001_A0"));

    // A listed item that does not load: the error names it and nothing of that load is kept.
    auto config = std::make_shared<AchievementAssetConfig>();
    config->AchievementInfoPaths = {"Tests/Achievements/L001_A0", "Tests/Achievements/Nowhere"};
    manager.assetConfig = config;
    log.Clear();
    manager.LoadAchievementState();
    ASSERT_TRUE(e.stepUntil([&] { return !manager.IsLoadingCatalogue(); }, 10));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"Tests/Achievements/Nowhere\""));
    EXPECT_TRUE(manager.GetAchievementInfoDictionary().empty());
}

// A stored table that cannot be read is kept under its backup key with one error naming the
// key; play goes on from an empty table, and the kept text is never overwritten by later saves.
TEST_F(AchievementManagerTest, AnUnreadableSavedTableIsKeptAside) {
    for (const char* bad : {"{not json", R"({"L001_A0":{"progress":"lots"}})", "[1,2]"}) {
        SCOPED_TRACE(bad);
        Reset();
        engine::SettingsStore::Current().SetString(kKey, bad);
        engine::LogCapture log;
        AchievementManager& manager = Loaded();
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, kKey));
        EXPECT_EQ(engine::SettingsStore::Current().GetString(kKey + "_unreadable"), bad);
        EXPECT_TRUE(manager.Unlock("L001_A0"));
        EXPECT_EQ(engine::SettingsStore::Current().GetString(kKey + "_unreadable"), bad);
        EXPECT_NE(Stored().find(R"("achieved":true)"), std::string::npos);
        engine::Destroy(manager.gameObject());
        e.step();
    }
}

// Nothing is written on quit: what was unlocked stays unlocked, and nothing in the game wipes the
// table when the application ends.
TEST_F(AchievementManagerTest, AQuitKeepsTheSavedStatuses) {
    {
        engine::HeadlessEngine game;
        AchievementManager& manager =
            engine::GameObject::Create("AchievementSystem").AddComponent<AchievementManager>();
        ASSERT_TRUE(game.stepUntil([&] { return !manager.IsLoadingCatalogue(); }, 10));
        ASSERT_TRUE(manager.Unlock("L001_A0"));
    }
    const std::string stored = Stored();
    EXPECT_NE(stored.find(R"("L001_A0":{"key":"L001_A0","progress":1.0,"lastProgressUpdate":0,"achieved":true})"),
              std::string::npos)
        << stored;
}

TEST_F(AchievementManagerTest, TheLinkGraphConditionReadsTheStatus) {
    AchievementManager& manager = Loaded();
    manager.AddAchievementProgress("L060_A3", 4.0f);
    Codes::GameInit::MarkInitialized();
    engine::Blackboard bb;
    CheckAchievementStatus check;
    check.AchievementKey = std::string("L060_A3");
    check.CheckProgress = true;
    check.TargetProgress = 4.0f;
    check.Enable(nullptr, &bb);
    EXPECT_TRUE(check.Check(nullptr, &bb));
    check.CheckProgress = false;
    EXPECT_FALSE(check.Check(nullptr, &bb)) << "not achieved";
}

// The authored catalogue of the game reads: every item loads and is a one-step sticker with the
// goal 100.
TEST_F(AchievementManagerTest, TheAuthoredCatalogueLoads) {
    UseShippedCatalogue();
    engine::LogCapture log;
    AchievementManager& manager = Loaded();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    const auto& catalogue = manager.GetAchievementInfoDictionary();
    // One item for every path the authored configuration lists (levels add their own).
    std::ifstream config(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources/Modules/AchievementInfo/Achievement Asset Config.json");
    const std::string text((std::istreambuf_iterator<char>(config)), std::istreambuf_iterator<char>());
    size_t listed = 0;
    for (size_t at = text.find("Modules/AchievementInfo/Items/"); at != std::string::npos;
         at = text.find("Modules/AchievementInfo/Items/", at + 1))
        ++listed;
    EXPECT_GE(listed, 13u);
    EXPECT_EQ(catalogue.size(), listed);
    auto item = manager.GetAchievementInformation("L001_A0");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->unlockType, EUnlockType::Bool);
    EXPECT_EQ(item->locTermDescription, "Sticker/L001_A0_Description");
    for (const auto& [key, each] : catalogue) EXPECT_FLOAT_EQ(each->progressGoal, 100.0f) << key;
    engine::Resources::Clear();
}

// During the start-up the shipped catalogue loads a few items a frame (each makes two sticker
// pictures), so no frame of the opening card takes them all; it is taken into the catalogue
// whole, after its line, and what was unlocked in the loading frames (a sticker of the first
// items, one of the last) is saved and shown then.
TEST_F(AchievementManagerTest, TheShippedCatalogueLoadsOverFramesAndKeepsItsUnlocksMeanwhile) {
    UseShippedCatalogue();
    Codes::GameInit::SetStartingUp(true);
    engine::LogCapture log;
    AchievementManager& manager = engine::GameObject::Create("AchievementSystem").AddComponent<AchievementManager>();
    const std::vector<std::string> paths = manager.assetConfig->AchievementInfoPaths;
    ASSERT_GT(paths.size(), 2 * AchievementManager::kCatalogueItemsPerFrame);
    const std::string firstKey = std::filesystem::path(paths.front()).filename().string();
    const std::string lastKey = std::filesystem::path(paths.back()).filename().string();
    std::vector<bool> unlockedThen;

    size_t itemsBefore = engine::Resources::LoadAll<AchievementInfoItem>().size();
    int frames = 0;
    while (manager.IsLoadingCatalogue() && frames < 1000) {
        if (frames == 2) manager.UnlockThen(firstKey, [&](bool unlocked) { unlockedThen.push_back(unlocked); });
        if (frames == 3) {
            EXPECT_FALSE(manager.Unlock(lastKey)) << "kept for the end of the load";
        }
        e.step();
        ++frames;
        const size_t items = engine::Resources::LoadAll<AchievementInfoItem>().size();
        EXPECT_LE(items - itemsBefore, AchievementManager::kCatalogueItemsPerFrame) << "frame " << frames;
        itemsBefore = items;
        if (manager.IsLoadingCatalogue()) {
            EXPECT_TRUE(manager.GetAchievementInfoDictionary().empty()) << "frame " << frames;
            EXPECT_FALSE(log.Contains(engine::LogType::Info, "achievement assets results before updating status"));
        }
    }
    ASSERT_FALSE(manager.IsLoadingCatalogue());
    EXPECT_GT(frames, 2) << "spread over frames";
    EXPECT_EQ(manager.GetAchievementInfoDictionary().size(), paths.size());
    EXPECT_TRUE(log.Contains(engine::LogType::Info,
                             "achievement assets results before updating status: " + std::to_string(paths.size())));
    EXPECT_EQ(unlockedThen, std::vector<bool>{true});
    EXPECT_EQ(notified, (std::vector<std::string>{firstKey, lastKey}));
    for (const auto& key : {firstKey, lastKey})
        EXPECT_NE(Stored().find("\"" + key + "\":{\"key\":\"" + key + "\",\"progress\":100.0,"), std::string::npos)
            << key << ": " << Stored();
    engine::Resources::Clear();
}

// One progress scale: every sticker of the shipped catalogue, once unlocked, reads as reached by
// the link graphs' condition at its default target (100); so does one saved achieved when the
// goals were 1, which the load puts at its goal.
TEST_F(AchievementManagerTest, EveryShippedStickerUnlockedReachesTheDefaultTarget) {
    UseShippedCatalogue();
    engine::SettingsStore::Current().SetString(
        kKey, R"({"L001_A1":{"key":"L001_A1","progress":1.0,"lastProgressUpdate":0,"achieved":true}})");
    AchievementManager& manager = Loaded();
    Codes::GameInit::MarkInitialized();
    EXPECT_NE(Stored().find(R"("L001_A1":{"key":"L001_A1","progress":100.0,)"), std::string::npos) << Stored();

    engine::Blackboard bb;
    for (const auto& [key, item] : manager.GetAchievementInfoDictionary()) {
        if (key != "L001_A1") {
            ASSERT_TRUE(manager.Unlock(key)) << key;
        }
        CheckAchievementStatus check;
        check.AchievementKey = key;
        check.CheckProgress = true;
        check.Enable(nullptr, &bb);
        EXPECT_TRUE(check.Check(nullptr, &bb)) << key << " is unlocked but reads as not reached";
    }
    engine::Resources::Clear();
}
