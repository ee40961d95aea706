#pragma once
// The view check: what a player sees of the running level at its key moments, checked on the
// drawn frame. `moments --view-check` adds it to the run (a developer's and the routes' tool):
//   - the moments: "rest", the first frames the level's flow runs; each state of the level's
//     flow as it is entered and has settled: "Introduction" 1.5 s into it (the goal title slid in
//     at its large size), "Interaction" 5 s into the play, "End" 2 s into it (the title grown
//     again with its ending suffix), and any other state the flow enters ("InGame", a level's own
//     states) 1 s into it; a state left before its time is looked at as it is left; and each
//     part the level marks as a moment of its own (a `ViewMoment`: a minigame's view) once it
//     has shown 3 s in play (the split and the cameras' blend to it done), named after the
//     marked object;
//   - the must-see set, read from the scene at each moment: the main actors (the hero, the car,
//     the hand; the one the player steers now is "the hero"), every enabled interactable of the
//     level, every trigger that draws something (a zone, a falling thing the player catches or
//     dodges: an enabled trigger collider of the level owned by no interactable and no main
//     actor, measured by what it draws), every body the level's physics moves that draws
//     something (a piece the player grabs, stacks or pushes: a simulated dynamic rigid body of
//     the level owned by none of those), every `ViewTarget` the level marks (the goal's and the
//     ending's subjects that are no interactable) and every text the level draws (its titles,
//     labels, timers, scores: each enabled world text of the level with words, drawn by the level
//     camera, not fully transparent); what lies wholly outside the frame is counted as looked at
//     and not shown (a scrolling level's next things);
//   - at each moment, of what shows in the frame: nothing lies under the pause menu's top sticker
//     bar (an eighth of it under a sticker's tilted square; a text, a fiftieth of it or 150
//     pixels), under a sticker in flight from the bar to the notebook (the same shares of it
//     under the flying copy's outline: "hidden:sticker"; the goal title by any of it) or the goal
//     title's band (the same shares of it inside the band, or, a marked
//     subject, a third of the band lying on it); nothing is cut by the gutter
//     of a split frame where the split stands (a split on its way sweeps its gutter over
//     whatever lies in its path: what it cuts is read once it stands). None of these names a
//     thing the level's own pictures cover wholly (drawn without it, the bar and the title taken
//     away from both drawings, the frame changes nowhere in its rectangle: the player sees nothing
//     of it, wherever it lies); the hero lies
//     whole inside the frame (from "Interaction" on, while its input is on), and so does every
//     text; a main actor is measured by the part the player steers where the level marks one
//     (ViewSteeredPart; a mark held only while a view of the part is up steers the actor then
//     only while the part's own input is on), and a thing drawn only inside a clip box (its pictures' "_ClipRange") by
//     what of it lies in that box;
//   - every text, and the goal title, has an ink of contrast 3 at least against what lies under
//     its letters (the frame drawn without any words: the contrast a quarter of the pixels its
//     letters cover stay under, so a dark patch under dark ink counts); a text drawn over a
//     shadow or outline copy of it (another text on most of its rectangle) reads by either; the goal title reads word by
//     word (each of its words has that contrast: a word over a dark patch is lost however well the others read), and
//     also lies inside the frame and clear of the sticker bar;
//   - a text's letters are not crossed by a must-see thing it is no part of (a thing it labels
//     holds it): a body the level's physics moves hides none of them past a fiftieth, nor an
//     interactable or a zone that nothing moves, sorted after the text, past a twentieth
//     ("hidden:crossed"), and where a marked subject or a zone lies under a twentieth of them, a
//     quarter of those read against it at contrast 3 ("unreadable:crossed": a band across a
//     number); an interactable the physics or the player moves lies where the player puts it;
//   - the interactables the player chooses among can be told apart: two or more different things
//     (the last words of their names differ past numbers and sides: "Chocolate" and "Pepper",
//     "FormItemYes" and "FormItemNo", not "Seat0" and "Seat1" or "AdamStool" and "WindowStool",
//     one kind of thing in different places) shown in the frame drawn alike (the same size, each one flat colour, the same one)
//     with no text on or beside any of them are "unlabeled"; so is a tag that reads the name in
//     code of what it labels (a word of capitals joined with no space that is the name of the
//     object it hangs on or of a thing of the set beside it: "LoneTree", not "Lone tree");
//     and, where the player steers something among two or more different kinds of things to
//     choose from (the kinds their names' last words, past numbers, sides, a letter that counts
//     them and a zone's "Touch": "SeatA" and "SeatB" one kind, "CurtainTouch" a curtain), the
//     one thing of its kind among them that shows as a bare flat area (what it draws, drawn once
//     without it, one flat colour out to its edges, as the level's walls and floors are: no
//     outlined stand-in picture of a thing, no glyph on it) with no text on or beside it, and
//     that lies within no larger picture drawn under it (a button on a phone's body) but on the
//     backdrop, is "unlabeled" too: a brown block on a brown floor reads as nothing the player
//     may use. A zone that draws nothing of its own is read where the level marks what shows it
//     (ViewLook), else not;
//   - the pause menu's notebook, while it rests not open (hidden, or half-open at the level's
//     start and for an unlock, its top edge peeking along the screen's bottom edge; on its way in
//     or out it is in use), reaches nowhere over the frame: a part of it there is a "stray";
//   - no more than a sliver of the frame's inside shows the bare page (the camera's background
//     colour): the level's pictures fill what its cameras show;
//   - a panel that shows a view (a `ViewPanel`: a car's window, a browser's strip, a phone's
//     screen, a render camera's picture) clips it: drawn without what it shows, the frame
//     changes nowhere outside the panel's rectangle (at the run's own size only: a panel clips
//     alike at every size).
// What a render camera films (the world behind a panel's picture) is placed on the screen
// through that picture.
// The run's own screen size is checked, and, with `--view-check-sizes`, each size it lists
// besides: at each moment the screen is set to that size, the cameras and canvases laid out for
// it, the frame drawn and checked, then everything is set back, all inside the one frame (the
// level does not run in between).
// A finding is an error line "ViewCheck: <scene> at \"<moment>\" <W>x<H>: <object>: <what>",
// so that a route run with the flag fails on it; each moment and size checked says so in an Info
// line "ViewCheck: <scene> at \"<moment>\" <W>x<H> checked (<n> objects: <what they are>; <m>
// findings)" (a moment that shows nothing but the hero adds "; nothing else shows: <why>",
// NothingElseShown's), and as the level's flow goes (or the run ends) "ViewCheck: <scene> looked at <n>
// objects at <k> moments (...)" sums the run up.
// At "End" the picture must show something: no one flat colour covers most of the frame, and
// where the level marks subjects, one of them or a main actor shows.
// In a menu ("menu", 2 s after it starts) nothing of a level shows: no top-bar sticker, no goal
// title, no level frame.
// `--end-screenshot FILE` (with or without the check) keeps the picture of the "End" moment.
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"

