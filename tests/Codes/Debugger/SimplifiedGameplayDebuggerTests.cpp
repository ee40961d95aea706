// The simplified debugger and its hidden button bar: the access sequence (through the real keys
// and through the actor calls), the bar's operations, the level jumps along the level table and
// the after-load step that gives the new level "Introduction" with its components wired.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Debugger/SimplifiedGameplayDebugger.h"
#include "Codes/Debugger/SimplifiedGameplayDebuggerButtons.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/GameInit.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "cfg/ByteBuf.h"
#include "cfg/ByteBufWriter.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "scenes/Test/TestPages.h"
#include "support/Artefacts.h"

using Codes::GameInit;
using Codes::Debugger::SimplifiedGameplayDebugger;
using Codes::Debugger::SimplifiedGameplayDebuggerButtons;
using Codes::Modules::GameSettingManager;
using Codes::Modules::LinkingSystem::LevelStatus;

namespace {

struct Row {
    int id;
    const char* scene;
    const char* exitTo;
};

std::shared_ptr<const cfg::TbLevelConfig> Table(const std::vector<Row>& rows) {
    cfg::ByteBufWriter w;
    w.WriteSize(static_cast<int>(rows.size()));
    for (const Row& r : rows) {
        w.WriteInt(r.id);
        w.WriteString(r.scene);
        w.WriteString(r.exitTo);
        w.WriteString("");
        w.WriteString("");
    }
    cfg::ByteBuf buf(w.TakeBytes());
    return std::make_shared<cfg::TbLevelConfig>(buf);
}

class DebugBar : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Screen::SetResolution(800, 450, false);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        GameSettingManager::ResetForTests();
        GameInit::ResetForTests();
        GameInit::startupSequence = nullptr;
        LevelStatus::ResetForTests();
        Codes::Modules::Transition::LevelTransitionManager::ResetForTests();
        Codes::Modules::Loader::AssetsLoader::ResetForTests();
        Codes::FlowMachine::BaseStateMainFlow::pendingStateEvents().clear();
        engine::SettingsStore::Current().DeleteAll();
        engine::Time::SetTimeScale(1);
    }
    // The start-up object as "_Launch" authors it, with the debug mode given at launch.
    engine::GameObject& Launch(GameSettingManager::EDebugMode mode) {
        auto& init = engine::GameObject::Create("GameInit");
        init.AddComponent<GameInit>();
        SimplifiedGameplayDebuggerButtons::CreateBar(init.transform());
        GameSettingManager::SetLaunchDebugMode(mode);
        GameSettingManager::Init();
        e.step(2);
        return init;
    }
    void Tap(engine::Key key) {
        engine::InputSystem::Current().QueueKey(key, true);
        e.step();
        engine::InputSystem::Current().QueueKey(key, false);
        e.step();
    }
    // Backslash, then Tab, Escape, Tab ("TapMenuTap"), then backslash again.
    void EnterAccessSequence() {
        for (engine::Key key : {engine::Key::Backslash, engine::Key::Tab, engine::Key::Escape, engine::Key::Tab,
                                engine::Key::Backslash})
            Tap(key);
    }
    static SimplifiedGameplayDebuggerButtons* Bar() {
        return engine::FindObjectOfType<SimplifiedGameplayDebuggerButtons>(true);
    }
    engine::HeadlessEngine e;
};

}  // namespace

// The bar hides itself when it is created; the keys open it only with the debugger: with the
// debug mode Off (asked for at launch) there is none to open it. With one, they open it also
// while a level holds its inputs off.
TEST_F(DebugBar, TheKeysOpenTheBarOnlyWithTheDebugModeOn) {
    {
        auto& init = Launch(GameSettingManager::EDebugMode::Off);
        ASSERT_NE(Bar(), nullptr);
        EXPECT_FALSE(Bar()->gameObject().activeSelf()) << "hidden from its creation";
        EXPECT_EQ(init.GetComponent<SimplifiedGameplayDebugger>(), nullptr);
        engine::LogCapture log;
        EnterAccessSequence();
        EXPECT_FALSE(Bar()->gameObject().activeSelf());
        EXPECT_FALSE(log.Contains("Opening pause menu"));
        engine::Destroy(init);
        e.step();
    }
    Reset();
    auto& init = Launch(GameSettingManager::EDebugMode::Simplified);
    // A level in "Entry" or "Introduction" (the start menu rests there) holds every input's state
    // off; the debugger's own input stays live.
    init.GetComponent<SimplifiedGameplayDebugger>()->debugInput->SetInputInternalState(false);
    e.step();  // the level's switch-off is undone by the next frame
    engine::LogCapture log;
    EnterAccessSequence();
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Opening pause menu"));
    EXPECT_TRUE(Bar()->gameObject().activeSelf());
}

