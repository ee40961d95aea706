// The full debug window as a model: the log capture and console, the window frame and its
// clicks, the frame-rate counter, the information tabs and the gameplay tool (jumps, switches,
// time scale). A screenshot of the open window is kept beside the test binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Codes/Debugger/GameplayDebugger.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DebugSurface.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "scenes/Test/TestPages.h"

using Codes::Debugger::DebugType;
using Codes::Debugger::GameplayDebugger;
using Codes::Debugger::LogMessageType;

namespace {

class DebugWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Screen::SetResolution(800, 450, false);
        auto& go = engine::GameObject::Create("GameInit");
        engine::DontDestroyOnLoad(go);
        debugger = &go.AddComponent<GameplayDebugger>();
        e.step();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Codes::Modules::Transition::LevelTransitionManager::ResetForTests();
        Codes::Modules::Loader::AssetsLoader::ResetForTests();
        Codes::FlowMachine::BaseStateMainFlow::pendingStateEvents().clear();
        engine::SettingsStore::Current().DeleteAll();
        engine::Time::SetTimeScale(1);
    }
    // Logs one line of each kind the console tells apart, in this order.
    void Feed(const std::vector<LogMessageType>& types) {
        int n = 0;
        for (LogMessageType t : types) debugger->HandleLogMessage("message " + std::to_string(n++), "at frame", t);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& w : debugger->Layout()) out.push_back(w.text);
        return out;
    }
    bool Shows(const std::string& text) const {
        for (const auto& t : Texts())
            if (t == text) return true;
        return false;
    }
    // A left click at a screen point (top-left origin), through the mouse.
    void Click(float x, float y) {
        auto& input = engine::InputSystem::Current();
        const float by = 450.0f - y;
        for (auto action : {engine::InputEvent::PointerAction::Move, engine::InputEvent::PointerAction::Down,
                            engine::InputEvent::PointerAction::Up}) {
            input.QueuePointer(input.mouse(), 0, action, {x, by});
            e.step();
        }
    }
    engine::HeadlessEngine e;
    GameplayDebugger* debugger = nullptr;
};

}  // namespace

// Each kind's text and count; an exception is an error and only an assertion is fatal; a kind
// outside the five is kept but neither listed nor counted.
TEST_F(DebugWindow, EveryKindOfMessageHasItsTypeAndCount) {
    struct Case {
        LogMessageType type;
        const char* text;
    };
    const std::vector<Case> cases = {{LogMessageType::Error, "Err"},     {LogMessageType::Assertion, "Fatal"},
                                     {LogMessageType::Warning, "Warning"}, {LogMessageType::Log, "Info"},
                                     {LogMessageType::Exception, "Err"},   {static_cast<LogMessageType>(9), ""}};
    for (const Case& c : cases) {
        debugger->ClickClear();
        debugger->HandleLogMessage("m", "", c.type);
        ASSERT_EQ(debugger->logs.size(), 1u);
        EXPECT_EQ(debugger->logs[0].type, c.text);
        const int total = debugger->infoLogCount + debugger->warningLogCount + debugger->errorLogCount + debugger->fatalLogCount;
        EXPECT_EQ(total, std::string(c.text).empty() ? 0 : 1) << c.text;
    }
    debugger->isExpanded = true;
    bool listed = false;
    for (const auto& w : debugger->Layout()) listed |= w.kind == GameplayDebugger::Widget::Kind::Toggle && w.argument == 0 && w.text.find("] m") != std::string::npos;
    EXPECT_FALSE(listed) << "the unknown kind is not listed";
}

