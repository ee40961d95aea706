// "L055": the painter waiting for inspiration again. Adam paints at his easel at the left, seated
// on his stool; the pictures he sets aside lean on the wall behind the easel. His thought bubble
// rises over his head and, when an inspiration comes (the bulbs over him flash first), grows over
// the middle of the wall, where that inspiration's line puzzle shows: lines of which only a
// stretch is drawn, over a faint hint of where each stretch belongs. The window at the upper
// right shows the sky (its clouds drift while an inspiration is shown, a grey cover parts), the
// curtain hangs at its right; on the floor the paint can waits on its stool, the window's stool
// under the window. At the end Vickey comes in from the left with the tickets.
//
// The flow runs the five level states with no timed move: the painter sends "Interaction" after
// the intro picture, the flow "End" (150 s later, once Adam is free) and "Exit" (the ticket
// ending).
//
// Layout: see scenes/L055/L055Scene.h. Adam is the painter skeleton, twice: seated at the easel
// and on foot; the props are plain shapes named after what they show.
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L055/Container/Interaction/PainterInteractables.h"
#include "Codes/Levels/L055/Container/ViewController/PainterControllers.h"
#include "Codes/Levels/L055/L055LevelFlow.h"
#include "Codes/Levels/L055/WaitForInspirationAgainMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Core/EFreezeType.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/L055/L055Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L055;
using namespace Codes::Levels::L055::Container;
using namespace Codes::Levels::L055::Container::Interaction;
using namespace Codes::Levels::L055::Container::ViewController;
using namespace Scenes::L055;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using P = engine::AnimatedProperty;

// Sorting orders compare only inside one sorting layer, so the numbers in this scene form two
// ladders. In the background layer they run from the sky at -40 to the window frame at -27; in the
// middle layer from the shadows at 1 to the tickets at 205. A new prop has to be ranked against
// its own ladder.
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr const char* kBack = Layer::SortingLayerName::Background;
const Color kInk(0.12f, 0.1f, 0.12f, 1);

// The order comes before the colour here, while PlainArea takes the colour first. The position is
// the middle of the rectangle, which the wall and stool sums below rely on. Most callers drop the
// returned renderer; those that keep it hand it to a component, as with the splatters, the
// paintings and the puzzle hints.
engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

using Scenes::Templates::SortAsOne;

using Scenes::Templates::TriggeredStates;

engine::ParticleSystem& Burst(engine::GameObject& go, const Color& color, int order) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = false;
    ps.main.playOnAwake = false;
    ps.main.duration = 0.4f;
    ps.main.startLifetime = 0.6f;
    ps.main.startSpeed = 2.0f;
    ps.main.startSize = 0.2f;
    ps.main.startColor = color;
    ps.main.maxParticles = 12;
    ps.emission.rateOverTime = 24.0f;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.3f;
    ps.renderer().SetSortingLayerName(kMiddle);
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// Returns null when the skeleton data can't be loaded, and the level still gets built with a plain
// box in Adam's place. The box is 2.0 high and raised by 1.0, so it stands on the object's origin;
// both callers scale the object by 2, which makes it 4 units tall. The null travels on into the
// actor and the spine controller.
engine::SkeletonAnimation* PainterSkeleton(engine::GameObject& go) {
    try {
        auto& animation = go.AddComponent<engine::SkeletonAnimation>();
        animation.SetSkeletonData(engine::SkeletonData::Load("AdamPainter_SkeletonData"));
        animation.SetInitialSkin("Adam_Teen_Default");
        animation.SetInitialAnimation("Paint", true);
        animation.SetSortingLayerName(kMiddle);
        animation.SetSortingOrder(30);
        return &animation;
    } catch (const std::exception& e) {
        // Logged and swallowed rather than rethrown, so a missing skeleton costs only the figure.
        // An exception leaving this function would stop BuildAdam halfway, with no actor on the
        // Adam object.
        engine::Log::Error(std::string("L055: Adam is drawn as a stand-in: ") + e.what());
        AddProp("l055_adam_stand_in", &go.transform(), {0, 1.0f, 0}, {0.9f, 2.0f}, 30);
        return nullptr;
    }
}

// ---------------------------------------------------------------- the room, the sky, the window

