// The full debug window as a model: the log capture and console, the window frame and its
// clicks, the frame-rate counter, the information tabs and the gameplay tool (jumps, switches,
// time scale). A screenshot of the open window is kept beside the test binary.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Codes/Debugger/GameplayDebugger.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Global/BuildInfo.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputSystem.h"
#include "engine/frame/DebugSurface.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "scenes/Test/TestPages.h"
#include "support/Artefacts.h"
#include "tests/Codes/GameProcessForTests.h"
#include "support/TestPaths.h"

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
    // The engine goes first, so that what its scenes do as they end is undone by the reset too.
    void TearDown() override {
        e.engine().Shutdown();
        Reset();
    }
    // The tests load the game's tables and levels: every process-wide service goes back to its
    // first state before and after each, as for the whole-game tests.
    static void Reset() {
        GameProcessForTests::ResetProcessState();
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
    // The game's tables, so that the build list holds the levels after the two start-up scenes.
    static void LoadTables() {
        const std::filesystem::path build = MOMENTS_BUILD_DIR;
        engine::Resources::AddFileRoot(build / "Resources");
        engine::StreamingAssets::SetPath(build / "StreamingAssets");
        ASSERT_TRUE(Codes::Modules::Loader::DataTableLoader::InitSync().ok());
        ASSERT_TRUE(Codes::Modules::Loader::AssetsLoader::InitSync().ok());
    }
    static void UnloadTables() {
        Codes::Modules::Loader::DataTableLoader::Clear();
        engine::Resources::Clear();
        engine::StreamingAssets::ResetPath();
    }
    // Presses the mouse at one point, moves it to another and lets go.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        auto& input = engine::InputSystem::Current();
        using A = engine::InputEvent::PointerAction;
        input.QueuePointer(input.mouse(), 0, A::Move, {from.x, 450 - from.y});
        e.step();
        input.QueuePointer(input.mouse(), 0, A::Down, {from.x, 450 - from.y});
        e.step();
        input.QueuePointer(input.mouse(), 0, A::Move, {to.x, 450 - to.y});
        e.step();
        input.QueuePointer(input.mouse(), 0, A::Up, {to.x, 450 - to.y});
        e.step();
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
    EXPECT_TRUE(Shows("message 1"));
    EXPECT_TRUE(Shows("at frame"));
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
    engine::FrameRender::Render();
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((testsupport::ArtefactsDir() / "debug_window.png").string()));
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