namespace engine {
class Camera;
}

namespace Codes::Modules::AchievementSystem {
class GeneralTopStickerUnit;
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
    // Each sticker's outline on the screen (its four corners: a sticker hangs tilted), as stickerBar.
    std::vector<std::vector<engine::Vector2>> stickerShapes;
    // The stickers in flight from the bar to the notebook (an unlocked sticker's copy, grown at
    // the screen's centre on its way): their boxes and outlines on the screen, as the bar's.
    std::vector<ViewRect> flyingStickers;
    std::vector<std::vector<engine::Vector2>> flyingShapes;
    ViewRect title;  // the goal title's band: its words, check box and ending suffix
    engine::Color titleInk;
    // The title's words (and its ending suffix when it shows): the check draws the frame without
    // them to see what lies under their letters.
    std::vector<engine::Ref<engine::WorldText>> titleWords;
    engine::Color page;  // the camera's background colour
    // What a must-see object is.
    enum class Kind { MainActor, Interactable, Trigger, Body, Marked, Text };
    static constexpr int kKinds = 6;
    struct Target {
        std::string name;
        ViewRect rect;
        bool mainActor = false;  // the hero: the main actor the player steers now
        Kind kind = Kind::Interactable;
        engine::Ref<engine::WorldText> words{};  // a text's
        engine::Color ink{};                   // a text's colour
        // A thing's own object, whose pictures draw it (none for a text, or for a main actor
        // measured by a part it does not hold).
        engine::Ref<engine::GameObject> object{};
        // The object whose pictures draw a thing that can cross a text (an interactable, a zone,
        // a body, a marked subject): none for a main actor or a text.
        engine::Ref<engine::GameObject> pictures{};
        // A main actor who carries the render camera that films the level's picture (a hero seen
        // through his own eyes), measured by a part held before them (his hands): always in
        // sight, it tells nothing of what an ending shows.
        bool heldInView = false;
        // An interactable's look: the box on the screen of its own pictures (not its zone), or,
        // where the level marks the objects that show it (a ViewLook), theirs (empty: none drawn
        // now); and those objects.
        std::vector<engine::Ref<engine::GameObject>> lookParts{};
        ViewRect look{};
    };
    std::vector<Target> targets;
    // The must-see objects of the level that lie wholly outside the frame (not shown now), by kind.
    int notShown[kKinds] = {};
    // The level's marked subjects (`ViewTarget`) that are on but draw nothing on the screen now
    // (off a render camera's filmed picture, turned away from its camera): not in `targets`.
    int marksUndrawn = 0;
    // The gutter of a split frame where it lies inside the frame and the split stands (none while
    // a tween moves the split, its slant or its width): its four corners on the screen (the left
    // panel's line from bottom to top, then the right panel's from top to bottom).
    std::vector<engine::Vector2> gutter;
    bool hasTitle = false;
    // The pause menu's notebook on the screen while it rests not open (hidden or half-open, its
    // top edge peeking under the frame): the box of its pictures, empty when none reaches the
    // screen or the notebook is open or moving.
    ViewRect notebook;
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

// The live level's view now (null camera or no flow: an empty view with no scene), the bar's
// stickers in `leaveOut` left out.
LevelView ReadLevelView(const std::vector<const Modules::AchievementSystem::GeneralTopStickerUnit*>& leaveOut = {});
// The bar's stickers the frame has not laid out yet (a canvas made this frame, its stickers still
// at their unscaled few pixels): each one a layout at the screen's own size moves. It lays the
// canvases out.
std::vector<const Modules::AchievementSystem::GeneralTopStickerUnit*> StickersNotLaidOut();
// A kind's name in the summary lines ("hero", "interactables", ...), and a summary of what a view
// holds: "<n> objects: 1 hero, 3 interactables, 2 texts; 4 not shown".
const char* KindName(LevelView::Kind kind);
std::string ViewSummary(const LevelView& view);
// Where a view shows nothing but the hero (or nothing at all), why none is missing: what of the
// level's things lies outside the frame, is on but draws nothing in it, is switched off or faded
// out, and whether the player steers anything now ("the player steers nothing now, 4 marked on
// but drawing nothing in the frame"); empty where the view shows anything besides the hero. It
// reads the live scene the view was read from.
std::string NothingElseShown(const LevelView& view);
// The geometric checks (targets clear of the bar, a flying sticker, the title band and a split's gutter, the hero
// in the frame when `inPlay`, the texts in the frame, the title in the frame and clear of the bar).
// At rest (the page still turning in) the texts are not held in the frame.
std::vector<ViewFinding> CheckViewGeometry(const LevelView& view, bool inPlay, bool atRest = false);
// The same on the drawn frame, once the level shows: a target the level's own pictures cover
// whole (a list's rows scrolled under the phone's face) shows nothing of itself, wherever it lies,
// and is left out. Each target a geometric finding names is drawn once without its pictures (the
// bar's stickers and the title out of both drawings): where no pixel changes, it is covered (its
// name goes to `covered`: the moment's Info line names each).
std::vector<ViewFinding> CheckViewGeometryAsDrawn(const LevelView& view, bool inPlay, std::vector<std::string>* covered = nullptr);
// The checks on the drawn frame (FrameRender::Render() first): the title's contrast (it draws the
// frame twice more: without the title's words, then as it is), the bare page.
std::vector<ViewFinding> CheckViewPixels(const LevelView& view);
// The bare page alone, on the drawn frame (the check's moments read the inks by CheckInk).
std::vector<ViewFinding> CheckBarePage(const LevelView& view);
// The title's ink against what lies under its letters (the frame drawn without the title's words,
// then as it is again): a finding when a quarter of one word's letter pixels stay under a
// contrast of 3 (the words found by the widest gaps between the letters' columns), or when the
// words draw nothing.
ViewFinding CheckTitleInk(const LevelView& view);
// The same for the title and every text of the view at once (the frame drawn without any of
// their words, then as it is again); a text that draws nothing (hidden behind a picture) is not
// read by the player and is no finding. Then the crossings: where a must-see thing meets a text,
// the frame drawn twice more without those things tells which letters they lie over or under.
std::vector<ViewFinding> CheckInk(const LevelView& view);
// The interactables shown that cannot be told apart (drawn alike, no text on or beside them), or
// that show as a bare flat area among things to choose (see above), on the drawn frame (it draws
// the frame again without each one it judges so).
std::vector<ViewFinding> CheckLookAlike(const LevelView& view);
// The panels clip what they show: each panel's content drawn alone changes no pixel outside the
// panel's rectangle (it renders the frame: twice a panel, and more to name what spills over).
std::vector<ViewFinding> CheckViewPanels(const LevelView& view);
// The "End" picture shows something: no one flat colour covers most of the frame's inside.
ViewFinding CheckEndingPicture(const LevelView& view);
// The "End" picture shows what the ending is about: where the level marks subjects (each
// `ViewTarget` on at the ending), one of them or a main actor shows in the frame
// ("bare:no-subject" when none does: an empty street, a view turned to the sky; hands held
// before the eyes of a hero who is the camera show in every view and count for nothing).
ViewFinding CheckEndingSubject(const LevelView& view);

class LevelViewCheck : public engine::Component {
public:
    ENGINE_TYPE_NAME(LevelViewCheck)