void BuildRoom(engine::Transform* room) {
    const Color wall(0.86f, 0.88f, 0.78f, 1);
    // The edges of the window's opening in the room's space. The wall is four rectangles around
    // this opening, since a single one at order -30 would hide the sky at -40. The side pieces
    // take the full height, from -2.6 to 10 (centre 3.7, height 12.6), and the pieces above and
    // below take only the window's width, so no two overlap.
    const float hw = kWindowWidth / 2, hh = kWindowHeight / 2;
    const float left = kWindow.x - hw, right = kWindow.x + hw, bottom = kWindow.y - hh, top = kWindow.y + hh;
    const float wallLeft = -18.0f, wallRight = 18.0f, wallTop = 10.0f, wallBottom = -2.6f;
    Prop("l055_wall_sage", room, {(wallLeft + left) / 2, (wallTop + wallBottom) / 2, 0}, {left - wallLeft, wallTop - wallBottom}, -30, wall, kBack);
    Prop("l055_wall_sage", room, {(right + wallRight) / 2, (wallTop + wallBottom) / 2, 0}, {wallRight - right, wallTop - wallBottom}, -30, wall, kBack);
    Prop("l055_wall_sage", room, {kWindow.x, (top + wallTop) / 2, 0}, {kWindowWidth, wallTop - top}, -30, wall, kBack);
    Prop("l055_wall_sage", room, {kWindow.x, (bottom + wallBottom) / 2, 0}, {kWindowWidth, bottom - wallBottom}, -30, wall, kBack);
    // Centred at -6.6 and 8 high, the boards reach from -10.6 up to -2.6, exactly the wall's lower
    // edge. The skirting spans -2.75 to -2.55 and covers that seam, so moving wallBottom means
    // moving both.
    Prop("l055_floor_boards", room, {0, -6.6f, 0}, {40.0f, 8.0f}, -28, Color(0.66f, 0.5f, 0.36f, 1), kBack);
    Prop("l055_skirting_dark", room, {0, -2.65f, 0}, {40.0f, 0.2f}, -27, Color(0.45f, 0.34f, 0.26f, 1), kBack);

    // BuildCurtain and BuildLevel look this object up by the name "Window", so renaming it here
    // alone would leave the curtain on the room and the cloud cover without its gears.
    auto& window = Place("Window", room, kWindow);
    auto* w = &window.transform();
    // The sky is the lowest thing in the layer: clouds at -38 and their grey cover at -37 come
    // over it, then the wall at -30. Whatever drifts or rises past the opening is hidden behind
    // the wall, so nothing here needs a mask.
    Prop("l055_sky_blue", w, {0, 0, 0}, {kWindowWidth, kWindowHeight}, -40, Color(0.55f, 0.78f, 0.95f, 1), kBack);
    // The clouds: two groups of the window's width, side by side around the window's middle.
    auto& clouds = Place("Clouds", w, {0, 0, 0});
    auto& group1 = Place("CloudGroup1", &clouds.transform(), {0, 0, 0});
    // One window width to the right of the first group, so at the start it lies behind the wall.
    // Both groups get the same two clouds from the loop below, which makes them interchangeable
    // while they scroll; a cloud added to one group alone would break that.
    auto& group2 = Place("CloudGroup2", &clouds.transform(), {kWindowWidth, 0, 0});
    for (auto* g : {&group1, &group2}) {
        Prop("l055_cloud_white", &g->transform(), {-1.2f, 1.0f, 0}, {2.0f, 0.8f}, -38, Color(0.98f, 0.98f, 1.0f, 1), kBack);
        Prop("l055_cloud_white", &g->transform(), {1.3f, 0.0f, 0}, {2.2f, 0.9f}, -38, Color(0.98f, 0.98f, 1.0f, 1), kBack);
    }
    auto& scroll = window.AddComponent<BackgroundCloudScrollController>();
    scroll.cloudGroup1 = &group1.transform();
    scroll.cloudGroup2 = &group2.transform();
    scroll.scrollSpeed = 1.0f;
    // The grey cover parts (rises away) while an inspiration is shown.
    auto& cover = Place("CloudCover", w, {0, 0, 0});
    // The clips below address this child by its name, relative to the object that carries the
    // animator. The bank has to keep the name "CoverBank" and stay directly under the cover, or
    // the curves find nothing to move.
    auto& bank = Place("CoverBank", &cover.transform(), {0, 0, 0});
    Prop("l055_cloud_cover_grey", &bank.transform(), {0, 1.1f, 0}, {kWindowWidth, 1.8f}, -37, Color(0.62f, 0.64f, 0.7f, 1), kBack);
    auto closed = Clip("Closed", 1.0f, true);
    closed->SetCurve("CoverBank", P::LocalPositionY, {{0, 0}, {1, 0}});
    // Parted doesn't loop, so it rests at its last key, 2.6 up, where the bank's centre is at 1.1
    // + 2.6 = 3.7 above the window's middle. Closing starts from that same 2.6 and returns to 0,
    // the height Closed holds. Change the three together, or the cover jumps between states.
    auto parted = Clip("Parted", 1.0f, false);
    parted->SetCurve("CoverBank", P::LocalPositionY, {{0, 0}, {1, 2.6f}});
    auto closing = Clip("Closing", 1.0f, false);
    closing->SetCurve("CoverBank", P::LocalPositionY, {{0, 2.6f}, {1, 0}});
    auto& coverAnimator = cover.AddComponent<engine::Animator>();
    // Each pair is a trigger and the clip it leads to: "Part" plays Parted and "Reset" plays
    // Closing. The second name has to match a clip's name from the list before it.
    coverAnimator.SetController(TriggeredStates("L055CloudCover", {closed, parted, closing}, {{"Part", "Parted"}, {"Reset", "Closing"}}));
    auto& coverController = window.AddComponent<CloudCoverController>();
    coverController.cloudCoverAnimator = &coverAnimator;

    // The window's panes: each drawn closed and open (swung out to its side).
    const Color pane(0.8f, 0.9f, 0.95f, 0.35f), frame(0.98f, 0.98f, 0.96f, 1);
    // Hangs a pane on a holder that stands at the window's side edge, so scaling the holder in x
    // folds the pane towards that edge. The post sits at twice the offset, the pane's far edge.
    // Closed on the left, the glass runs from -hw to 0 with its post in the middle of the window;
    // open, it runs from -hw outwards to -hw - 0.9. The offset therefore has to be half the width,
    // with its sign giving the side.
    auto paneAt = [&](const char* name, const Vector3& pivot, float offsetX, float width) -> engine::Transform& {
        auto& p = Place(name, w, pivot);
        Prop("l055_window_pane_glass", &p.transform(), {offsetX, 0, 0}, {width, kWindowHeight - 0.2f}, -29, pane, kBack);
        Prop("l055_window_pane_frame", &p.transform(), {offsetX * 2, 0, 0}, {0.16f, kWindowHeight - 0.2f}, -28, frame, kBack);
        return p.transform();
    };
    auto& windowController = window.AddComponent<WindowController>();
    windowController.leftPaneCloseScalePoint = &paneAt("LeftPaneClosed", {-hw, 0, 0}, hw / 2, hw);
    windowController.leftPaneOpenScalePoint = &paneAt("LeftPaneOpen", {-hw, 0, 0}, -0.45f, 0.9f);
    windowController.rightPaneCloseScalePoint = &paneAt("RightPaneClosed", {hw, 0, 0}, -hw / 2, hw);
    windowController.rightPaneOpenScalePoint = &paneAt("RightPaneOpen", {hw, 0, 0}, 0.45f, 0.9f);
    Prop("l055_window_frame_white", w, {0, hh, 0}, {kWindowWidth + 0.4f, 0.25f}, -27, frame, kBack);
    Prop("l055_window_sill_white", w, {0, -hh, 0}, {kWindowWidth + 0.6f, 0.35f}, -27, frame, kBack);
}