// The engine's own lines reach the console (warning, error, exception; the game's D lines too),
// and the frame-rate colour goes yellow, then red, and red stays.
TEST_F(DebugWindow, TheEngineLogFillsTheConsoleAndColoursTheFrameRate) {
    engine::Log::Info("hello");
    EXPECT_EQ(debugger->fpsColor, GameplayDebugger::kWhite) << "Info leaves the colour";
    debugger->HandleLogMessage("assert", "", LogMessageType::Assertion);
    EXPECT_EQ(debugger->fpsColor, GameplayDebugger::kWhite) << "Fatal leaves the colour";
    engine::Log::Warning("careful");
    EXPECT_EQ(debugger->fpsColor, GameplayDebugger::kYellow);
    engine::Log::Error("broken");
    engine::Log::Exception("thrown");
    EXPECT_EQ(debugger->fpsColor, GameplayDebugger::kRed);
    engine::Log::Warning("again");
    EXPECT_EQ(debugger->fpsColor, GameplayDebugger::kRed);

    debugger->ClickFps();
    EXPECT_TRUE(Shows("Info [1]"));
    EXPECT_TRUE(Shows("Warning [2]"));
    EXPECT_TRUE(Shows("Err [2]"));
    EXPECT_TRUE(Shows("Fatal [1]"));

    // Clear: counts, list, selection and colour reset; the filters stay.
    debugger->ToggleFilter("Warning");
    debugger->ClickRow(2);
    debugger->ClickClear();
    EXPECT_TRUE(debugger->logs.empty());
    EXPECT_EQ(debugger->selectedLogIndex, -1);
    EXPECT_EQ(debugger->fpsColor, GameplayDebugger::kWhite);
    EXPECT_TRUE(Shows("Info [0]"));
    EXPECT_FALSE(debugger->showWarningLogs);
    EXPECT_TRUE(debugger->showInfoLogs);
}

// A filter hides rows without changing indices or the selection: a hidden selected row still
// fills the detail box with its message, two line breaks and its stack trace.
TEST_F(DebugWindow, AHiddenSelectedRowStillFillsTheDetailBox) {
    Feed({LogMessageType::Log, LogMessageType::Error, LogMessageType::Log});
    debugger->ClickFps();
    debugger->ClickRow(1);
    debugger->ToggleFilter("Err");
    EXPECT_EQ(debugger->selectedLogIndex, 1);
    EXPECT_TRUE(Shows("message 1\r\n\r\nat frame"));
    int rows = 0;
    for (const auto& w : debugger->Layout())
        if (w.kind == GameplayDebugger::Widget::Kind::Toggle && w.text.rfind("[Info]", 0) == 0) ++rows;
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(debugger->Dump().find("[Err]"), std::string::npos) << debugger->Dump();
}

// The list keeps the newest kMaxLogs lines; the selection follows its line while it stays.
TEST_F(DebugWindow, TheConsoleKeepsTheNewestLinesOnly) {
    debugger->HandleLogMessage("first", "", LogMessageType::Log);
    debugger->HandleLogMessage("second", "", LogMessageType::Log);
    debugger->ClickRow(1);
    for (size_t i = 0; i < GameplayDebugger::kMaxLogs - 1; ++i) debugger->HandleLogMessage("more", "", LogMessageType::Log);
    EXPECT_EQ(debugger->logs.size(), GameplayDebugger::kMaxLogs);
    EXPECT_EQ(debugger->logs.front().message, "second");
    EXPECT_EQ(debugger->selectedLogIndex, 0);
    debugger->HandleLogMessage("one more", "", LogMessageType::Log);
    EXPECT_EQ(debugger->selectedLogIndex, -1) << "its line is gone";
}

