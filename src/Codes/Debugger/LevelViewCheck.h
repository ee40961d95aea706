#pragma once
// The view check: what a player sees of the running level at its key moments, checked on the
// drawn frame. `moments --view-check` adds it to the run (a developer's and the routes' tool):
//   - "rest": the first frames the level's flow runs; "Introduction": 1.5 s into it, the goal
//     title slid in at its large size (or as it ends, when shorter); "Interaction": 5 s into the
//     play; "End": 2 s into it, the title grown again with its ending suffix (or as it ends);
//   - at each, everything the player must see or aim at (the main actor: the hero, the car, the
//     hand; every enabled interactable of the level that shows in the frame) lies clear of the
//     pause menu's top sticker bar and of the goal title's band, and the main actor lies inside
//     the frame (from "Interaction" on, while its input is on); a main actor is measured by the
//     part the player steers where the level marks one (ViewSteeredPart), and a thing drawn only
//     inside a clip box (its pictures' "_ClipRange") by what of it lies in that box;
//   - the goal title lies inside the frame, clear of the sticker bar, and its ink has a contrast
//     of 3 at least against what lies under its letters (the frame drawn without its words: the
//     contrast a quarter of the pixels its letters cover stay under, so a dark patch under dark
//     ink counts);
//   - no more than a sliver of the frame's inside shows the bare page (the camera's background
//     colour): the level's pictures fill what its cameras show;
//   - a panel that shows a view (a `ViewPanel`: a car's window, a browser's strip, a phone's
//     screen, a render camera's picture) clips it: drawn without what it shows, the frame
//     changes nowhere outside the panel's rectangle.
// What a render camera films (the world behind a panel's picture) is placed on the screen
// through that picture; `ViewTarget`s count as interactables.
// A finding is an error line "ViewCheck: <scene> at \"<moment>\": <object>: <what>", so that a
// route run with the flag fails on it; each moment checked says so in an Info line
// "ViewCheck: <scene> at \"<moment>\" checked (<n> objects)".
// At "End" the picture must show something: no one flat colour covers most of the frame.
// In a menu ("menu", 2 s after it starts) nothing of a level shows: no top-bar sticker, no goal
// title, no level frame.
// `--end-screenshot FILE` (with or without the check) keeps the picture of the "End" moment.
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/text/WorldText.h"

namespace engine {
class Camera;
}

namespace Codes::Levels::Common::Characters::Base {
class LevelMainActorController;
}

namespace Codes::Debugger {

// Whether the player steers the level's main actor `actor` now: it is the game's main actor and
// the level has not switched its input off (a hand that waits out of view until its moment, while
// the player steers another actor). What the view check keeps whole in the frame, and what a
// route's wait-move watches.
bool SteeredNow(const Levels::Common::Characters::Base::LevelMainActorController& actor);

// A rectangle on the screen, in pixels from the bottom-left corner.
struct ViewRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // True when the two share more than `slack` pixels each way.
    bool Meets(const ViewRect& o, float slack = 1.0f) const {
        return !Empty() && !o.Empty() && x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
    }
    bool Inside(const ViewRect& o, float slack = 1.0f) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    ViewRect United(const ViewRect& o) const;
    std::string Text() const;
};

// What the level shows at one moment, as the check reads it from the live scene.
struct LevelView {
    std::string scene;
    ViewRect screen;
    ViewRect frame;  // the frame outline's outer rectangle
    float frameLine = 0;  // the outline's width on the screen
    std::vector<ViewRect> stickerBar;
    ViewRect title;  // the goal title's band: its words, check box and ending suffix
    engine::Color titleInk;
    // The title's words (and its ending suffix when it shows): the check draws the frame without
    // them to see what lies under their letters.
    std::vector<engine::Ref<engine::WorldText>> titleWords;
    engine::Color page;  // the camera's background colour
    struct Target {
        std::string name;
        ViewRect rect;
        bool mainActor = false;
    };
    std::vector<Target> targets;
    bool hasTitle = false;
    // The panels that show a view, on the screen.
    struct Panel {
        std::string name;
        ViewRect rect;
        engine::Ref<ViewPanel> panel;
    };
    std::vector<Panel> panels;
};

struct ViewFinding {
    std::string object;
    std::string what;
};

// The live level's view now (null camera or no flow: an empty view with no scene).
LevelView ReadLevelView();
// The geometric checks (targets clear of the bar and the title band, the main actor in the frame
// when `inPlay`, the title in the frame and clear of the bar).
std::vector<ViewFinding> CheckViewGeometry(const LevelView& view, bool inPlay);
// The checks on the drawn frame (FrameRender::Render() first): the title's contrast (it draws the
// frame twice more: without the title's words, then as it is), the bare page.
std::vector<ViewFinding> CheckViewPixels(const LevelView& view);
// The title's ink against what lies under its letters (the frame drawn without the title's words,
// then as it is again): a finding when a quarter of the letter pixels stay under a contrast of 3,
// or when the words draw nothing.
ViewFinding CheckTitleInk(const LevelView& view);
// The panels clip what they show: each panel's content drawn alone changes no pixel outside the
// panel's rectangle (it renders the frame: twice a panel, and more to name what spills over).
std::vector<ViewFinding> CheckViewPanels(const LevelView& view);
// The "End" picture shows something: no one flat colour covers most of the frame's inside.
ViewFinding CheckEndingPicture(const LevelView& view);

class LevelViewCheck : public engine::Component {
public:
    ENGINE_TYPE_NAME(LevelViewCheck)

    bool check = true;
    std::string endScreenshot;  // where the "End" moment's picture goes (empty: none)

    // Adds the check to the run, on an object that outlives scene loads.
    static LevelViewCheck& Install(bool check, const std::string& endScreenshot);

    void LateUpdate() override;

private:
    void Look(const std::string& moment, bool inPlay);
    void LookAtMenu(const std::string& scene);
    void LookAtEnd();

    engine::Ref<FlowMachine::LevelFlowBase> flow_;  // the flow being watched
    std::string level_;  // the run's level
    std::string state_;
    double since_ = 0;
    bool restDone_ = false;
    std::vector<std::string> done_;
};

}  // namespace Codes::Debugger