// The curtain at the window's right: down (drawn over the right half of the window) or up (rolled
// at the top), with the splatter a falling paint can leaves on it.
CurtainController& BuildCurtain(engine::Transform* room) {
    // BuildRoom has to run first, since it creates the window. Without a window the curtain is
    // still built, but around the room's origin, because all positions below are measured from the
    // window's middle.
    auto* window = engine::GameObject::Find("Window");
    auto* w = window ? &window->transform() : room;
    const float hw = kWindowWidth / 2, hh = kWindowHeight / 2;
    auto& curtainObject = Place("Curtain", w, {0, 0, 0});
    // The lowered cloth is 2.2 wide around hw + 0.9, so it spans hw - 0.2 to hw + 2.0. The rod
    // below reaches hw + 2.6 and so passes the cloth's outer edge by 0.6. The rolled-up cloth's
    // top edge lies at hh + 0.45, the height of the rod's middle.
    auto& down = Place("CurtainDown", &curtainObject.transform(), {hw + 0.9f, 0.0f, 0});
    Prop("l055_curtain_down_red", &down.transform(), {0, 0, 0}, {2.2f, kWindowHeight + 0.6f}, 5, Color(0.72f, 0.2f, 0.24f, 1));
    // A child of the lowered curtain, so the stain moves and disappears with the cloth it is on.
    // The stain on the canvas is a separate renderer.
    auto& curtainSplatter = Prop("l055_curtain_splatter_blue", &down.transform(), {0, -0.6f, 0}, {1.4f, 1.2f}, 6, Color(0.15f, 0.35f, 0.85f, 1));
    auto& up = Place("CurtainUp", &curtainObject.transform(), {hw + 0.9f, hh + 0.1f, 0});
    Prop("l055_curtain_up_red", &up.transform(), {0, 0, 0}, {2.2f, 0.7f}, 5, Color(0.66f, 0.18f, 0.22f, 1));
    Prop("l055_curtain_rod_dark", w, {0.9f, hh + 0.45f, 0}, {kWindowWidth + 3.4f, 0.15f}, 6, Color(0.3f, 0.22f, 0.16f, 1));
    // Not complete yet on return: canvasSplatter belongs to the easel and is filled in by
    // BuildEasel, which is why that function takes this controller.
    auto& curtain = curtainObject.AddComponent<CurtainController>();
    curtain.curtainDownTransform = &down.transform();
    curtain.curtainUpTransform = &up.transform();
    curtain.curtainSplatter = &curtainSplatter;
    return curtain;
}

// ---------------------------------------------------------------- the easel and its pictures

AdamEaselController& BuildEasel(engine::Transform* room, CurtainController& curtain) {
    auto& easelObject = Place("AdamEasel", room, kEasel);
    auto* e = &easelObject.transform();
    Prop("l055_easel_leg_wood", e, {-0.6f, 1.4f, 0}, {0.15f, 3.2f}, 10, Color(0.55f, 0.38f, 0.22f, 1));
    Prop("l055_easel_leg_wood", e, {0.6f, 1.4f, 0}, {0.15f, 3.2f}, 10, Color(0.55f, 0.38f, 0.22f, 1));
    Prop("l055_canvas_blank_white", e, {0, 3.0f, 0}, {2.6f, 2.0f}, 11, Color(0.98f, 0.98f, 0.96f, 1));
    // The splatter a paint can leaves on the canvas when the curtain is up.
    curtain.canvasSplatter = &Prop("l055_canvas_splatter_blue", e, {0.3f, 3.1f, 0}, {1.6f, 1.3f}, 40, Color(0.15f, 0.35f, 0.85f, 1));
    auto& easel = easelObject.AddComponent<AdamEaselController>();
    // This table and the slots array below are matched by position: the first entry fills
    // introPainting, the last duckPainting. A new picture needs an entry in both, in the same
    // place, because the loop runs over the table and would otherwise write past the end of slots.
    const struct {
        const char* name;
        const char* picture;
        Color color;
    } pictures[] = {{"IntroPainting", "l055_painting_intro_green", Color(0.35f, 0.7f, 0.4f, 1)},
                    {"RabbitPainting", "l055_painting_rabbit_pink", Color(0.95f, 0.7f, 0.78f, 1)},
                    {"StillLifePainting", "l055_painting_still_life_orange", Color(0.95f, 0.6f, 0.25f, 1)},
                    {"DuckPainting", "l055_painting_duck_yellow", Color(0.98f, 0.86f, 0.3f, 1)}};
    engine::Ref<EaselPainting>* slots[] = {&easel.introPainting, &easel.rabbitPainting, &easel.stillLifePainting, &easel.duckPainting};
    int i = 0;
    for (const auto& p : pictures) {
        auto& holder = Place(p.name, e, {0, 3.0f, 0});
        // The holder sorts as one unit at order 20, over the canvas at 11 and under the canvas
        // stain at 40. Inside it, the picture's 1 and the poof's 45 rank only against each other,
        // so the poof shows over its own picture and a painting keeps its layers together while it
        // is moved.
        auto& group = SortAsOne(holder, kMiddle, 20);
        // At 2.4 by 1.8 on a canvas of 2.6 by 2.0, the picture leaves a white margin of 0.1 on
        // each side.
        auto& picture = Prop(p.picture, &holder.transform(), {0, 0, 0}, {2.4f, 1.8f}, 1, p.color);
        auto& poof = Place(std::string(p.name) + "Poof", &holder.transform(), {0, 0, 0});
        auto& painting = holder.AddComponent<EaselPainting>();
        painting.paintingRenderer = &picture;
        painting.poofParticles = &Burst(poof, Color(0.95f, 0.95f, 0.95f, 1), 45);
        painting.sortingGroup = &group;
        *slots[i++] = &painting;
    }
    // A child of the easel, so kSlideTarget is an offset from the easel and not a place in the
    // room.
    easel.slideTarget = &Place("SlideTarget", e, kSlideTarget).transform();
    return easel;
}