// The information tabs: honest values and no device identifier; the one quality level.
TEST_F(DebugWindow, TheInformationTabsShowThisMachine) {
    debugger->ClickFps();
    debugger->ClickTab(DebugType::System);
    const std::string dump = debugger->Dump();
    EXPECT_NE(dump.find("操作系统：Linux"), std::string::npos) << dump;
    EXPECT_NE(dump.find("处理器数量："), std::string::npos);
    EXPECT_EQ(dump.find("设备标识："), std::string::npos) << "no device identifier on screen";

    // The game has one quality level: the tab says so and offers no buttons that would change a
    // level nothing reads.
    debugger->ClickTab(DebugType::Quality);
    EXPECT_TRUE(Shows("Graphics Quality：one level (this renderer has no quality settings)")) << debugger->Dump();
    EXPECT_TRUE(Shows("Renderer：SDL " + engine::RenderDevice::Get().backendName()));
    EXPECT_FALSE(Shows("Down One Level"));
    EXPECT_FALSE(Shows("Up One Level"));

    debugger->ClickTab(DebugType::Screen);
    EXPECT_TRUE(Shows("Resolution：800 x 450 @ 60Hz"));

    // The graphics device is SDL's: its video driver and the renderer that draws.
    debugger->ClickTab(DebugType::System);
    EXPECT_NE(debugger->Dump().find("显卡：SDL video driver "), std::string::npos);
    EXPECT_NE(debugger->Dump().find("显卡类型：SDL renderer " + engine::RenderDevice::Get().backendName()), std::string::npos);

    // The build's version and commit, the same for the game and its engine.
    debugger->ClickTab(DebugType::Environment);
    const std::string stamp = std::string(Codes::Global::BuildInfo::Version()) + " (" + Codes::Global::BuildInfo::Commit();
    EXPECT_NE(debugger->Dump().find("Project version：" + stamp + ", "), std::string::npos) << debugger->Dump();
    EXPECT_TRUE(Shows("moments engine version：" + stamp + ")"));
    EXPECT_STRNE(Codes::Global::BuildInfo::Version(), "");

    // Memory: the figure in use, and the buttons do their work. A cached asset nothing holds is
    // released; one still held stays.
    debugger->ClickTab(DebugType::Memory);
    const std::string memory = debugger->Dump();
    const auto at = memory.find("Memory in use：");
    ASSERT_NE(at, std::string::npos) << memory;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(memory[at + std::string("Memory in use：").size()]))) << memory;
    const auto dir = std::filesystem::temp_directory_path() / "debug-window-assets";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Dropped.txt") << "dropped";
    std::ofstream(dir / "Held.txt") << "held";
    engine::Resources::AddFileRoot(dir);
    ASSERT_TRUE(engine::Resources::Load<engine::TextAsset>("Dropped"));
    auto held = engine::Resources::Load<engine::TextAsset>("Held");
    ASSERT_TRUE(held);
    engine::LogCapture log;
    debugger->UnloadUnusedResources();
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Unload unused resources: 1 cached assets released")) << log.Texts().back();
    EXPECT_EQ(engine::Resources::UnloadUnusedAssets(), 0) << "the held one stays";
    held.reset();
    EXPECT_EQ(engine::Resources::UnloadUnusedAssets(), 1);
    debugger->CollectGarbage();
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Use GC garbage collection: the heap's free memory went back to the system"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
    std::filesystem::remove_all(dir);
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
    // The reloaded level's flow is told apart by its id: it may take the freed one's address.
    const int flowId = flow->GetInstanceID();
    debugger->ClickFps();
    debugger->ClickTab(DebugType::GamePlay);

    debugger->ResetLevel();
    ASSERT_TRUE(e.stepUntil([&] {
        auto* now = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
        return now && now->GetInstanceID() != flowId && now->IsInState("Interaction");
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

// The console's list scrolls by its scroll bar: at first the oldest nine rows show; dragging the
// bar's thumb to the bottom shows the newest, back to the top the oldest. New lines do not move
// it, and a scroll position is always kept within the content.
TEST_F(DebugWindow, TheMessageListScrollsByItsBar) {
    for (int i = 0; i < 30; ++i) debugger->HandleLogMessage("line " + std::to_string(i), "", LogMessageType::Log);
    debugger->ClickFps();
    auto rowShown = [&](int i) {
        for (const auto& w : debugger->Layout())
            if (w.kind == GameplayDebugger::Widget::Kind::Toggle && w.text.size() > 6 &&
                w.text.substr(w.text.rfind("] ") + 2) == "line " + std::to_string(i))
                return true;
        return false;
    };
    EXPECT_TRUE(rowShown(0));
    EXPECT_TRUE(rowShown(8));
    EXPECT_FALSE(rowShown(9));
    EXPECT_EQ(debugger->MaxScroll(Codes::Debugger::ScrollView::LogList), 21 * 18.0f);

    // The bar is the right 10 pixels of the list (x 584..594, y 86..251 in the window at 0, 0).
    Drag({589, 100}, {589, 251});
    EXPECT_EQ(debugger->logListScroll.y, 21 * 18.0f);
    EXPECT_TRUE(rowShown(29));
    EXPECT_FALSE(rowShown(20));
    debugger->HandleLogMessage("line 30", "", LogMessageType::Log);
    EXPECT_EQ(debugger->logListScroll.y, 21 * 18.0f) << "a new line leaves the list where it is";
    Drag({589, 240}, {589, 86});
    EXPECT_EQ(debugger->logListScroll.y, 0.0f);
    EXPECT_TRUE(rowShown(0));
    EXPECT_EQ(debugger->selectedLogIndex, -1) << "the bar selects no row";

    debugger->ScrollTo(Codes::Debugger::ScrollView::LogList, 1e6f);
    EXPECT_EQ(debugger->logListScroll.y, 22 * 18.0f);
    debugger->ScrollTo(Codes::Debugger::ScrollView::LogList, -5);
    EXPECT_EQ(debugger->logListScroll.y, 0.0f);
    // Fewer rows than the view holds: nothing to scroll, no bar.
    debugger->ClickClear();
    debugger->ScrollTo(Codes::Debugger::ScrollView::LogList, 100);
    EXPECT_EQ(debugger->logListScroll.y, 0.0f);
}

// The detail box shows every line of the message and its stack trace (not only the first one),
// five at a time, and scrolls to the rest.
TEST_F(DebugWindow, TheDetailBoxShowsEveryLineAndScrolls) {
    debugger->HandleLogMessage("first\nsecond\r\nthird\rfourth", "frame one\nframe two\nframe three", LogMessageType::Error);
    debugger->ClickFps();
    debugger->ClickRow(0);
    for (const char* line : {"first", "second", "third", "fourth"}) EXPECT_TRUE(Shows(line)) << line;
    EXPECT_FALSE(Shows("frame three")) << "below the box until it scrolls";
    // Lines: 4 of the message, one empty, 3 of the stack trace; 5 fit.
    const auto detail = Codes::Debugger::ScrollView::LogDetail;
    EXPECT_EQ(debugger->MaxScroll(detail), 3 * 18.0f);
    Drag({589, 260}, {589, 355});
    EXPECT_EQ(debugger->logDetailScroll.y, 3 * 18.0f);
    for (const char* line : {"fourth", "frame one", "frame two", "frame three"}) EXPECT_TRUE(Shows(line)) << line;
    EXPECT_FALSE(Shows("third"));

    // Drawn on the screen as well: every shown line is an item of its own, uncut.
    engine::FrameRender::Render();
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((testsupport::ArtefactsDir() / "debug_window_detail.png").string()));
}

// The System tab scrolls once its labels no longer fit the window.
TEST_F(DebugWindow, TheSystemTabScrollsWhenItsLabelsDoNotFit) {
    debugger->ClickFps();
    debugger->ClickTab(DebugType::System);
    const auto view = Codes::Debugger::ScrollView::SystemInfo;
    EXPECT_EQ(debugger->MaxScroll(view), 0.0f) << "all thirteen fit the full window";
    debugger->windowRect.height = 200;  // the view is 120 high: six labels
    EXPECT_EQ(debugger->MaxScroll(view), 7 * 18.0f);
    auto startsWith = [&](const std::string& caption) {
        for (const auto& t : Texts())
            if (t.rfind(caption, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(startsWith("操作系统："));
    EXPECT_FALSE(startsWith("设备类型："));
    Drag({589, 90}, {589, 200});
    EXPECT_EQ(debugger->systemInfoScroll.y, 7 * 18.0f);
    EXPECT_FALSE(startsWith("操作系统："));
    EXPECT_TRUE(startsWith("设备类型："));
}

// After a pause has set the scale to 0, a click on the bar's current value applies it again;
// the bar does not override the pause by itself on later passes.
TEST_F(DebugWindow, AClickOnTheBarsCurrentValueAppliesIt) {
    debugger->ClickFps();
    debugger->ClickTab(DebugType::GamePlay);
    debugger->MoveTimeScaleBar(3);
    engine::Time::SetTimeScale(0);
    e.step(3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The bar: y 190..206, 19 steps of 588 / 19 pixels from x 6; value 3 is around x 80.
    Click(80, 198);
    EXPECT_EQ(debugger->timeScaleValue, 3.0f);
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
}

// Redrawing the window, whichever tab, writes nothing to the settings store: the switches are
// stored only when they change.
TEST_F(DebugWindow, APlainRedrawWritesNoSettings) {
    auto& store = engine::SettingsStore::Current();
    debugger->ClickFps();
    for (int tab = 0; tab < 7; ++tab) {
        debugger->ClickTab(static_cast<DebugType>(tab));
        (void)debugger->Layout();
        engine::FrameRender::Render();
        e.step(2);
    }
    debugger->ClickTab(DebugType::GamePlay);
    e.step(5);
    engine::FrameRender::Render();
    EXPECT_FALSE(store.HasKey(GameplayDebugger::kSkipLevelIntroKey));
    EXPECT_FALSE(store.HasKey(GameplayDebugger::kResetTimeScaleKey));
    debugger->SetSkipLevelIntro(false);  // unchanged (absent reads as false): still nothing written
    EXPECT_FALSE(store.HasKey(GameplayDebugger::kSkipLevelIntroKey));
}

// The jumps by build index: "last level" from index 1 or 2 loads index 2 and never says it loaded
// directly; "next level" from the last scene of the list (without a flow) loads that scene again
// and says so; "next level" inside a level only sends its flow to "Exit" and loads nothing itself.
TEST_F(DebugWindow, TheJumpsByBuildIndexAtTheEdgesOfTheList) {
    LoadTables();
    if (HasFatalFailure()) return;
    const auto list = GameplayDebugger::BuildList();
    ASSERT_GE(list.size(), 3u);
    const auto isActive = [](const std::string& name) { return engine::SceneManager::GetActiveScene().name() == name; };
    const std::string direct = "[Game Debugger] Directly load scene";
    auto saidDirect = [&](const engine::LogCapture& log) {
        for (const auto& t : log.Texts(engine::LogType::Info))
            if (t.find(direct) != std::string::npos) return true;
        return false;
    };

    for (const char* from : {"_OpeningScene", "L000GameStart"}) {
        engine::SceneManager::LoadSceneNow(from);
        engine::Scene before = engine::SceneManager::GetActiveScene();
        engine::LogCapture log;
        debugger->LastLevel();
        ASSERT_TRUE(e.stepUntil([&] {
            engine::Scene now = engine::SceneManager::GetActiveScene();
            return now.name() == list[2] && !(now == before);
        }, 120)) << from;
        e.step(3);
        EXPECT_FALSE(saidDirect(log)) << from;
    }

    // The last scene of the list, its level flow taken away: "next level" loads it again.
    engine::SceneManager::LoadSceneNow(list.back());
    for (auto* flow : engine::FindObjectsOfType<Codes::FlowMachine::BaseStateMainFlow>()) engine::Destroy(flow->gameObject());
    e.step();
    ASSERT_EQ(engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>(), nullptr);
    {
        engine::LogCapture log;
        debugger->NextLevel();
        const std::string expected = direct + " " + std::to_string(list.size() - 1) + ".";
        ASSERT_TRUE(e.stepUntil([&] { return log.Contains(engine::LogType::Info, expected); }, 120)) << expected;
        EXPECT_TRUE(isActive(list.back()));
    }

    // Inside a level: the flow goes to "Exit", nothing is loaded directly.
    engine::SceneManager::LoadSceneNow("TestWiringLevel");
    debugger->ResetLevel();  // loads it again and brings it to "Interaction"
    Codes::FlowMachine::BaseStateMainFlow* flow = nullptr;
    ASSERT_TRUE(e.stepUntil([&] {
        flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
        return flow && flow->IsInState("Interaction");
    }, 120));
    {
        engine::LogCapture log;
        debugger->NextLevel();
        EXPECT_TRUE(log.Contains(engine::LogType::Info, "[Game Debugger] Transit to Exit State."));
        EXPECT_TRUE(flow->IsInState("Exit"));
        e.step(10);
        EXPECT_FALSE(saidDirect(log));
    }
    UnloadTables();
}