// The frame: collapsed 100 x 60 with the frame-rate button; a click on it expands to 600 x 360 at
// the same place, the tabs switch the body, the FPS button collapses again, and the title strip
// drags the window. All through the mouse on the drawn window.
TEST_F(DebugWindow, TheWindowIsClickedAndDraggedOnTheScreen) {
    EXPECT_EQ(debugger->windowRect, engine::Rect(0, 0, 100, 60));
    EXPECT_TRUE(Shows("FPS:0"));
    Click(40, 40);
    EXPECT_TRUE(debugger->isExpanded);
    EXPECT_EQ(debugger->windowRect, engine::Rect(0, 0, 600, 360));
    for (const char* tab : {"Console", "Memory", "System", "Screen", "Quality", "Environment", "GM Tool"})
        EXPECT_TRUE(Shows(tab)) << tab;

    // "GM Tool" is the last tab, 6 + 68 + 6 * 72 + 14 = 520 pixels in.
    Click(540, 35);
    EXPECT_EQ(debugger->debugType, DebugType::GamePlay);
    EXPECT_TRUE(Shows("last level"));

    // Drag the title strip by (50, 30).
    auto& input = engine::InputSystem::Current();
    input.QueuePointer(input.mouse(), 0, engine::InputEvent::PointerAction::Move, {300, 450 - 10});
    e.step();
    input.QueuePointer(input.mouse(), 0, engine::InputEvent::PointerAction::Down, {300, 450 - 10});
    e.step();
    input.QueuePointer(input.mouse(), 0, engine::InputEvent::PointerAction::Move, {350, 450 - 40});
    e.step();
    input.QueuePointer(input.mouse(), 0, engine::InputEvent::PointerAction::Up, {350, 450 - 40});
    e.step();
    EXPECT_EQ(debugger->windowRect, engine::Rect(50, 30, 600, 360));

    // The screenshot of the open window, with a few console lines in it.
    debugger->debugType = DebugType::Console;
    engine::Log::Info("[Game Debugger] Directly load scene 3.");
    engine::Log::Warning("a warning line");
    engine::Log::Error("an error line");
    debugger->ClickRow(1);
    engine::Graphics::RenderFrame();
    EXPECT_TRUE(engine::Graphics::SaveScreenshot("debug_window.png"));
    auto screen = engine::Graphics::ScreenBuffer();
    engine::Color32 frame(screen->DevicePixel(300, 450 - 300));
    EXPECT_LT(frame.r, 80) << "the window's dark frame is drawn";

    Click(50 + 30, 30 + 35);  // the FPS button of the expanded window
    EXPECT_FALSE(debugger->isExpanded);
    EXPECT_EQ(debugger->windowRect, engine::Rect(50, 30, 100, 60));
}

// With allowDebugging off nothing is captured, counted or drawn.
TEST(DebugWindowOff, WithoutDebuggingNothingIsCapturedOrDrawn) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("GameInit");
    auto& debugger = go.AddComponent<GameplayDebugger>();
    debugger.allowDebugging = false;
    e.step(3);
    engine::Log::Error("not seen");
    EXPECT_TRUE(debugger.logs.empty());
    EXPECT_EQ(debugger.frameCount, 0);
    EXPECT_TRUE(debugger.Layout().empty());
    EXPECT_EQ(engine::DebugSurface::panelCount(), 0u);
}

// The frame rate: frames counted over at least one second of real time, truncated; headless at
// 60 frames a second the first full reading is 60.
TEST_F(DebugWindow, TheFrameRateIsReadOncePerSecond) {
    e.step(120);
    EXPECT_GE(debugger->fps, 58);
    EXPECT_LE(debugger->fps, 60);
    EXPECT_LT(debugger->frameCount, 61);
}

// The information tabs: honest values and no device identifier; the quality suffixes.
TEST_F(DebugWindow, TheInformationTabsShowThisMachine) {
    debugger->ClickFps();
    debugger->ClickTab(DebugType::System);
    const std::string dump = debugger->Dump();
    EXPECT_NE(dump.find("操作系统：Linux"), std::string::npos) << dump;
    EXPECT_NE(dump.find("处理器数量："), std::string::npos);
    EXPECT_EQ(dump.find("设备标识："), std::string::npos) << "no device identifier on screen";

    debugger->ClickTab(DebugType::Quality);
    EXPECT_TRUE(Shows("Graphics Quality：High [Highest]"));
    debugger->QualityDown();
    EXPECT_TRUE(Shows("Graphics Quality：Low [Lowest]"));
    debugger->QualityDown();
    EXPECT_EQ(debugger->qualityLevel, 0);
    debugger->qualityNames = {"Only"};
    EXPECT_TRUE(Shows("Graphics Quality：Only [Lowest]")) << "a single level is the lowest";

    debugger->ClickTab(DebugType::Screen);
    EXPECT_TRUE(Shows("Resolution：800 x 450 @ 60Hz"));

    // The memory buttons say what they cannot do instead of pretending.
    engine::LogCapture log;
    debugger->UnloadUnusedResources();
    debugger->CollectGarbage();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
}