// ---------------------------------------------------------------- the line puzzles

struct LineSpec {
    // At least three points are needed: Puzzle takes the middle point and its neighbour on each
    // side for the hint. The path has to run from left to right, because its first point gets the
    // left click burst and its last the right one.
    std::vector<Vector3> points;  // in the puzzle's space (the enlarged bubble's middle is 0)
    Color color;
};

// Builds one sliding line from two renderers on the same points: a thin grey guide that shows the
// whole path, and a wide one over it whose material picks out the stretch. Around the given order,
// the tint lies at -1, the guide at 0, the stretch at +2 and the bursts at +3.
LinePuzzlePiece& Line(const std::string& name, engine::Transform* parent, const LineSpec& spec, int order) {
    auto& go = Place(name, parent, {0, 0, 0});
    // The whole path, faint: where the stretch can slide.
    auto& guideObject = Place(name + "Path", &go.transform(), {0, 0, 0});
    auto& guide = guideObject.AddComponent<engine::LineRenderer>();
    // Local points make the line follow the bubble as it moves and grows. In world space the path
    // would stay where it was built while the bubble left it. The same holds for the stretch's
    // renderer below.
    guide.SetUseWorldSpace(false);
    guide.SetPositions(spec.points);
    guide.SetStartWidth(0.06f);
    guide.SetEndWidth(0.06f);
    guide.SetStartColor(Color(0.75f, 0.75f, 0.78f, 1));
    guide.SetEndColor(Color(0.75f, 0.75f, 0.78f, 1));
    guide.SetSortingLayerName(kMiddle);
    guide.SetSortingOrder(order);
    auto& line = go.AddComponent<engine::LineRenderer>();
    // The stretch's material: the piece keeps its stretch in its own copy of it.
    static std::shared_ptr<engine::Material> segment = [] {
        // Made once, on the first call, and then shared by the lines of all puzzles. A value
        // changed on this shared material would show on each line that still uses it, so per-line
        // changes belong on a copy.
        auto m = std::make_shared<engine::Material>();
        m->name = "l055_line_segment";
        m->SetFloat("_SegmentStart", 1.0f);
        m->SetFloat("_SegmentLength", 0.3f);
        return m;
    }();
    line.SetSharedMaterial(segment);
    line.SetUseWorldSpace(false);
    line.SetPositions(spec.points);
    line.SetStartWidth(0.22f);
    line.SetEndWidth(0.22f);
    line.SetSortingLayerName(kMiddle);
    line.SetSortingOrder(order + 2);
    // The tint is the line's own colour at 0.18 opacity, centred on the path's middle point, which
    // is index 4 of the 9 points each puzzle uses.
    auto& tint = Prop(name + "_active_tint", &go.transform(), spec.points[spec.points.size() / 2], {3.0f, 1.6f}, order - 1,
                      Color(spec.color.r, spec.color.g, spec.color.b, 0.18f));
    auto& left = Place(name + "LeftClick", &go.transform(), spec.points.front());
    auto& right = Place(name + "RightClick", &go.transform(), spec.points.back());
    auto& piece = go.AddComponent<LinePuzzlePiece>();
    piece.lineRenderer = &line;
    piece.activeBackgroundFilter = &tint;
    piece.leftClick = &Burst(left, spec.color, order + 3);
    piece.rightClick = &Burst(right, spec.color, order + 3);
    piece.activeColor = spec.color;
    // The same 0.3 as "_SegmentLength" on the shared material. The two are set separately, so a
    // change to one has to be made to the other as well.
    piece.segmentLength = 0.3f;
    piece.segmentStartTarget = 0.5f;
    return piece;
}

// A puzzle is drawn inside the main bubble: it grows, shrinks and closes with it (the level's end
// closes the bubble over a puzzle still shown), at its own size once the bubble is enlarged.
void Puzzle(engine::Transform& bubbleMain, float enlargedScale, const std::string& name, EInspirationType type,
            const std::vector<LineSpec>& specs, const Color& hintColor) {
    auto& root = Place(name, &bubbleMain, {0, 0, 0});
    // Cancels the scale of the enlarged bubble: at 4 the root gets 0.25, and 0.25 x 4 = 1. An arc
    // 6 units wide therefore really measures 6 inside the enlarged white, which is 2.1 x 4 = 8.4
    // wide. Points can be written in plain units as long as they fit 8.4 by 5.2.
    root.transform().SetLocalScale({1.0f / enlargedScale, 1.0f / enlargedScale, 1.0f});
    auto& controller = root.AddComponent<LineInspirationController>();
    controller.inspirationType = type;
    // Everything of a puzzle has to lie over the bubble's white at 63 and the gears at 65. The
    // lowest part is the hint at order - 3, so a start of 70 puts it at 67.
    int order = 70;
    int n = 0;
    for (const auto& spec : specs) {
        // The hint: the stretch drawn at its place, faint.
        const size_t a = spec.points.size() / 2 - 1, b = spec.points.size() / 2 + 1;
        // Takes the points a to b inclusive; the + 1 is there because the end iterator is
        // exclusive. With 9 points a is 3 and b is 5, so solved holds points 3, 4 and 5 and its
        // middle is point 4. For the rabbit that is the top of the arc, (0, 1.2).
        std::vector<Vector3> solved(spec.points.begin() + static_cast<long>(a), spec.points.begin() + static_cast<long>(b) + 1);
        Vector3 mid = solved[solved.size() / 2];
        auto& hint = Prop(name + "_hint_" + std::to_string(n), &root.transform(), mid, {1.6f, 0.5f}, order - 3, hintColor);
        // Hints and lines are added in step, so the hint at an index belongs to the line at the
        // same index. Skipping one of the two for a spec would shift the pairs after it.
        controller.referenceSprites.emplace_back(&hint);
        controller.lines.emplace_back(&Line(name + "Line" + std::to_string(n), &root.transform(), spec, order));
        order += 5;
        ++n;
    }
}