// The entry window: both edges of the debug action act, the tokens are recorded only on presses
// and only while the window is open, it counts unscaled time, an extra token spoils the sequence,
// and the tokens stay after the opening, so the bar reopens without the sequence until the window
// closes.
TEST_F(DebugBar, TheEntryWindowRecordsTheSequenceOnUnscaledTime) {
    auto& init = Launch(GameSettingManager::EDebugMode::Simplified);
    auto* debugger = init.GetComponent<SimplifiedGameplayDebugger>();
    ASSERT_NE(debugger, nullptr);
    ASSERT_TRUE(debugger->debugInput);
    ASSERT_TRUE(debugger->buttons) << "found below the start-up object although hidden";
    SimplifiedGameplayDebuggerButtons* bar = Bar();

    debugger->OnPerformTap(true);
    EXPECT_EQ(debugger->inputString, "") << "no window yet";
    debugger->OnPerformDebugButton(true);
    debugger->OnPerformDebugButton(false);  // the release opens the window again
    EXPECT_TRUE(debugger->IsEntryWindowOpen());
    debugger->OnPerformTap(true);
    debugger->OnPerformTap(false);
    debugger->OnPerformMenu(true);
    debugger->OnPerformMenu(false);
    debugger->OnPerformTap(true);
    EXPECT_EQ(debugger->inputString, "TapMenuTap");

    engine::Time::SetTimeScale(0);  // a paused game: the window still runs
    e.step(60 * 4);
    debugger->OnPerformDebugButton(true);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    bar->CloseMenu();
    EXPECT_FALSE(bar->gameObject().activeSelf());
    debugger->OnPerformDebugButton(false);
    EXPECT_TRUE(bar->gameObject().activeSelf()) << "reopened without the sequence while the window is open";
    bar->CloseMenu();

    // Past the window: the presses are ignored and the next debug event starts over.
    e.step(60 * 2);
    EXPECT_FALSE(debugger->IsEntryWindowOpen());
    debugger->OnPerformDebugButton(true);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(debugger->inputString, "");
    for (const char* token : {"Tap", "Menu", "Tap", "Tap"}) {
        if (std::string(token) == "Tap") debugger->OnPerformTap(true);
        else debugger->OnPerformMenu(true);
    }
    debugger->OnPerformDebugButton(true);
    EXPECT_FALSE(bar->gameObject().activeSelf()) << "an extra token spoils the sequence";
    EXPECT_EQ(debugger->inputString, "");
}

// A sequence entered more slowly than the window: nothing opens.
TEST_F(DebugBar, ASequenceSlowerThanTheWindowOpensNothing) {
    auto& init = Launch(GameSettingManager::EDebugMode::Simplified);
    auto* debugger = init.GetComponent<SimplifiedGameplayDebugger>();
    debugger->OnPerformDebugButton(true);
    debugger->OnPerformTap(true);
    debugger->OnPerformMenu(true);
    e.step(60 * 5 + 2);
    debugger->OnPerformTap(true);
    debugger->OnPerformDebugButton(true);
    EXPECT_FALSE(Bar()->gameObject().activeSelf());
}

// The table look-ups: the last matching row wins, and a scene without a row leads to itself.
TEST_F(DebugBar, NextAndPreviousScenesFollowTheLastMatchingRow) {
    Launch(GameSettingManager::EDebugMode::Simplified);
    SimplifiedGameplayDebuggerButtons* bar = Bar();
    bar->levelTable = Table({{1, "A", "B"}, {2, "B", "C"}, {3, "B", "D"}, {4, "X", "C"}});
    struct Case {
        const char* scene;
        const char* next;
        const char* previous;
    };
    for (const Case& c : std::vector<Case>{{"A", "B", "A"}, {"B", "D", "A"}, {"C", "C", "X"}, {"D", "D", "B"},
                                            {"b", "b", "b"}, {"None", "None", "None"}}) {
        EXPECT_EQ(bar->FindNextSceneId(c.scene), c.next) << c.scene;
        EXPECT_EQ(bar->FindPreviousSceneId(c.scene), c.previous) << c.scene;
    }
}