// The switches are stored as 1 or 0 when they change; the time-scale bar sets the scale when it
// moves, between 1 and 19, and does not override a pause on later passes.
TEST_F(DebugWindow, TheGameplayToolStoresItsSwitchesAndMovesTheTimeScale) {
    debugger->ClickFps();
    debugger->ClickTab(DebugType::GamePlay);
    auto& store = engine::SettingsStore::Current();
    debugger->SetSkipLevelIntro(true);
    EXPECT_EQ(store.GetInt(GameplayDebugger::kSkipLevelIntroKey), 1);
    debugger->SetResetTimeScale(true);
    debugger->SetResetTimeScale(false);
    EXPECT_EQ(store.GetInt(GameplayDebugger::kResetTimeScaleKey), 0);
    const std::string dump = debugger->Dump();
    EXPECT_NE(dump.find("[x] Skip Level Intro"), std::string::npos) << dump;
    EXPECT_NE(dump.find("[ ] Reset Time Scale"), std::string::npos) << dump;

    debugger->MoveTimeScaleBar(3);
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
    EXPECT_TRUE(Shows(" Timescale： 3"));
    engine::Time::SetTimeScale(0);  // a pause
    e.step(3);
    (void)debugger->Layout();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the tab does not override the pause";
    debugger->MoveTimeScaleBar(40);
    EXPECT_EQ(debugger->timeScaleValue, 19.0f);
    debugger->MoveTimeScaleBar(0);
    EXPECT_EQ(debugger->timeScaleValue, 1.0f);
}

// "next level" in a level sends its flow to "Exit"; "reset level" loads the active scene again,
// switches its roots on and its flow reaches "Interaction" with its twenty components wired.
TEST_F(DebugWindow, TheGameplayToolJumpsThroughTheLevelsOwnWays) {
    engine::SceneManager::LoadSceneNow("TestWiringLevel");
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr);
    debugger->ClickFps();
    debugger->ClickTab(DebugType::GamePlay);

    debugger->ResetLevel();
    ASSERT_TRUE(e.stepUntil([&] {
        auto* now = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
        return now && now != flow && now->IsInState("Interaction");
    }, 60));
    for (auto* prop : engine::FindObjectsOfType<Scenes::TestPages::WiredProp>()) EXPECT_EQ(prop->introductions, 1);
    EXPECT_TRUE(Shows("Current State:Interaction"));

    engine::LogCapture log;
    debugger->NextLevel();
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "[Game Debugger] Transit to Exit State."));
    EXPECT_TRUE(engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>()->IsInState("Exit"));
}

// Without a level flow, "next level" steps the build list by index; the build list starts with
// the two start-up scenes, and "last level" never goes below index 2.
TEST_F(DebugWindow, WithoutAFlowTheToolStepsTheBuildList) {
    const auto list = GameplayDebugger::BuildList();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], "_Launch");
    EXPECT_EQ(list[1], "_OpeningScene");

    // No tables loaded: the build list holds no level, so nothing loads and it says so.
    engine::SceneManager::LoadSceneNow("TestEffects");
    engine::LogCapture log;
    debugger->NextLevel();
    debugger->LastLevel();
    e.step(3);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "TestEffects");
}

// With the game's tables the build list holds its levels after the two start-up scenes: from a
// scene without a flow "next level" loads index 2 (the first level) and says so; "last level"
// from there loads index 2 again.
TEST_F(DebugWindow, WithTheTablesTheToolLoadsTheFirstLevelByIndex) {
    const std::filesystem::path build = MOMENTS_BUILD_DIR;
    engine::Resources::AddFileRoot(build / "Resources");
    engine::StreamingAssets::SetPath(build / "StreamingAssets");
    ASSERT_TRUE(Codes::Modules::Loader::DataTableLoader::InitSync().ok());
    ASSERT_TRUE(Codes::Modules::Loader::AssetsLoader::InitSync().ok());
    const auto list = GameplayDebugger::BuildList();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[2], "L000GameStart");

    engine::SceneManager::LoadSceneNow("TestEffects");
    engine::LogCapture log;
    debugger->NextLevel();
    ASSERT_TRUE(e.stepUntil([&] { return log.Contains(engine::LogType::Info, "[Game Debugger] Directly load scene 2."); }, 60));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "L000GameStart");
    EXPECT_FALSE(engine::SceneManager::IsLoaded("TestEffects"));
    debugger->LastLevel();
    e.step(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "L000GameStart");
    Codes::Modules::Loader::DataTableLoader::Clear();
    engine::Resources::Clear();
    engine::StreamingAssets::ResetPath();
}
