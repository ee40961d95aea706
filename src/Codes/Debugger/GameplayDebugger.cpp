// The gameplay debugger's model: its lifecycle, the log it captures, its widgets' actions and the level jumps.
#include "Codes/Debugger/GameplayDebugger.h"
#include "Codes/Modules/GameManager.h"

#include <malloc.h>

#include <algorithm>

#include "Codes/Debugger/GameplayDebuggerInternal.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/GameInit.h"
#include "Codes/Debugger/SimplifiedGameplayDebugger.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/EngineTasks.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace Codes::Debugger {

using MorvLib::Core::Base::Utils::PlayerPrefsUtility;
using MorvLib::Core::Logger::D;

namespace {

// Pads to two digits: 7 becomes "07", 12 stays "12".
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string LocalTimeText() {
    engine::DateTime now = engine::Clock::Current()->LocalNow();
    return TwoDigits(now.Hour()) + ":" + TwoDigits(now.Minute()) + ":" + TwoDigits(now.Second());
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------

void GameplayDebugger::Start() {
    // With debugging off, neither the sink nor the panel is added, and OnDestroy then finds
    // nothing to remove.
    if (!allowDebugging) return;
    // The sink holds this reference and tests it on each line, so a line that arrives once the
    // component is gone is dropped.
    engine::Ref<GameplayDebugger> self(*this);
    sinkId_ = engine::Log::AddSink([self](const engine::LogLine& line) {
        if (!self) return;
        LogMessageType type = LogMessageType::Log;
        switch (line.type) {
            case engine::LogType::Info: type = LogMessageType::Log; break;
            case engine::LogType::Warning: type = LogMessageType::Warning; break;
            case engine::LogType::Error: type = LogMessageType::Error; break;
            case engine::LogType::Exception: type = LogMessageType::Exception; break;
        }
        // The engine's lines come without a stack trace.
        self->HandleLogMessage(line.text, std::string(), type);
    });
    sinkAdded_ = true;
    // This callback captures the bare pointer, so the panel must be removed when the component
    // goes; OnDestroy does that. An id of 0 means no panel.
    panelId_ = engine::DebugSurface::Add(
        engine::DebugSurface::Panel::Bind(this, [this](std::vector<engine::DebugSurfaceItem>& items) { Draw(items); }));
}

void GameplayDebugger::OnDestroy() {
    if (sinkAdded_) engine::Log::RemoveSink(sinkId_);
    sinkAdded_ = false;
    if (panelId_) engine::DebugSurface::Remove(panelId_);
    panelId_ = 0;
}

void GameplayDebugger::Update() {
    if (!allowDebugging) return;
    CountFrame();
    ReadPointer();
}

// Averages over at least one second: 61 frames in 1.02 s give 59.8, stored as 59. Between updates
// fps keeps its last value.
void GameplayDebugger::CountFrame() {
    frameCount += 1;
    const float now = engine::Time::realtimeSinceStartup();
    const float elapsed = now - lastFpsTime;
    if (elapsed >= 1.0f) {
        fps = static_cast<int>(static_cast<float>(frameCount) / elapsed);
        frameCount = 0;
        lastFpsTime = now;
    }
}

// ---- log capture ------------------------------------------------------------------------

void GameplayDebugger::HandleLogMessage(const std::string& message, const std::string& stackTrace,
                                        LogMessageType logType) {
    // A line logged while another is being stored would come back in here through the sink;
    // capturing_ drops it and so stops the recursion.
    if (!allowDebugging || capturing_) return;
    capturing_ = true;
    LogData data{LocalTimeText(), "", message, stackTrace};
    switch (logType) {
        case LogMessageType::Error: data.type = "Err"; ++errorLogCount; break;
        case LogMessageType::Assertion: data.type = "Fatal"; ++fatalLogCount; break;
        case LogMessageType::Warning: data.type = "Warning"; ++warningLogCount; break;
        case LogMessageType::Log: data.type = "Info"; ++infoLogCount; break;
        case LogMessageType::Exception: data.type = "Err"; ++errorLogCount; break;
        default: break;  // stored, never listed or counted
    }
    logs.push_back(std::move(data));
    // One line is added per call, so removing one is enough to stay within kMaxLogs. The counters
    // are not lowered: they count the lines since the last clear, including those dropped here.
    if (logs.size() > kMaxLogs) {
        // The oldest line goes; the selection keeps pointing at its line.
        logs.erase(logs.begin());
        // A selection of 5 becomes 4. A selection of 0 was the line just removed and becomes -1,
        // which means none.
        if (selectedLogIndex >= 0) --selectedLogIndex;
    }
    if (warningLogCount > 0) fpsColor = kYellow;
    // Tested after the warnings so that red wins over yellow. The colour stays until ClickClear
    // resets it with the counters.
    if (errorLogCount > 0) fpsColor = kRed;
    capturing_ = false;
}

// ---- widgets ----------------------------------------------------------------------------

void GameplayDebugger::ClickFps() {
    isExpanded = !isExpanded;
    // Only the size changes, so the window stays where it was dragged to.
    windowRect.width = isExpanded ? 600.0f : 100.0f;
    windowRect.height = isExpanded ? 360.0f : 60.0f;
}

void GameplayDebugger::ClickTab(DebugType tab) { debugType = tab; }

void GameplayDebugger::ClickClear() {
    logs.clear();
    infoLogCount = warningLogCount = errorLogCount = fatalLogCount = 0;
    // The old index would point into an empty list.
    selectedLogIndex = -1;
    fpsColor = kWhite;
}

// The type has to be one of the strings HandleLogMessage stores in data.type; other text changes
// nothing.
void GameplayDebugger::ToggleFilter(const std::string& type) {
    if (type == "Info") showInfoLogs = !showInfoLogs;
    else if (type == "Warning") showWarningLogs = !showWarningLogs;
    else if (type == "Err") showErrorLogs = !showErrorLogs;
    else if (type == "Fatal") showFatalLogs = !showFatalLogs;
}

// The index counts positions in logs, not in the filtered list. One that is out of range leaves
// the selection as it was.
void GameplayDebugger::ClickRow(int index) {
    if (index >= 0 && index < static_cast<int>(logs.size())) selectedLogIndex = index;
}

void GameplayDebugger::DragBy(engine::Vector2 delta) {
    windowRect.x += delta.x;
    windowRect.y += delta.y;
}

void GameplayDebugger::UnloadUnusedResources() {
    const int dropped = engine::Resources::UnloadUnusedAssets();
    D::Info(engine::Format("Unload unused resources: {0} cached assets released, {1} in use", dropped, ResidentMbText()));
}

// C++ has no collector: the closest the runtime offers is handing the heap's free memory back to
// the system.
void GameplayDebugger::CollectGarbage() {
    // Taken before the trim, so the message can show both figures.
    const std::string before = ResidentMbText();
    // Live allocations are not touched; 0 asks for no spare memory to be kept at the top of the
    // heap.
    malloc_trim(0);
    D::Info("Use GC garbage collection: the heap's free memory went back to the system, " + before + " -> " +
            ResidentMbText() + " in use");
}

void GameplayDebugger::ToggleFullScreen() {
    engine::Resolution r = engine::Screen::currentResolution();
    engine::Screen::SetResolution(r.width, r.height, !engine::Screen::fullScreen());
}

void GameplayDebugger::ExitApplication() { engine::Application::Quit(0); }

// ---- the gameplay tool ------------------------------------------------------------------

std::vector<std::string> GameplayDebugger::BuildList() { return Modules::Loader::AssetsLoader::SceneBuildList(); }

namespace {
// Finds the active scene by name, as its position in the build list, or -1 when the list does not
// hold it.
int ActiveBuildIndex(const std::vector<std::string>& list) {
    const std::string& name = engine::SceneManager::GetActiveScene().name();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
// With 14 scenes, 1 becomes 2 and 14 becomes 13. A list without levels has no valid answer: with 2
// scenes, 1 becomes 2 and 3 becomes 1, and LoadBuildIndex refuses both.
int ClampToLevels(int target, int count) {
    if (target < 2) return 2;
    if (target > count - 1) return count - 1;
    return target;
}
}  // namespace

// From the first level the target 1 is clamped to 2, so that level is loaded again. A scene
// outside the list gives -2 and also leads to 2.
void GameplayDebugger::LastLevel() {
    auto list = BuildList();
    LoadBuildIndex(ClampToLevels(ActiveBuildIndex(list) - 1, static_cast<int>(list.size())), false);
}

void GameplayDebugger::NextLevel() {
    auto list = BuildList();
    const int index = ActiveBuildIndex(list);
    // A level with a main flow is sent to its Exit state, and no scene is loaded from here. The
    // direct load below serves scenes without such a flow; from the last level it loads that level
    // again.
    if (auto* flow = engine::FindObjectOfType<FlowMachine::BaseStateMainFlow>()) {
        flow->TriggerState(FlowMachine::StateMachineDefaultDefines::Exit);
        D::Log("[Game Debugger] Transit to Exit State.");
        return;
    }
    const int target = ClampToLevels(index + 1, static_cast<int>(list.size()));
    LoadBuildIndex(target, true);
}

// Goes by name and skips the index check, so it also reloads a scene that is outside the level
// range or the build list. The -1 suppresses the direct-load message.
void GameplayDebugger::ResetLevel() { LoadScene(engine::SceneManager::GetActiveScene().name(), -1); }

void GameplayDebugger::LoadBuildIndex(int index, bool logDirectLoad) {
    auto list = BuildList();
    // Still needed after ClampToLevels, whose result can fall outside a list that holds no levels.
    if (index < 2 || index >= static_cast<int>(list.size())) {
        D::Warning(engine::Format("[Game Debugger] The build list holds no level at index {0}; nothing is loaded", index));
        return;
    }
    LoadScene(list[static_cast<size_t>(index)], logDirectLoad ? index : -1);
}

void GameplayDebugger::LoadScene(const std::string& name, int loggedIndex) {
    if (GameInit::IsStartingUp()) {
        D::Log("[Game Debugger] The start-up is still running; \"" + name + "\" is not loaded");
        return;
    }
    if (name.empty() || !engine::SceneRegistry::Has(name)) {
        D::Warning("[Game Debugger] The build holds no scene named \"" + name + "\"; nothing is loaded");
        return;
    }
    // Comes after the checks, so a refused load leaves the current level untouched.
    if (auto* manager = Modules::GameManager::InstanceOrNull()) manager->LeaveCurrentLevel();
    // The task is not awaited: LoadScene returns while the scene is still loading.
    LoadAndEnter(engine::Ref<GameplayDebugger>(*this), name, loggedIndex).Forget();
}

// The name is taken by value because the coroutine outlives its caller: the list that
// LoadBuildIndex takes it from is gone before the load ends. For the same reason the component
// comes as a reference that can be tested.
engine::Task<> GameplayDebugger::LoadAndEnter(engine::Ref<GameplayDebugger> self, std::string name, int loggedIndex) {
    co_await engine::LoadSceneTask(name, engine::LoadSceneMode::Single);
    engine::Scene loaded = engine::SceneManager::GetSceneByName(name);
    // Has to precede AfterLoad, which works on whichever scene is active.
    if (loaded.IsValid()) engine::SceneManager::SetActiveScene(loaded);
    // The component may have been destroyed during the wait, and AfterLoad needs it to attach its
    // timer.
    if (!self) co_return;
    self->AfterLoad();
    if (loggedIndex >= 0) D::Log(engine::Format("[Game Debugger] Directly load scene {0}.", loggedIndex));
}

void GameplayDebugger::AfterLoad() {
    // Switches on every root object, including those that were inactive.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) root->SetActive(true);
    // The flow is looked up when the 0.02 s timer fires, not now, so objects activated above have
    // that time to get ready. Without a flow nothing happens.
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, 0.02f, [] {
        if (auto* flow = engine::FindObjectOfType<FlowMachine::BaseStateMainFlow>())
            FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
    });
}

void GameplayDebugger::SetSkipLevelIntro(bool on) {
    // Writes only on a change, so a widget may call this repeatedly with the same value.
    if (StoredSwitch(kSkipLevelIntroKey) != on) PlayerPrefsUtility::SetBool(kSkipLevelIntroKey, on);
}

void GameplayDebugger::SetResetTimeScale(bool on) {
    if (StoredSwitch(kResetTimeScaleKey) != on) PlayerPrefsUtility::SetBool(kResetTimeScaleKey, on);
}

void GameplayDebugger::MoveTimeScaleBar(float value) {
    // Limits the scale to 1 to 19: 0.5 becomes 1 and 25 becomes 19, so the bar can speed time up
    // but not slow or stop it.
    value = std::clamp(value, 1.0f, 19.0f);
    timeScaleValue = value;
    engine::Time::SetTimeScale(timeScaleValue);
}

}  // namespace Codes::Debugger

// The debug tools a debug mode opens, installed into the settings when the program starts
// (before main). The game library asks the linker to keep this file in every program
// (src/CMakeLists.txt: --undefined=codes_debugger_slot_installed).
extern "C" {
// A namespace-scope const is internal to its file by default in C++; this declaration gives it the
// external name the linker option refers to.
extern const bool codes_debugger_slot_installed;
const bool codes_debugger_slot_installed = [] {
    using Codes::Modules::GameSettingManager;
    GameSettingManager::SetDebuggerOpener([](engine::GameObject& host, GameSettingManager::EDebugMode mode) {
        // Only Full opens the full tool; any other mode that arrives here gets the simplified one.
        if (mode == GameSettingManager::EDebugMode::Full) {
            host.AddComponent<Codes::Debugger::GameplayDebugger>();
        } else {
            host.AddComponent<Codes::Debugger::SimplifiedGameplayDebugger>();
        }
    });
    return true;
}();
}