// UnlockAllLevels marks every row started (a row per id, saved); the time-scale buttons.
TEST_F(DebugBar, TheBarMarksEveryLevelStartedAndSetsTheTimeScale) {
    Launch(GameSettingManager::EDebugMode::Simplified);
    SimplifiedGameplayDebuggerButtons* bar = Bar();
    bar->levelTable = Table({{10001, "L001", "L002"}, {10002, "L002", "L003"}, {10003, "L003", "L004"}});
    bar->UnlockAllLevels();
    for (int id : {10001, 10002, 10003}) EXPECT_TRUE(LevelStatus::IsLevelStarted(id)) << id;
    const std::string saved = engine::SettingsStore::Current().GetString("LevelStatusMap");
    for (const char* id : {"\"10001\"", "\"10002\"", "\"10003\""}) EXPECT_NE(saved.find(id), std::string::npos) << saved;

    bar->DoubleTimeScale();
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    bar->QuintupleTimeScale();
    EXPECT_EQ(engine::Time::timeScale(), 5.0f);
    bar->ResetTimeScale();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// A jump from the bar: the next scene of the active one's row loads in its place, its roots are
// switched on and its flow reaches "Interaction" with every queued component wired (all twenty
// hear "Introduction" once). A row naming a scene the build does not hold loads nothing.
TEST_F(DebugBar, AJumpLoadsTheNextLevelWhichReachesInteractionWired) {
    Launch(GameSettingManager::EDebugMode::Simplified);
    SimplifiedGameplayDebuggerButtons* bar = Bar();
    bar->levelTable = Table({{1, "L901", "TestWiringLevel"}, {2, "TestWiringLevel", "NoSuchScene"}});
    engine::SceneManager::LoadSceneNow("L901");
    for (auto* demo : engine::FindObjectsOfType<Scenes::TestPages::PageTurnDemo>()) demo->turnAfterSeconds = -1;
    e.step(2);

    bar->LoadNextLevel();
    ASSERT_TRUE(e.stepUntil([] { return engine::SceneManager::GetActiveScene().name() == "TestWiringLevel"; }, 60));
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60));
    EXPECT_FALSE(engine::SceneManager::IsLoaded("L901"));
    auto props = engine::FindObjectsOfType<Scenes::TestPages::WiredProp>();
    ASSERT_EQ(props.size(), static_cast<size_t>(Scenes::TestPages::WiringLevelFlow::kComponents));
    for (auto* prop : props) EXPECT_EQ(prop->introductions, 1) << prop->gameObject().name();
    EXPECT_TRUE(bar != nullptr && Bar() == bar) << "the bar survives the load on the start-up object";

    engine::LogCapture log;
    bar->LoadNextLevel();
    e.step(5);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the build holds no scene named \"NoSuchScene\""));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "TestWiringLevel");

    // Back along the table: the previous row's scene.
    bar->LoadPreviousLevel();
    ASSERT_TRUE(e.stepUntil([] { return engine::SceneManager::GetActiveScene().name() == "L901"; }, 60));
}

// The open bar drawn over the frame, clicked by the pointer: a button under the pointer runs its
// operation. The screenshot of the open bar is kept beside the test binary.
TEST_F(DebugBar, TheOpenBarIsDrawnAndClickedThroughTheScreen) {
    auto& init = Launch(GameSettingManager::EDebugMode::Simplified);
    engine::SceneManager::LoadSceneNow("L901");
    for (auto* demo : engine::FindObjectsOfType<Scenes::TestPages::PageTurnDemo>()) demo->turnAfterSeconds = -1;
    e.step(2);
    EnterAccessSequence();
    SimplifiedGameplayDebuggerButtons* bar = Bar();
    ASSERT_TRUE(bar->gameObject().activeSelf());
    (void)init;

    // "Time x5" is the sixth button: x = 400 - 764/2 + 8 + 5 * 108 + 50, y = 450 - 8 - 8 - 20.
    const float x = 400.0f - 382.0f + 8.0f + 5 * 108.0f + 50.0f, y = 450.0f - 36.0f;
    auto& input = engine::InputSystem::Current();
    for (auto action : {engine::InputEvent::PointerAction::Move, engine::InputEvent::PointerAction::Down,
                        engine::InputEvent::PointerAction::Up}) {
        input.QueuePointer(input.mouse(), 0, action, {x, y});
        e.step();
    }
    EXPECT_EQ(engine::Time::timeScale(), 5.0f);

    engine::FrameRender::Render();
    auto screen = engine::Graphics::ScreenBuffer();
    // The bar's panel is drawn at the top of the screen, its button in its blue.
    engine::Color32 button(screen->DevicePixel(static_cast<int>(x) - 40, static_cast<int>(y)));
    EXPECT_LT(button.r, 120);
    EXPECT_GT(button.b, 150);
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((testsupport::ArtefactsDir() / "debug_button_bar.png").string()));
}