// Points along an ellipse, angles in radians, both ends included. It divides by points - 1, so at
// least 2 are needed. Going from pi to 0 gives the upper half and from pi to 2 pi the lower half,
// both from left to right, as Line expects. The duck's two halves share the centre (0, -0.2) and
// the x radius 3, so they meet at both ends and close into one outline.
std::vector<Vector3> Arc(const Vector3& centre, float rx, float ry, float from, float to, int points) {
    std::vector<Vector3> out;
    for (int i = 0; i < points; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(points - 1);
        out.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t), 0});
    }
    return out;
}

// Reads the main bubble and its enlarged scale from the controller, so ThoughtBubble has to have
// filled in both. Changing the scale there resizes the puzzles' roots to match without a change
// here.
void BuildPuzzles(const LockingScalableThinkingBubbleController& bubble) {
    auto& main = *bubble.mainBubble;
    const float scale = bubble.enlargedMainBubbleScale;
    constexpr float kPi = 3.14159265f;
    // The rabbit: its back, an arc over the bubble.
    Puzzle(main, scale, "RabbitInspiration", EInspirationType::Rabbit, {{Arc({0, -0.8f, 0}, 3.0f, 2.0f, kPi, 0.0f, 9), Color(0.9f, 0.35f, 0.55f, 1)}},
           Color(0.9f, 0.35f, 0.55f, 1));
    // The still life: the bowl's rim.
    Puzzle(main, scale, "StillLifeInspiration", EInspirationType::StillLife,
           {{Arc({0, 0.6f, 0}, 3.0f, 1.6f, kPi, 2.0f * kPi, 9), Color(0.9f, 0.5f, 0.15f, 1)}}, Color(0.9f, 0.5f, 0.15f, 1));
    // The duck: its back and its belly.
    Puzzle(main, scale, "DuckInspiration", EInspirationType::Duck,
           {{Arc({0, -0.2f, 0}, 3.0f, 1.6f, kPi, 0.0f, 9), Color(0.85f, 0.65f, 0.05f, 1)},
            {Arc({0, -0.2f, 0}, 3.0f, 1.2f, kPi, 2.0f * kPi, 9), Color(0.2f, 0.5f, 0.8f, 1)}},
           Color(0.85f, 0.65f, 0.05f, 1));
}

// ---------------------------------------------------------------- Adam's bubble, gears and bulbs

LockingScalableThinkingBubbleController& ThoughtBubble() {
    // Built at the scene's root and at the origin, so the positions below are world positions and
    // the bubble doesn't move with Adam when he walks.
    auto& bubbleObject = Place("ThinkingBubble", nullptr, {0, 0, 0});
    auto* b = &bubbleObject.transform();
    // Returns a holder at scale 1 with the drawn shape as its child. The size stays on the child,
    // so the controller can scale the holder from 1, and the puzzles and gears hung on the main
    // bubble aren't stretched by its 2.1 by 1.3 shape.
    auto disc = [](const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c,
                   int order) -> engine::Transform& {
        auto& holder = Place(name, parent, at);
        Prop(name, &holder.transform(), {0, 0, 0}, size, order, c);
        return holder.transform();
    };
    auto& bubble = bubbleObject.AddComponent<LockingScalableThinkingBubbleController>();
    // Each blob is a dark shape under a slightly smaller white one at the same place, and the rim
    // is half the difference: 0.42 against 0.3 leaves 0.06 all round. The outline needs the lower
    // order, or it would cover the white.
    bubble.subBubbleOutline0 = &disc("l055_thought_small_outline", b, {-7.6f, -0.9f, 0}, {0.42f, 0.42f}, kInk, 60);
    bubble.subBubble0 = &disc("l055_thought_small_white", b, {-7.6f, -0.9f, 0}, {0.3f, 0.3f}, Color::white(), 61);
    bubble.subBubbleOutline1 = &disc("l055_thought_mid_outline", b, {-7.0f, -0.2f, 0}, {0.62f, 0.62f}, kInk, 60);
    bubble.subBubble1 = &disc("l055_thought_mid_white", b, {-7.0f, -0.2f, 0}, {0.46f, 0.46f}, Color::white(), 61);
    // The outline and the white are siblings in this container: moving it carries both, while each
    // can still be scaled without the other. The main bubble's contents hang on the white alone.
    auto& container = Place("MainBubbleContainer", b, {-5.6f, 1.1f, 0});
    bubble.mainBubbleContainer = &container.transform();
    bubble.enlargedMainBubbleTarget = &Place("EnlargedTarget", b, kBubbleEnlarged).transform();
    bubble.mainBubbleOutline = &disc("l055_thought_main_outline", &container.transform(), {0, 0, 0}, {2.2f, 1.4f}, kInk, 62);
    bubble.mainBubble = &disc("l055_thought_main_white", &container.transform(), {0, 0, 0}, {2.1f, 1.3f}, Color::white(), 63);
    bubble.enlargedMainBubbleScale = 4.0f;
    bubble.outlineWidth = 0.1f;
    return bubble;
}

// The two gears turning in the main bubble's lower right corner (small: the enlarged bubble
// scales them with it).
std::vector<engine::Ref<ThoughtGear>> Gears(engine::Transform& bubbleMain) {
    // Measured in the bubble's own units, where the white reaches 1.05 to the side and 0.65 down.
    // At the enlarged scale of 4 the pair sits at (2.88, -1.6) from the bubble's middle.
    auto& pair = Place("ThoughtGears", &bubbleMain, {0.72f, -0.4f, 0});
    auto& front = Place("FrontGear", &pair.transform(), {-0.09f, 0, 0});
    Prop("l055_gear_front_grey", &front.transform(), {0, 0, 0}, {0.16f, 0.16f}, 65, Color(0.45f, 0.47f, 0.52f, 1));
    // The tooth sits off the gear's centre under the same holder, so it travels round when the
    // holder turns and makes the rotation visible.
    Prop("l055_gear_tooth_grey", &front.transform(), {0, 0.1f, 0}, {0.05f, 0.05f}, 65, Color(0.45f, 0.47f, 0.52f, 1));
    auto& back = Place("BackGear", &pair.transform(), {0.09f, 0.02f, 0});
    Prop("l055_gear_back_grey", &back.transform(), {0, 0, 0}, {0.13f, 0.13f}, 65, Color(0.55f, 0.57f, 0.62f, 1));
    Prop("l055_gear_tooth_grey", &back.transform(), {0, -0.085f, 0}, {0.04f, 0.045f}, 65, Color(0.55f, 0.57f, 0.62f, 1));
    auto& gear = pair.AddComponent<ThoughtGear>();
    gear.frontGear = &front.transform();
    gear.backGear = &back.transform();
    return {engine::Ref<ThoughtGear>(&gear)};
}

