// The gameplay debugger's window: its scroll views, layout, hit tests, pointer and drawing.
#include "Codes/Debugger/GameplayDebugger.h"

#include <algorithm>
#include <cmath>

#include "Codes/Debugger/GameplayDebuggerInternal.h"
#include "Codes/Global/BuildInfo.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/core/Format.h"
#include "engine/input/InputDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"

namespace Codes::Debugger {

namespace {

// What a click does.
enum Action {
    // The value travels as a plain int in Widget::action and comes back to RunAction, which needs
    // a case for each entry. Counting starts at 0, so the test action >= 0 means clickable and -1
    // marks a passive widget.
    kFps, kTab, kClear, kFilter, kRow, kUnload, kGc, kFullScreen, kExit,
    kLastLevel, kNextLevel, kResetLevel, kSkipIntro, kResetScale, kTimeScaleBar, kScrollBar
};

constexpr float kTitle = 20.0f;
constexpr float kRowHeight = 18.0f;
// These heights fix how many rows RowsThatFit grants: (165 - 2) / 18 gives 9 rows in the list, and
// (100 - 2) / 18 gives 5 in the detail box.
constexpr float kListHeight = 165.0f;
constexpr float kDetailHeight = 100.0f;
constexpr float kScrollBarWidth = 10.0f;
// Where the tab's body starts below the window's top, and the console's two views.
constexpr float kBodyTop = kTitle + 2 + 36;
// With the 20-pixel title the body starts at 58, the list at 86 and the detail box at 86 + 165 + 4
// = 255. Layout reaches the same offsets by advancing its own y, while ScrollViewRect reads these
// constants, so a change to a button row or gap has to be made in both or the scroll bars leave
// their boxes.
constexpr float kListTop = kBodyTop + 28;
constexpr float kDetailTop = kListTop + kListHeight + 4;
// One row below the body's top, because the System tab first prints a heading of kRowHeight.
constexpr float kSystemTop = kBodyTop + kRowHeight;
// The index is a filter toggle's argument and also orders the counts and shown arrays in Layout.
// The strings have to equal LogData::type, since RunAction passes them to ToggleFilter.
constexpr const char* kFilterNames[4] = {"Info", "Warning", "Err", "Fatal"};
// Ordered by the values of DebugType: Layout compares the index with debugType, and RunAction
// casts it back to the enum.
constexpr const char* kTabNames[7] = {"Console", "Memory", "System", "Screen", "Quality", "Environment", "GM Tool"};

// A text's lines, split at "\r\n", "\n" or "\r" (an empty line stays a line).
std::vector<std::string> SplitLines(const std::string& text) {
    // Starts with one empty line, so an empty text gives one line and a trailing break adds an
    // empty one: "a\r\nb\n" becomes "a", "b" and "".
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // Steps over the '\n' of a "\r\n" pair, which would otherwise count as a second break
            // and double the line count that MaxScroll uses.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// Whole rows that fit a view of that height (below a margin of 2 pixels).
int RowsThatFit(float height) { return std::max(1, static_cast<int>((height - 2) / kRowHeight)); }

engine::Color TypeColor(const std::string& type) {
    // Both error kinds share red. Info falls through to white, as does the empty type of an
    // unknown kind.
    if (type == "Fatal" || type == "Err") return GameplayDebugger::kRed;
    if (type == "Warning") return GameplayDebugger::kYellow;
    return GameplayDebugger::kWhite;
}

// The first `count` characters of a UTF-8 text (whole characters only).
std::string Utf8Prefix(const std::string& text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; i < text.size() && n < count; ++n) {
        // Takes the lead byte, then the continuation bytes (10xxxxxx) that follow it, so the cut
        // never lands inside a multi-byte character. A text shorter than count comes back whole.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

size_t Utf8Length(const std::string& text) {
    size_t n = 0;
    // Counts the bytes that are not continuation bytes, which is one for each character: "é" is
    // two bytes and adds 1.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// What a line shows on the window: its colour tags left out (the row has its type's colour), cut
// to about what fits the width.
std::string Shown(const std::string& text, float width) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // compare clamps its length at the end of the text, so a tag test near the end is
        // harmless. An opening tag with no '>' after it is kept as ordinary text.
        if (text.compare(i, 7, "<color=") == 0 || text.compare(i, 8, "</color>") == 0) {
            size_t end = text.find('>', i);
            if (end != std::string::npos) {
                // Moves to the '>' itself; the loop's ++i then steps past it.
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    // Takes about 6.8 pixels a character, with a floor of 4 so that fits - 1 stays positive. A
    // console row 574 pixels wide fits 84 characters; a longer one keeps 83 and the ellipsis takes
    // the last place.
    const size_t fits = static_cast<size_t>(std::max(4.0f, width / 6.8f));
    if (Utf8Length(out) > fits) out = Utf8Prefix(out, fits - 1) + "…";
    return out;
}

}  // namespace
// ---- scroll views -----------------------------------------------------------------------

engine::Vector2& GameplayDebugger::ScrollOf(ScrollView view) {
    // Returns a reference to the public field itself, so ScrollTo writes through it. SystemInfo
    // leaves the switch by break, which gives every path a return value.
    switch (view) {
        case ScrollView::LogList: return logListScroll;
        case ScrollView::LogDetail: return logDetailScroll;
        case ScrollView::SystemInfo: break;
    }
    return systemInfoScroll;
}

// The one source of a view's frame for MaxScroll, the scroll bars and the pointer tests. It
// follows windowRect, so the views move with a dragged window.
engine::Rect GameplayDebugger::ScrollViewRect(ScrollView view) const {
    const float left = windowRect.x + 6, width = windowRect.width - 12;
    switch (view) {
        case ScrollView::LogList: return {left, windowRect.y + kListTop, width, kListHeight};
        case ScrollView::LogDetail: return {left, windowRect.y + kDetailTop, width, kDetailHeight};
        case ScrollView::SystemInfo: break;
    }
    // Without a fixed height: down to the window's bottom edge.
    return {left, windowRect.y + kSystemTop, width, std::max(kRowHeight + 4, windowRect.height - kSystemTop - 4)};
}

// Needed by ReadPointer, because ScrollViewRect and MaxScroll answer for a view even while its tab
// is closed. Without this test a press could grab a scroll bar that is not on screen.
bool GameplayDebugger::ScrollViewShown(ScrollView view) const {
    if (!allowDebugging || !isExpanded) return false;
    return view == ScrollView::SystemInfo ? debugType == DebugType::System : debugType == DebugType::Console;
}

std::string GameplayDebugger::DetailText() const {
    // The selection is an index into logs, with -1 for none. Checking both ends returns an empty
    // text for an index that no longer exists.
    if (selectedLogIndex < 0 || selectedLogIndex >= static_cast<int>(logs.size())) return {};
    const LogData& sel = logs[static_cast<size_t>(selectedLogIndex)];
    return sel.message + "\r\n\r\n" + sel.stackTrace;
}

float GameplayDebugger::MaxScroll(ScrollView view) const {
    int lines = 0;
    switch (view) {
        case ScrollView::LogList:
            // Counts the lines that pass the filters, with the same test as the row loop in
            // Layout. The two have to agree, or the scroll range would not match the rows shown. A
            // line with an empty type passes no filter, so it is neither counted nor drawn.
            for (const LogData& log : logs)
                lines += (log.type == "Fatal" && showFatalLogs) || (log.type == "Err" && showErrorLogs) ||
                         (log.type == "Info" && showInfoLogs) || (log.type == "Warning" && showWarningLogs);
            break;
        case ScrollView::LogDetail:
            // Without a selection lines stays 0 and the box does not scroll.
            if (selectedLogIndex >= 0 && selectedLogIndex < static_cast<int>(logs.size()))
                lines = static_cast<int>(SplitLines(DetailText()).size());
            break;
        case ScrollView::SystemInfo: lines = kSystemInfoLineCount; break;
    }
    // The range is in whole rows: 12 passing lines in the list's 9-row view leave 3 hidden, so the
    // result is 3 * 18 = 54 pixels. When everything fits it is 0, which also hides the scroll bar.
    const int fit = RowsThatFit(ScrollViewRect(view).height);
    return static_cast<float>(std::max(0, lines - fit)) * kRowHeight;
}

void GameplayDebugger::ScrollTo(ScrollView view, float y) {
    // MaxScroll is never negative, so the clamp's bounds are in order. With content that fits, any
    // y becomes 0.
    ScrollOf(view).y = std::clamp(y, 0.0f, MaxScroll(view));
}

void GameplayDebugger::ScrollFromBar(ScrollView view, float y) {
    const engine::Rect r = ScrollViewRect(view);
    // The pointer's place along the bar as 0 to 1. The clamp lets a drag run past either end and
    // hold the view at its top or bottom.
    const float fraction = std::clamp((y - r.y) / r.height, 0.0f, 1.0f);
    // Whole rows: the nearest to where the bar was touched.
    ScrollTo(view, std::round(fraction * MaxScroll(view) / kRowHeight) * kRowHeight);
}

std::string GameplayDebugger::CurrentStateText() const {
    auto* owner = engine::FindObjectOfType<MorvLib::FStateMachine::FiniteStateMachineOwner>();
    // An empty result makes Layout leave the state line out; "None" means a graph exists but
    // reports no current state.
    if (!owner || !owner->graph()) return {};
    auto name = owner->graph()->currentStateName();
    return name ? *name : std::string("None");
}

// ---- layout -----------------------------------------------------------------------------

std::vector<GameplayDebugger::Widget> GameplayDebugger::Layout() const {
    // The order of the list matters: Draw emits in this order, so later widgets lie over earlier
    // ones, and ClickAt searches it backwards to find the topmost first.
    std::vector<Widget> out;
    // An empty list also means that Dump is empty and that ClickAt finds nothing to act on.
    if (!allowDebugging) return out;
    using K = Widget::Kind;
    const float x0 = windowRect.x, y0 = windowRect.y;
    auto add = [&out](K kind, engine::Rect rect, std::string text, engine::Color color, int action = -1, int arg = 0,
                      bool on = false) {
        Widget w;
        w.kind = kind;
        w.rect = rect;
        w.text = std::move(text);
        w.color = color;
        w.action = action;
        w.argument = arg;
        w.on = on;
        out.push_back(std::move(w));
    };
    // A view's scroll bar and thumb, when its content is taller than the view.
    auto addScrollBar = [&](ScrollView v) {
        const float max = MaxScroll(v);
        // Besides hiding a bar that has nothing to scroll, this keeps max from being the zero
        // divisor in the thumb's position.
        if (max <= 0) return;
        const engine::Rect view = ScrollViewRect(v);
        const engine::Rect bar{view.x + view.width - kScrollBarWidth, view.y, kScrollBarWidth, view.height};
        add(K::Box, bar, "", kGrey, kScrollBar, static_cast<int>(v));
        const float content = max + view.height;
        // The thumb's share of the bar equals the view's share of the content. With max 54 the
        // list's content is 165 + 54 = 219, so the thumb is 165 * 165 / 219, about 124 pixels; the
        // floor of 8 keeps it visible for very long logs.
        const float thumb = std::max(8.0f, view.height * view.height / content);
        // Maps the scroll range onto the space the thumb leaves free, so at max it touches the
        // bar's bottom. The cast is there because ScrollOf is not const; the value is only read.
        const float at = (view.height - thumb) * (std::min(max, const_cast<GameplayDebugger*>(this)->ScrollOf(v).y) / max);
        // Has no action, so a click on the thumb falls through to the bar beneath it.
        add(K::Box, {bar.x, bar.y + at, bar.width, thumb}, "", kWhite);
    };
    add(K::Frame, windowRect, "DEBUGGER", kWhite);
    const std::string fpsText = "FPS:" + std::to_string(fps);
    // Collapsed, the tab's content is never built, so the values it would read, such as the system
    // information, are not fetched.
    if (!isExpanded) {
        add(K::Button, {x0 + 10, y0 + kTitle + 4, 80, 30}, fpsText, fpsColor, kFps);
        return out;
    }
    // The tab row: the FPS button, then the seven tabs.
    float x = x0 + 6, y = y0 + kTitle + 2;
    add(K::Button, {x, y, 64, 30}, fpsText, fpsColor, kFps);
    x += 68;
    for (int i = 0; i < 7; ++i) {
        // Index 5, "Environment", is the longest name and gets a wider button. The row ends 592
        // pixels from the window's left edge, inside the expanded width of 600.
        const float w = i == 5 ? 86.0f : 70.0f;
        add(K::Button, {x, y, w, 30}, kTabNames[i], static_cast<int>(debugType) == i ? kWhite : kGrey, kTab, i);
        x += w + 2;
    }
    y += 36;
    const float left = x0 + 6, width = windowRect.width - 12;
    // line and button capture y by reference and move it down by their own height, so the order of
    // the calls is the order on screen.
    auto line = [&](const std::string& text, engine::Color color = kWhite) {
        add(K::Label, {left + 4, y, width - 8, kRowHeight}, text, color);
        y += kRowHeight;
    };
    auto button = [&](const std::string& text, int action) {
        add(K::Button, {left, y, 220, 24}, text, kWhite, action);
        y += 28;
    };
    switch (debugType) {
        case DebugType::Console: {
            add(K::Button, {left, y, 60, 24}, "Clear", kWhite, kClear);
            // Both arrays follow kFilterNames, so index i means the same kind in the label, the
            // state and the click's argument.
            const int counts[4] = {infoLogCount, warningLogCount, errorLogCount, fatalLogCount};
            const bool shown[4] = {showInfoLogs, showWarningLogs, showErrorLogs, showFatalLogs};
            float fx = left + 66;
            for (int i = 0; i < 4; ++i) {
                add(K::Toggle, {fx, y, 110, 24}, std::string(kFilterNames[i]) + " [" + std::to_string(counts[i]) + "]",
                    shown[i] ? kWhite : kGrey, kFilter, i, shown[i]);
                fx += 114;
            }
            y += 28;
            add(K::Box, {left, y, width, kListHeight}, "", kWhite);
            // The rows that fit the list's view, from its scroll position.
            const int first = std::max(0, static_cast<int>(std::min(logListScroll.y, MaxScroll(ScrollView::LogList)) / kRowHeight));
            const int visible = RowsThatFit(kListHeight);
            int shownRow = 0;
            for (int i = 0; i < static_cast<int>(logs.size()); ++i) {
                const LogData& log = logs[static_cast<size_t>(i)];
                const bool pass = (log.type == "Fatal" && showFatalLogs) || (log.type == "Err" && showErrorLogs) ||
                                  (log.type == "Info" && showInfoLogs) || (log.type == "Warning" && showWarningLogs);
                if (!pass) continue;
                // row numbers the passing lines alone, while i stays the index into logs. The
                // widget carries i, so a click selects the right line and the selection holds when
                // filters change.
                const int row = shownRow++;
                if (row < first || row >= first + visible) continue;
                const float ry = y + 2 + static_cast<float>(row - first) * kRowHeight;
                // The row stops short of the right edge by the scroll bar's width, so rows and bar
                // do not compete for a click.
                add(K::Toggle, {left + 2, ry, width - 4 - kScrollBarWidth, kRowHeight},
                    "[" + log.type + "] [" + log.time + "] " + log.message, TypeColor(log.type), kRow, i,
                    i == selectedLogIndex);
            }
            addScrollBar(ScrollView::LogList);
            y += kListHeight + 4;
            add(K::Box, {left, y, width, kDetailHeight}, "", kWhite);
            // The selected line's message, two line breaks and its stack trace: every line of it,
            // from the box's scroll position.
            const auto lines = SplitLines(DetailText());
            // Limited against the present text, since selecting a shorter entry can leave an
            // offset beyond its last line.
            const int firstLine = std::max(0, static_cast<int>(std::min(logDetailScroll.y, MaxScroll(ScrollView::LogDetail)) / kRowHeight));
            const int fit = RowsThatFit(kDetailHeight);
            for (int i = firstLine; i < static_cast<int>(lines.size()) && i < firstLine + fit; ++i)
                add(K::Label, {left + 4, y + 2 + static_cast<float>(i - firstLine) * kRowHeight, width - 8 - kScrollBarWidth, kRowHeight},
                    lines[static_cast<size_t>(i)], kWhite);
            addScrollBar(ScrollView::LogDetail);
            break;
        }
        case DebugType::Memory:
            line("Memory Information");
            add(K::Box, {left, y, width, 24}, "", kWhite);
            // Read anew on each layout, so the figure follows the process while the tab is open.
            add(K::Label, {left + 4, y + 2, width - 8, kRowHeight}, "Memory in use：" + ResidentMbText(), kWhite);
            y += 28;
            button("Unload unused resources", kUnload);
            button("Use GC garbage collection", kGc);
            break;
        case DebugType::System: {
            line("System Information");
            // The frame comes from ScrollViewRect rather than y, as its height depends on the
            // window's. At 360 high it fits (280 - 2) / 18 = 15 rows, so the 13 lines need no
            // scroll bar.
            const engine::Rect view = ScrollViewRect(ScrollView::SystemInfo);
            add(K::Box, view, "", kWhite);
            const auto lines = SystemInfoLines();
            const int first = static_cast<int>(std::min(systemInfoScroll.y, MaxScroll(ScrollView::SystemInfo)) / kRowHeight);
            const int fit = RowsThatFit(view.height);
            for (int i = first; i < static_cast<int>(lines.size()) && i < first + fit; ++i)
                add(K::Label, {view.x + 4, view.y + 2 + static_cast<float>(i - first) * kRowHeight, view.width - 8 - kScrollBarWidth, kRowHeight},
                    lines[static_cast<size_t>(i)], kWhite);
            addScrollBar(ScrollView::SystemInfo);
            break;
        }
        case DebugType::Screen: {
            line("Screen Information");
            engine::Resolution r = engine::Screen::currentResolution();
            line("DPI：" + engine::ToText(engine::Screen::dpi()));
            line(engine::Format("Resolution：{0} x {1} @ {2}Hz", r.width, r.height, r.refreshRate));
            button("Full Screen", kFullScreen);
            break;
        }
        case DebugType::Quality:
            // The game draws at one quality: the renderer has no levels to choose from, so the tab
            // says so and offers no level buttons.
            line("Quality Information");
            line("Graphics Quality：one level (this renderer has no quality settings)");
            line("Renderer：SDL " + engine::RenderDevice::Get().backendName());
            break;
        case DebugType::Environment:
            line("Environment Information");
            line("Project Name：moments");
            // The engine is built with the game: both carry the build's version and commit.
            line("Project version：" + std::string(Global::BuildInfo::Version()) + " (" + Global::BuildInfo::Commit() + ", " +
                 engine::Application::buildConfigurationName() + ")");
            line("moments engine version：" + std::string(Global::BuildInfo::Version()) + " (" + Global::BuildInfo::Commit() + ")");
            line("Company version：moments");
            button("Exit Application", kExit);
            break;
        case DebugType::GamePlay: {
            button("last level", kLastLevel);
            button("next level", kNextLevel);
            button("reset level", kResetLevel);
            // Reads the store on each layout instead of keeping a copy, so the toggle shows a
            // change made elsewhere too.
            const bool skip = StoredSwitch(kSkipLevelIntroKey);
            const bool reset = StoredSwitch(kResetTimeScaleKey);
            add(K::Toggle, {left, y, 220, 22}, "Skip Level Intro", kWhite, kSkipIntro, 0, skip);
            y += 24;
            add(K::Toggle, {left, y, 220, 22}, "Reset Time Scale", kWhite, kResetScale, 0, reset);
            y += 24;
            // The bar: 19 steps; a click sets the value under the pointer.
            add(K::Box, {left, y, width, 16}, "", kGrey, kTimeScaleBar);
            const float step = width / 19.0f;
            // The marker covers the step of the present value: 1 sits at the left edge and 19
            // starts 18 steps in, filling the last one. It is passive, so a click on it reaches
            // the bar.
            add(K::Box, {left + (timeScaleValue - 1.0f) * step, y, step, 16}, "", kWhite);
            y += 20;
            line(" Timescale： " + engine::ToText(timeScaleValue));
            const std::string state = CurrentStateText();
            if (!state.empty()) line("Current State:" + state, kGreen);
            break;
        }
    }
    return out;
}

std::string GameplayDebugger::Dump() const {
    std::string out;
    for (const Widget& w : Layout()) {
        // Leaves out boxes, bars and thumbs, which have no text, and the blank lines of the detail
        // box.
        if (w.text.empty()) continue;
        if (w.kind == Widget::Kind::Toggle) out += w.on ? "[x] " : "[ ] ";
        else if (w.kind == Widget::Kind::Button) out += "<" + w.text + ">\n";
        // Frames, labels and toggles end here, a toggle after its mark. The text is not passed
        // through Shown, so colour tags and full lengths remain in the dump.
        if (w.kind != Widget::Kind::Button) out += w.text + "\n";
    }
    return out;
}

bool GameplayDebugger::ClickAt(engine::Vector2 point) {
    // Works on its own copy of the layout, so the action may change the window's state without
    // disturbing the search.
    const auto widgets = Layout();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        // Passive widgets are skipped rather than blocking, so the window's frame does not swallow
        // a click.
        if (it->action < 0 || !it->rect.Contains(point)) continue;
        int argument = it->argument;
        if (it->action == kTimeScaleBar) {
            // Turns the pointer's x into a step from 1. On a bar 588 pixels wide a step is about
            // 30.9, so 100 pixels in gives 1 + 3 = 4. A point on the far right edge could give 20,
            // which MoveTimeScaleBar is declared to clamp to 19.
            argument = 1 + static_cast<int>((point.x - it->rect.x) / (it->rect.width / 19.0f));
        }
        // Set before RunAction, whose kScrollBar case needs the pointer's height and has no
        // parameter for it.
        clickY_ = point.y;
        RunAction(it->action, argument);
        return true;
    }
    return false;
}

void GameplayDebugger::RunAction(int action, int argument) {
    switch (action) {
        case kFps: ClickFps(); break;
        case kTab: ClickTab(static_cast<DebugType>(argument)); break;
        case kClear: ClickClear(); break;
        case kFilter: ToggleFilter(kFilterNames[argument]); break;
        case kRow: ClickRow(argument); break;
        case kUnload: UnloadUnusedResources(); break;
        case kGc: CollectGarbage(); break;
        case kFullScreen: ToggleFullScreen(); break;
        case kExit: ExitApplication(); break;
        case kLastLevel: LastLevel(); break;
        case kNextLevel: NextLevel(); break;
        case kResetLevel: ResetLevel(); break;
        // Flips the stored value read at this moment, not the state carried by the widget.
        case kSkipIntro: SetSkipLevelIntro(!StoredSwitch(kSkipLevelIntroKey)); break;
        case kResetScale: SetResetTimeScale(!StoredSwitch(kResetTimeScaleKey)); break;
        case kTimeScaleBar: MoveTimeScaleBar(static_cast<float>(argument)); break;
        case kScrollBar: ScrollFromBar(static_cast<ScrollView>(argument), clickY_); break;
        default: break;
    }
}

void GameplayDebugger::ReadPointer() {
    auto& mouse = engine::Mouse::current();
    const bool down = mouse.leftButton().isPressed();
    engine::Vector2 p = mouse.position().ReadVector2();
    p.y = static_cast<float>(engine::Screen::height()) - p.y;  // the window's rows run from the top
    // Acts on the press alone, by comparing with the previous pass. Holding the button does not
    // repeat a click, and a press begun elsewhere does nothing when it slides onto the window.
    if (down && !pointerWasDown_) {
        const engine::Rect strip(windowRect.x, windowRect.y, windowRect.width, kTitle);
        scrollDrag_ = -1;
        for (int v = 0; v < 3; ++v) {
            const auto view = static_cast<ScrollView>(v);
            if (!ScrollViewShown(view) || MaxScroll(view) <= 0) continue;
            const engine::Rect r = ScrollViewRect(view);
            // Remembers the bar for the passes that follow. The first jump to the pointer comes
            // from ClickAt below, through the kScrollBar action.
            if (engine::Rect(r.x + r.width - kScrollBarWidth, r.y, kScrollBarWidth, r.height).Contains(p)) scrollDrag_ = v;
        }
        // A widget takes precedence, so the title strip starts a window drag only when nothing was
        // clicked.
        if (!ClickAt(p) && strip.Contains(p)) dragging_ = true;
        lastPointer_ = p;
    } else if (down && scrollDrag_ >= 0) {
        ScrollFromBar(static_cast<ScrollView>(scrollDrag_), p.y);
    } else if (down && dragging_) {
        DragBy(p - lastPointer_);
        // Keeps each delta to the movement since the last pass; measured from the press, the moves
        // would add up and the window would outrun the pointer.
        lastPointer_ = p;
    }
    if (!down) {
        dragging_ = false;
        scrollDrag_ = -1;
    }
    pointerWasDown_ = down;
}

// ---- drawing ----------------------------------------------------------------------------

void GameplayDebugger::Draw(std::vector<engine::DebugSurfaceItem>& items) {
    // Layout checks allowDebugging but not the object, so the hidden state of an inactive object
    // is handled here.
    if (!allowDebugging || !gameObject().activeInHierarchy()) return;
    for (const Widget& w : Layout()) {
        switch (w.kind) {
            case Widget::Kind::Frame:
                // Three layers in order: the translucent body, the title strip over it, then the
                // title text over the strip.
                items.push_back({w.rect, engine::Color(0.1f, 0.1f, 0.12f, 0.92f), "", 13.0f, false});
                items.push_back({{w.rect.x, w.rect.y, w.rect.width, kTitle}, engine::Color(0.22f, 0.22f, 0.28f, 1), "", 13.0f, false});
                items.push_back({{w.rect.x, w.rect.y, w.rect.width, kTitle}, kWhite, w.text, 12.0f, true});
                break;
            case Widget::Kind::Box:
                // A box with an action, such as a scroll bar or the time-scale bar, is mid grey. A
                // passive white one at most 16 pixels high is light, which picks the time-scale
                // marker out from its bar; the taller panels are dark.
                items.push_back({w.rect, w.action >= 0 ? engine::Color(0.3f, 0.3f, 0.3f, 1) :
                                         w.color == kWhite && w.rect.height <= 16 ? engine::Color(0.85f, 0.85f, 0.85f, 1) :
                                         engine::Color(0.16f, 0.16f, 0.2f, 1), "", 13.0f, false});
                break;
            case Widget::Kind::Label:
                if (!w.text.empty()) items.push_back({w.rect, w.color, Shown(w.text, w.rect.width), 12.0f, false});
                break;
            case Widget::Kind::Button:
                items.push_back({w.rect, engine::Color(0.3f, 0.32f, 0.4f, 1), "", 13.0f, false});
                items.push_back({w.rect, w.color, w.text, 12.0f, true});
                break;
            case Widget::Kind::Toggle: {
                // The highlight goes in before the text so that it lies behind it.
                if (w.on) items.push_back({w.rect, engine::Color(0.28f, 0.34f, 0.5f, 1), "", 13.0f, false});
                // A row is one line: the line breaks of a message show as blanks (the detail box
                // shows its lines).
                std::string text = (w.on ? "[x] " : "[ ] ") + w.text;
                // Works on a local copy, so the stored message keeps its breaks. A "\r\n" turns
                // into two blanks.
                std::replace(text.begin(), text.end(), '\r', ' ');
                std::replace(text.begin(), text.end(), '\n', ' ');
                items.push_back({w.rect, w.color, Shown(text, w.rect.width), 12.0f, false});
                break;
            }
        }
    }
}

}  // namespace Codes::Debugger
