#pragma once
// GameplayDebugger: the full developer window that the debug mode Full adds to the start-up
// object, titled "DEBUGGER": the frame rate, a console of every line of the engine's log, device
// and application information and the gameplay tool ("GM Tool": scene jumps, two stored debug
// switches, the time scale and the level's current state).
//
// The window is a model: its state is the fields below and every widget is an operation named
// after it (ClickFps, ClickTab, ClickClear, ToggleFilter, ClickRow, DragBy, ...). Layout() lays the
// widgets out in screen pixels from the window's rectangle; the component draws that layout on the
// engine's debug surface (window and screenshots) and turns left clicks on it into the same
// operations, and a drag of the top 20 pixels into DragBy. Dump() is the window as text.
//
// Collapsed it is 100 x 60 with only the "FPS:" button; that button expands it to 600 x 360 at
// the same place, and back. The console keeps at most kMaxLogs lines (the oldest go first); Clear
// empties it, resets the counts, the selection and the FPS colour, not the filters.
//
// The gameplay tool steps through the build list (BuildList(): the two start-up scenes, then the
// levels of the level table that the build holds, in table order): "last level" loads the
// previous one (never below index 2), "next level" sends a level flow to "Exit" (its own way
// out) or, in a scene without one, loads the next index (at most the last); "reset level" loads
// the active scene again. After each load the roots are switched on and, 0.02 s of game time
// later, the level flow gets "Introduction" through LevelFlowBase::TriggerIntroductionAfterLoad.
// The two switches are written to the settings store when they change (not on every pass), and
// the time-scale bar (1..19) sets the time scale when it is clicked or moved (not on every pass,
// so a pause still stops the game; a click on the bar's current value applies it again).
//
// The three scroll views (the console's list and detail box, the System tab) are scrolled by
// logListScroll, logDetailScroll and systemInfoScroll: when their content is taller than the view
// a scroll bar at their right edge shows the thumb; a click or a drag on it scrolls the view
// (ScrollTo, clamped to the content). New lines do not move the list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/frame/DebugSurface.h"
#include "engine/scene/Component.h"

namespace Codes::Debugger {

// The window's scroll views.
enum class ScrollView { LogList = 0, LogDetail = 1, SystemInfo = 2 };

enum class DebugType { Console = 0, Memory = 1, System = 2, Screen = 3, Quality = 4, Environment = 5, GamePlay = 6 };

// The five kinds of message the console tells apart. The engine's log has no assertion
// severity of its own; HandleLogMessage takes one from any caller.
enum class LogMessageType { Error = 0, Assertion = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogData {
    std::string time;  // "HH:mm:ss"
    std::string type;  // "Info", "Warning", "Err", "Fatal"; empty for an unknown kind
    std::string message;
    std::string stackTrace;
};

class GameplayDebugger : public engine::Component {
public:
    ENGINE_TYPE_NAME(GameplayDebugger)

    static constexpr size_t kMaxLogs = 5000;
    static constexpr const char* kSkipLevelIntroKey = "SKIP_LEVEL_INTRO_KEY";
    static constexpr const char* kResetTimeScaleKey = "RESET_TIME_SCALE_KEY";
    static inline const engine::Color kWhite{1, 1, 1, 1};
    static inline const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
    static inline const engine::Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    static inline const engine::Color kRed{1, 0, 0, 1};
    static inline const engine::Color kGreen{0, 1, 0, 1};

    bool allowDebugging = true;
    DebugType debugType = DebugType::Console;
    std::vector<LogData> logs;
    int selectedLogIndex = -1;
    int infoLogCount = 0;
    int warningLogCount = 0;
    int errorLogCount = 0;
    int fatalLogCount = 0;
    bool showInfoLogs = true;
    bool showWarningLogs = true;
    bool showErrorLogs = true;
    bool showFatalLogs = true;
    engine::Vector2 logListScroll;
    engine::Vector2 logDetailScroll;
    engine::Vector2 systemInfoScroll;
    bool isExpanded = false;
    engine::Rect windowRect{0, 0, 100, 60};
    int fps = 0;
    engine::Color fpsColor = kWhite;
    int frameCount = 0;
    float lastFpsTime = 0.0f;
    float timeScaleValue = 1.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void HandleLogMessage(const std::string& message, const std::string& stackTrace, LogMessageType logType);

    // ---- the widgets ----
    void ClickFps();
    void ClickTab(DebugType tab);
    void ClickClear();
    // "Info", "Warning", "Err" or "Fatal".
    void ToggleFilter(const std::string& type);
    void ClickRow(int index);
    void DragBy(engine::Vector2 delta);
    // Memory
    void UnloadUnusedResources();
    void CollectGarbage();
    // Screen
    void ToggleFullScreen();
    // Environment
    void ExitApplication();
    // GM Tool
    void LastLevel();
    void NextLevel();
    void ResetLevel();
    void SetSkipLevelIntro(bool on);
    void SetResetTimeScale(bool on);
    // The bar's value, clamped to 1..19, applied to the time scale when it changes.
    void MoveTimeScaleBar(float value);

    // Scrolls a view to `y` pixels from its top, clamped to 0 .. MaxScroll(view).
    void ScrollTo(ScrollView view, float y);
    // How far a view scrolls: its content's height minus the view's, at least 0.
    float MaxScroll(ScrollView view) const;

    // The build list the gameplay tool steps through.
    static std::vector<std::string> BuildList();

    // One widget as laid out this frame, in screen pixels (top-left origin).
    struct Widget {
        enum class Kind { Frame, Box, Label, Button, Toggle };
        Kind kind = Kind::Label;
        engine::Rect rect;
        std::string text;
        engine::Color color = kWhite;
        bool on = false;      // a toggle's state
        int action = -1;      // what a click does (internal), -1 for none
        int argument = 0;
    };
    std::vector<Widget> Layout() const;
    // The window as text: one line a widget, in layout order (toggles as "[x] " or "[ ] ").
    std::string Dump() const;
    // A click at a screen point (top-left origin): the widget under it acts. True when one did.
    bool ClickAt(engine::Vector2 point);

private:
    void CountFrame();
    void Draw(std::vector<engine::DebugSurfaceItem>& items);
    void ReadPointer();
    void RunAction(int action, int argument);
    void LoadBuildIndex(int index, bool logDirectLoad);
    // A scroll view's frame and its content's height, this frame.
    engine::Rect ScrollViewRect(ScrollView view) const;
    float ScrollContentHeight(ScrollView view) const;
    engine::Vector2& ScrollOf(ScrollView view);
    // Scrolls a view from a pointer at screen height `y` on its scroll bar.
    void ScrollFromBar(ScrollView view, float y);
    bool ScrollViewShown(ScrollView view) const;
    // The detail box's text: the selected line's message, "\r\n\r\n", its stack trace.
    std::string DetailText() const;
    void LoadScene(const std::string& name, int loggedIndex);
    static engine::Task<> LoadAndEnter(engine::Ref<GameplayDebugger> self, std::string name, int loggedIndex);
    void AfterLoad();
    std::string CurrentStateText() const;

    int sinkId_ = 0;
    bool sinkAdded_ = false;
    int panelId_ = 0;
    bool capturing_ = false;  // inside HandleLogMessage (a line logged meanwhile is not captured)
    bool pointerWasDown_ = false;
    bool dragging_ = false;
    int scrollDrag_ = -1;
    float clickY_ = 0.0f;  // the screen height of the click being handled  // the view whose scroll bar is being dragged, -1 for none
    engine::Vector2 lastPointer_;
};

}  // namespace Codes::Debugger
