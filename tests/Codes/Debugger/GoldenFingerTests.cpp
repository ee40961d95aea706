// The developer hot keys in the real start-up: P wipes the achievements and restarts the game in
// the running process, only with a debug mode (Simplified at every start); Off ignores them, and
// so does a start-up still running.
#include <gtest/gtest.h>

#include <filesystem>

#include "Codes/Debugger/GoldenFinger.h"
#include "Codes/Debugger/SimplifiedGameplayDebugger.h"
#include "Codes/Debugger/SimplifiedGameplayDebuggerButtons.h"
#include "engine/input/InputSystem.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/GameInit.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/GamePauseManager.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Modules/InputSystem/DebugInput.h"
#include "Codes/Modules/LinkingSystem/GameLinkStatus.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Localization/LocStylishFontConfig.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "engine/scene/Application.h"
#include "MorvLib/Core/Game.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "tests/Codes/GameProcessForTests.h"

namespace {

using Codes::GameInit;
using Codes::Modules::AchievementSystem::AchievementManager;
using Codes::Modules::AchievementSystem::DataModel::AchievementStatus;


using GameProcessForTests::ResetProcessState;

class Keys : public ::testing::Test {
protected:
    void SetUp() override { GameProcessForTests::StartOnBuildData(); }
    void TearDown() override {
        e.engine().Shutdown();
        engine::SettingsStore::Current().DeleteAll();
        ResetProcessState();
    }
    // The real start-up with the debug mode given at launch, played until the start menu runs.
    void StartGame(Codes::Modules::GameSettingManager::EDebugMode mode) {
        Codes::Modules::GameSettingManager::SetLaunchDebugMode(mode);
        engine::SceneManager::LoadSceneNow("_Launch");
        ASSERT_TRUE(e.stepUntil([] { return engine::SceneManager::GetSceneByName("L000GameStart").IsValid(); }, 900));
        e.step(5);
        ASSERT_NE(Manager(), nullptr);
    }
    static AchievementManager* Manager() { return engine::FindObjectOfType<AchievementManager>(true); }
    void Key(engine::Key key, bool down) {
        engine::InputSystem::Current().QueueKey(key, down);
        e.step();
    }
    engine::HeadlessEngine e;
};

}  // namespace

// With a debug mode: a P key-down wipes the achievements, logs the grey line and restarts the
// game in the running process (the start menu loads again); holding P does not repeat it, and
// unlocks work again afterwards. H does nothing visible.
TEST_F(Keys, PWipesTheAchievementsOnceAndRestartsInProcess) {
    StartGame(Codes::Modules::GameSettingManager::EDebugMode::Simplified);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Manager()->Unlock("L001_A0"));
    auto& store = engine::SettingsStore::Current();
    ASSERT_NE(store.GetString("AchievementStatusMap").find("L001_A0"), std::string::npos);
    engine::Scene before = engine::SceneManager::GetSceneByName("L000GameStart");
    const int restartsBefore = Codes::Debugger::GoldenFinger::restarts;

    engine::LogCapture log;
    Key(engine::Key::P, true);
    e.step(30);  // held: no repeat
    Key(engine::Key::P, false);
    EXPECT_EQ(store.GetString("AchievementStatusMap").find("L001_A0"), std::string::npos);
    size_t resets = 0;
    for (const auto& text : log.Texts(engine::LogType::Info)) resets += text == "<color=#7F7F7F> Reset Achievement State</color>";
    EXPECT_EQ(resets, 1u);
    EXPECT_EQ(Codes::Debugger::GoldenFinger::restarts, restartsBefore + 1);
    ASSERT_TRUE(e.stepUntil([&] {
        engine::Scene now = engine::SceneManager::GetSceneByName("L000GameStart");
        return now.IsValid() && !(now == before);
    }, 120)) << "the start menu is loaded again";
    EXPECT_TRUE(Manager()->Unlock("L001_A0")) << "unlocks work after the wipe";
    // The start menu has no pause menu: the unlock's sticker job, on the next frame, finds no
    // sticker to fly and says so; that belongs to the unlock, not to H.
    e.step(2);

    log.Clear();
    Key(engine::Key::H, true);
    Key(engine::Key::H, false);
    EXPECT_TRUE(log.Texts(engine::LogType::Warning).empty());
    EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());
}

// With the debug mode Off (asked for at launch) the keys do nothing at all.
TEST_F(Keys, WithoutADebugModeTheKeysDoNothing) {
    StartGame(Codes::Modules::GameSettingManager::EDebugMode::Off);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Manager()->Unlock("L001_A0"));
    const int restartsBefore = Codes::Debugger::GoldenFinger::restarts;
    Key(engine::Key::P, true);
    Key(engine::Key::P, false);
    EXPECT_NE(engine::SettingsStore::Current().GetString("AchievementStatusMap").find("L001_A0"), std::string::npos);
    EXPECT_EQ(Codes::Debugger::GoldenFinger::restarts, restartsBefore);
}