InspirationBulb& Bulb(const std::string& name, engine::Transform* parent, const Vector3& at) {
    auto& go = Place(name, parent, at);
    auto& glass = Prop("l055_inspiration_bulb_yellow", &go.transform(), {0, 0, 0}, {0.6f, 0.75f}, 50, Color(1.0f, 0.92f, 0.3f, 1));
    auto& stars = Place(name + "Stars", &go.transform(), {0, 0.1f, 0});
    auto& bulb = go.AddComponent<InspirationBulb>();
    bulb.bulbRenderer = &glass;
    bulb.starParticles = &Burst(stars, Color(1.0f, 0.95f, 0.4f, 1), 49);
    return bulb;
}

// ---------------------------------------------------------------- the stools and the items

ItemController& PaintCan(engine::Transform* parent) {
    auto& can = Place("PaintCan", parent, {0, 0, 0});
    // The animator sits on the can but moves only this child. The can's own position stays free
    // for the slot or hand that holds it; animated directly, it would be pulled back to the
    // curve's height. The child's name has to match the path in the curves.
    auto& look = Place("PaintCanLook", &can.transform(), {0, 0, 0});
    Prop("l055_paint_can_blue", &look.transform(), {0, 0.35f, 0}, {0.6f, 0.7f}, 24, Color(0.2f, 0.4f, 0.85f, 1));
    Prop("l055_paint_can_lid_grey", &look.transform(), {0, 0.72f, 0}, {0.64f, 0.1f}, 25, Color(0.6f, 0.6f, 0.62f, 1));
    auto rest = Clip("Rest", 1.0f, true);
    rest->SetCurve("PaintCanLook", P::LocalPositionY, {{0, 0}, {1, 0}});
    // Rest writes the active flag as well as the height, because Fall ends with the look switched
    // off; playing Rest again brings it back.
    rest->SetCurve("PaintCanLook", P::Active, {{0, 1}});
    auto fall = Clip("Fall", 0.6f, false);
    // The can hops 0.5 up in 0.15 seconds, then drops to -3.0 by 0.6 seconds. The active curve
    // holds 1 until 0.59 and reaches 0 at 0.6, so the can vanishes just as it arrives at the
    // bottom instead of hanging there.
    fall->SetCurve("PaintCanLook", P::LocalPositionY, {{0, 0}, {0.15f, 0.5f}, {0.6f, -3.0f}});
    fall->SetCurve("PaintCanLook", P::Active, {{0, 1}, {0.59f, 1}, {0.6f, 0}});
    auto& animator = can.AddComponent<engine::Animator>();
    animator.SetController(TriggeredStates("L055PaintCan", {rest, fall}, {{"Fall", "Fall"}}));
    auto& item = can.AddComponent<PaintCanController>();
    item.fallAnimator = &animator;
    return item;
}

// Only the look, without trigger or layer. The origin is on the floor and the seat, 0.2 thick
// around 0.9, has its top at 1.0, the height at which Stool puts the item container.
engine::GameObject& StoolLook(const std::string& name, engine::Transform* room, const Vector3& at) {
    auto& stool = Place(name, room, at);
    Prop("l055_stool_seat_wood", &stool.transform(), {0, 0.9f, 0}, {1.2f, 0.2f}, 20, Color(0.62f, 0.42f, 0.25f, 1));
    Prop("l055_stool_leg_wood", &stool.transform(), {-0.4f, 0.4f, 0}, {0.12f, 0.9f}, 19, Color(0.5f, 0.34f, 0.2f, 1));
    Prop("l055_stool_leg_wood", &stool.transform(), {0.4f, 0.4f, 0}, {0.12f, 0.9f}, 19, Color(0.5f, 0.34f, 0.2f, 1));
    return stool;
}

// Adds to the look what makes a stool usable: an item slot on the seat, a facing point, a trigger
// and the component T, which has to offer the four fields set below. The interactables layer
// matters, since BuildLevel switches on the contact between that layer and the player.
template <class T>
T& Stool(const std::string& name, engine::Transform* room, const Vector3& at, ELocation location) {
    auto& stool = StoolLook(name, room, at);
    auto& slot = Place(name + "ItemContainer", &stool.transform(), {0, 1.0f, 0});
    auto& facing = Place(name + "FacingPoint", &stool.transform(), {0, 1.0f, 0});
    stool.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(stool, {1.8f, 1.6f});
    auto& interactable = stool.template AddComponent<T>();
    interactable.itemContainer = &slot.transform();
    interactable.facingPoint = &facing.transform();
    interactable.location = location;
    interactable.hintIconKeyName = "Grab";
    return interactable;
}