    bool check = true;
    std::string endScreenshot;  // where the "End" moment's picture goes (empty: none)
    // The screen sizes checked besides the run's own (`--view-check-sizes`).
    std::vector<engine::Resolution> sizes;

    // Adds the check to the run, on an object that outlives scene loads.
    static LevelViewCheck& Install(bool check, const std::string& endScreenshot, std::vector<engine::Resolution> sizes = {});

    void LateUpdate() override;
    // A run that stops inside the level's "End" before its moment (a route ending on the
    // ending's picture) looks at it as it stops.
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Look(const std::string& moment, bool inPlay);
    void LookAtSize(const std::string& moment, bool inPlay, bool own,
                    const std::vector<const Modules::AchievementSystem::GeneralTopStickerUnit*>& notLaidOut);
    void Sum();
    void LookAtMenu(const std::string& scene);
    void LookAtEnd();

    engine::Ref<FlowMachine::LevelFlowBase> flow_;  // the flow being watched
    std::string level_;  // the run's level
    std::string state_;
    double since_ = 0;
    bool restDone_ = false;
    std::vector<std::string> done_;
    // Whether `moment` is yet to be looked at in this level: it is then marked as looked at.
    bool Once(const std::string& moment);
    // The run's sums for the level (its summary line).
    int moments_ = 0, looked_ = 0, shown_ = 0, most_ = 0, findings_ = 0;
    int byKind_[LevelView::kKinds] = {};
    bool summed_ = false;
};

}  // namespace Codes::Debugger