// A restart lifts a pause and puts the time scale back to 1; a second P while the restart's load
// of the start menu still runs is ignored (one restart, one wipe message).
TEST_F(Keys, ARestartLiftsThePauseAndIgnoresASecondPWhileLoading) {
    StartGame(Codes::Modules::GameSettingManager::EDebugMode::Simplified);
    if (HasFatalFailure()) return;
    engine::Time::SetTimeScale(5);
    auto* pause = Codes::Modules::GamePauseManager::Instance();
    pause->PauseGame();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    const int restartsBefore = Codes::Debugger::GoldenFinger::restarts;

    engine::LogCapture log;
    Key(engine::Key::P, true);
    EXPECT_FALSE(pause->isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(Codes::Debugger::GoldenFinger::Restarting());
    Key(engine::Key::P, false);
    Key(engine::Key::P, true);  // still loading: ignored
    Key(engine::Key::P, false);
    EXPECT_EQ(Codes::Debugger::GoldenFinger::restarts, restartsBefore + 1);
    size_t resets = 0;
    for (const auto& text : log.Texts(engine::LogType::Info)) resets += text == "<color=#7F7F7F> Reset Achievement State</color>";
    EXPECT_EQ(resets, 1u);
    ASSERT_TRUE(e.stepUntil([] { return !Codes::Debugger::GoldenFinger::Restarting(); }, 300));
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("L000GameStart").IsValid());

    // Once the start menu is back, P restarts again.
    Key(engine::Key::P, true);
    Key(engine::Key::P, false);
    EXPECT_EQ(Codes::Debugger::GoldenFinger::restarts, restartsBefore + 2);
    ASSERT_TRUE(e.stepUntil([] { return !Codes::Debugger::GoldenFinger::Restarting(); }, 300));
}

namespace {

// A restart key or a level jump of the debug bar at some frame of the start-up.
class StartupJump : public Keys, public ::testing::WithParamInterface<int> {};

}  // namespace

// While the start-up runs (the opening scene shows, the services load, the hand-over waits) the
// restart key and the bar's level jumps are refused with a line: they once unloaded the opening
// scene under the hand-over ("Scene to unload is invalid", a black screen for good) or built the
// game manager before its registration ("singleton register twice! GameManager"). The start
// menu then comes as usual, once, and the keys work there.
TEST_P(StartupJump, IsRefusedUntilTheStartMenuIsHandedOver) {
    const int restartsBefore = Codes::Debugger::GoldenFinger::restarts;
    engine::LogCapture log;
    engine::SceneManager::LoadSceneNow("_Launch");
    e.step(GetParam());
    ASSERT_TRUE(GameInit::IsStartingUp()) << "frame " << GetParam();
    Key(engine::Key::P, true);
    Key(engine::Key::P, false);
    auto* bar = engine::FindObjectOfType<Codes::Debugger::SimplifiedGameplayDebuggerButtons>(true);
    ASSERT_NE(bar, nullptr);
    bar->LoadNextLevel();
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "[Game Debugger] The start-up is running: the restart key does nothing until it has ended"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Debug button bar: the start-up is still running;"));
    EXPECT_EQ(Codes::Debugger::GoldenFinger::restarts, restartsBefore);

    ASSERT_TRUE(e.stepUntil([] { return engine::SceneManager::GetSceneByName("L000GameStart").IsValid(); }, 900));
    e.step(5);
    EXPECT_FALSE(GameInit::IsStartingUp());
    EXPECT_FALSE(engine::SceneManager::IsLoaded("_OpeningScene"));
    EXPECT_TRUE(log.Texts(engine::LogType::Error).empty()) << log.Texts(engine::LogType::Error).front();
    EXPECT_TRUE(log.Texts(engine::LogType::Exception).empty()) << log.Texts(engine::LogType::Exception).front();

    Key(engine::Key::P, true);
    Key(engine::Key::P, false);
    EXPECT_EQ(Codes::Debugger::GoldenFinger::restarts, restartsBefore + 1) << "the start menu takes the key";
    ASSERT_TRUE(e.stepUntil([] { return !Codes::Debugger::GoldenFinger::Restarting(); }, 300));
}

// The first frames, the services' load, and the hand-over's wait just before the start menu.
INSTANTIATE_TEST_SUITE_P(Frames, StartupJump, ::testing::Values(2, 30, 185));