void BuildStools(engine::Transform* room) {
    // Adam's stool: drawn only while he stands (seated, his figure has its own).
    auto& adamStool = Stool<AdamStoolInteractable>("AdamStool", room, kAdamStool, ELocation::AdamStool);
    using Face = Scenes::Templates::WalkSpotOptions::Face;
    adamStool.interactableMoveTarget = &Scenes::Templates::WalkSpot("AdamStoolSpot", kAdamStoolSpot, {.endFace = Face::Left, .speed = 5.0f});
    // The paint can's stool in the middle of the floor.
    auto& canStool = Stool<StoolInteractable>("PaintCanStool", room, kCanStool, ELocation::ByDestinationEasel);
    // Placed under the stool's container, so it stands on the seat from the start. Setting
    // initialItem as well tells the stool about it; the parent alone only decides where the can is
    // drawn.
    auto& can = PaintCan(canStool.itemContainer.get());
    canStool.initialItem = &can;
    // The stool under the window: what lies on it falls out when the window opens.
    auto& windowStool = Stool<WindowStoolInteractable>("WindowStool", room, kWindowStool, ELocation::ByWindow);
    // At the height of the seat's top but under the room, so what is moved here is no longer
    // attached to the stool.
    windowStool.fallingItemContainer = &Place("FallingItems", room, {kWindowStool.x, kWindowStool.y + 1.0f, 0}).transform();
    // The box that Stool added through Trigger, fetched back by type. It has to exist by now, and
    // a second box collider on this object would make the choice unclear.
    windowStool.interactableTrigger = windowStool.gameObject().template GetComponent<engine::BoxCollider2D>();
    // The window's switch (its latch) and the curtain's cord.
    auto& latch = Place("WindowLatch", room, kWindowSwitch);
    Prop("l055_window_latch_white", &latch.transform(), {0, 0.3f, 0}, {0.5f, 0.5f}, 18, Color(0.95f, 0.95f, 0.92f, 1));
    // Its lever and pivot, dark on the white plate: a latch to turn, not a square of the wall.
    Prop("l055_window_latch_lever_dark", &latch.transform(), {0, 0.25f, 0}, {0.1f, 0.36f}, 19, Color(0.3f, 0.3f, 0.32f, 1));
    Prop("l055_window_latch_pivot_dark", &latch.transform(), {0, 0.4f, 0}, {0.16f, 0.16f}, 19, Color(0.3f, 0.3f, 0.32f, 1));
    latch.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(latch, {1.8f, 1.4f});
    auto& window = latch.AddComponent<WindowInteractable>();
    window.interactableMoveTarget = &Scenes::Templates::WalkSpot("WindowSpot", kWindowSpot, {.speed = 5.0f});
    window.hintIconKeyName = "Grab";
    auto& cord = Place("CurtainCord", room, kCurtainSwitch);
    Prop("l055_curtain_cord_gold", &cord.transform(), {0, 1.2f, 0}, {0.12f, 2.4f}, 18, Color(0.85f, 0.7f, 0.25f, 1));
    cord.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(cord, {1.6f, 1.4f});
    auto& curtain = cord.AddComponent<CurtainInteractable>();
    curtain.interactableMoveTarget = &Scenes::Templates::WalkSpot("CurtainSpot", kCurtainSpot, {.speed = 5.0f});
    curtain.hintIconKeyName = "Grab";
}

// ---------------------------------------------------------------- Adam and Vickey

void BuildAdam(engine::Transform* room, LockingScalableThinkingBubbleController& bubble) {
    // Adam exists twice: this seated figure belongs to the room and stays at the easel, while the
    // object "Adam" below walks, carries items and holds the actor. The actor gets both skeletons
    // and both shadows, so it can show the one that fits.
    auto& seated = Place("PaintingAdam", room, kAdamStool);
    seated.transform().SetLocalScale({2.0f, 2.0f, 1});
    auto* sitting = PainterSkeleton(seated);
    auto& seatedStool = StoolLook("PaintingStool", room, kAdamStool);
    (void)seatedStool;
    auto& paintingShadow = Prop("l055_adam_shadow_dark", room, {kAdamStool.x, kAdamStool.y - 0.1f, 0}, {1.6f, 0.35f}, 1, Color(0.42f, 0.32f, 0.24f, 1));

    auto& adam = Place("Adam", nullptr, kAdamStoolSpot);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    auto& standing = Place("StandingLook", &adam.transform(), {0, 0, 0});
    standing.transform().SetLocalScale({2.0f, 2.0f, 1});
    auto* standingSkeleton = PainterSkeleton(standing);
    auto& spineObject = Place("AdamSpine", &adam.transform(), {0, 0, 0});
    auto& spine = spineObject.AddComponent<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>();
    // The controller starts on the seated skeleton, and the mover reaches the animation through
    // it. The pointer is null when the skeleton data failed to load.
    spine.skeletonAnimation = sitting;
    parts.mover.spineController = &spine;
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    // The same layer as the floor's edges made in BuildLevel, so this small circle at his feet is
    // what meets them. Both have to keep the same layer, or the edges no longer hold him.
    feet.SetLayer(Layer::LayerId::OnlySelfAndWater);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto& standingShadow = Prop("l055_adam_shadow_dark", &adam.transform(), {0, -0.05f, 0}, {1.4f, 0.3f}, 1, Color(0.42f, 0.32f, 0.24f, 1));
    auto& hand = Place("AdamItemSlot", &adam.transform(), {0, 4.4f, 0});
    auto& actor = adam.AddComponent<WaitForInspirationAgainMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.bubble = &bubble;
    actor.sittingSkeletonAnimation = sitting;
    actor.standingSkeletonAnimation = standingSkeleton;
    actor.paintingShadow = &paintingShadow;
    actor.standingShadow = &standingShadow;
    actor.itemContainer = &hand.transform();
    // The bulbs hang on the room over the stool, 0.9 to each side and 5.0 and 5.3 up, so they stay
    // at the easel when Adam walks away.
    actor.inspirationBulbs = {&Bulb("InspirationBulbLeft", room, {kAdamStool.x - 0.9f, kAdamStool.y + 5.0f, 0}),
                              &Bulb("InspirationBulbRight", room, {kAdamStool.x + 0.9f, kAdamStool.y + 5.3f, 0})};
    using Face = Scenes::Templates::WalkSpotOptions::Face;
    actor.defaultEndWalk = &Scenes::Templates::WalkSpot("DefaultEndWalk", kDefaultEnd, {.endFace = Face::Left, .speed = 4.0f});
    actor.middleEndWalk = &Scenes::Templates::WalkSpot("MiddleEndWalk", kMiddleEnd, {.endFace = Face::Left, .speed = 4.0f});
    actor.topEndWalk = &Scenes::Templates::WalkSpot("TopEndWalk", kTopEnd, {.endFace = Face::Left, .speed = 4.0f});
    // Reads the three walks back from the actor, so it has to come after their assignments. A
    // further end walk needs adding to this list to get the same freeze type.
    for (auto* spot : {actor.defaultEndWalk.get(), actor.middleEndWalk.get(), actor.topEndWalk.get()})
        spot->freezeType = Codes::Modules::InteractableSystem::Core::EFreezeType::InputOnly;
}

void BuildVickey() {
    auto& vickeyObject = Place("Vickey", nullptr, kVickeyStart);
    using TableSpine = Codes::Levels::Common::Characters::Spine::TableAnimSpineController;
    auto* spine = Scenes::Templates::SkeletonFigure<TableSpine>(
        vickeyObject, {.level = "L055", .skeleton = "Vickey_SkeletonData", .skin = "Vickey_Teen_Default", .sortingOrder = 32, .scale = 2.0f,
                       .sortingLayer = kMiddle});
    Prop("l055_vickey_shadow_dark", &vickeyObject.transform(), {0, -0.05f, 0}, {1.3f, 0.3f}, 1, Color(0.42f, 0.32f, 0.24f, 1));
    auto& vickey = vickeyObject.AddComponent<VickeyController>();
    vickey.spineController = spine;
    // At the scene's root and not under Vickey: as her child the target would move along with her
    // and she would never reach it. Her shadow, in contrast, is her child so that it follows.
    vickey.walkTarget = &Place("VickeyWalkTarget", nullptr, kVickeyTarget).transform();
}

void BuildLevel() {
    // The last argument says whether to ignore the pair, so false switches the contact on. The
    // player has to meet the interactables layer for the triggers of the stools, the latch and the
    // cord to notice him.
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    // ---- the flow: the painter and the flow move every state after "Introduction"
    auto& flowObject = engine::GameObject::Create("L055LevelFlow");
    // The negative times leave out the timed moves, so the graph alone never leaves "Introduction"
    // or "End" here. The level's own code has to send those moves.
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L055LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L055_A0", "L055_A1", "L055_A2"});

    // ---- the page, the room's view, the inspirations' views and the ending's
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.97f, 0.95f, 0.9f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, 9.0f);
    // The three views have the same place and size, a little closer than the room's (8.4 against
    // 9.0), but each inspiration gets its own object for the flow to switch. Priority 11 lies
    // under the ending's 12, so the ending's view wins over an inspiration's view that is still
    // on.
    auto inspirationView = [&](const char* name) {
        auto& cam = Scenes::Templates::AddVirtualCamera(rig, name, {0.6f, 0.5f, -10}, 8.4f);
        cam.SetPriority(11);
        return &cam.gameObject();
    };
    flow.rabbitInspirationCam = inspirationView("VcamRabbit");
    flow.stillLifeInspirationCam = inspirationView("VcamStillLife");
    flow.duckInspirationCam = inspirationView("VcamDuck");
    auto& ending = Scenes::Templates::AddVirtualCamera(rig, "VcamEnding", {0, 0, -10}, 9.0f);
    ending.SetPriority(12);
    flow.endingCam = &ending.gameObject();

    // The ticket ending's close-up: it slides in from the left over four fifths of the view
    // (the frame split at 0.8), Vickey's hand holding up the two tickets.
    auto& closeUp = Place("TicketsCloseUp", &rig.camera->transform(), {kCloseUpEndX, 0, 10});
    auto* c = &closeUp.transform();
    Prop("l055_tickets_closeup_pink", c, {0, 0, 0}, {kCloseUpWidth, 17.0f}, 200, Color(0.96f, 0.82f, 0.86f, 1));
    Prop("l055_tickets_hand_skin", c, {0, -3.2f, 0}, {3.0f, 4.0f}, 201, Color(0.96f, 0.8f, 0.66f, 1));
    Prop("l055_ticket_yellow", c, {-1.7f, 0.6f, 0}, {4.2f, 2.0f}, 202, Color(0.98f, 0.84f, 0.25f, 1));
    Prop("l055_ticket_yellow", c, {1.5f, 1.3f, 0}, {4.2f, 2.0f}, 203, Color(0.98f, 0.84f, 0.25f, 1));
    Prop("l055_ticket_stripe_red", c, {-1.7f, 0.6f, 0}, {0.3f, 2.0f}, 204, Color(0.85f, 0.25f, 0.25f, 1));
    Prop("l055_ticket_stripe_red", c, {1.5f, 1.3f, 0}, {0.3f, 2.0f}, 205, Color(0.85f, 0.25f, 0.25f, 1));
    flow.cutsceneControl.cutscene1 = c;
    flow.cutsceneControl.cutscene1SplitX = kCloseUpSplitX;
    flow.cutsceneControl.cutscene1EndX = kCloseUpEndX;

    // The order of the builders matters: the room makes the window the curtain needs, the curtain
    // is completed by the easel, and the bubble has to exist before the gears, the puzzles and
    // Adam, who all refer to it.
    auto& room = engine::GameObject::Create("Room");
    BuildRoom(&room.transform());
    auto& curtain = BuildCurtain(&room.transform());
    BuildEasel(&room.transform(), curtain);
    BuildStools(&room.transform());
    // The walls around the floor Adam walks on.
    Scenes::Templates::FloorEdges(&room.transform(), kFloorLeft, kFloorRight, kFloorFront, kFloorBack, Layer::LayerId::OnlySelfAndWater);
    auto& bubble = ThoughtBubble();
    auto* window = engine::GameObject::Find("Window");
    // The cloud cover's controller also holds the gears, though they sit in Adam's bubble, so the
    // link can only be made once both exist. Without a window or its controller the gears aren't
    // built at all.
    if (auto* cover = window ? window->GetComponent<CloudCoverController>() : nullptr) cover->gears = Gears(*bubble.mainBubble);
    BuildPuzzles(bubble);
    BuildAdam(&room.transform(), bubble);
    BuildVickey();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L055") { BuildLevel(); }
