// "L091": Adam dozes at his studio desk while the big screen counts down to the New Year. The
// player shakes him awake (each shake also pushes the small props on the desk; props pushed past
// the desk's left edge fall into the trash can), lets him watch the screen or trace pictures on
// the tracing desk (a bear, a butterfly and a heart, seen through the tracing camera). Ten seconds
// before midnight he falls asleep for good; at zero the square cheers, the crowd bounces and the
// closing text is typed out.
//
// The flow's graph (no code of the level moves it): "Introduction" to "Interaction" after 3 s,
// "End" to "Exit" after 3 s. The countdown ends the level from "Interaction".
//
// Layout: see scenes/L091/L091Scene.h.
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L091/AdamInStudioMainActorController.h"
#include "Codes/Levels/L091/Container/ViewController/CountdownController.h"
#include "Codes/Levels/L091/Container/ViewController/DeskPropControllers.h"
#include "Codes/Levels/L091/Container/ViewController/TracingGameController.h"
#include "Codes/Levels/L091/Container/ViewController/TracingHandControllers.h"
#include "Codes/Levels/L091/Container/ViewController/TracingPaperControllers.h"
#include "Codes/Levels/L091/L091LevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimationClip.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L091/L091Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/ScratchSurface.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L091;
using namespace Codes::Levels::L091::Container;
using namespace Codes::Levels::L091::Container::ViewController;
using namespace Scenes::L091;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using P = engine::AnimatedProperty;
using Scenes::Templates::Clip;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
const Color kInk(0.12f, 0.14f, 0.22f, 1);
const Color kEyelidSkin(0.86f, 0.62f, 0.52f, 1);

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

engine::GameObject& Wall(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    auto& go = Place(name, parent, at);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return go;
}

void BuildStudio(engine::Transform* studio) {
    Prop("l091_studio_wall_grey", studio, {0, 4.0f, 0}, {60.0f, 24.0f}, -60, Color(0.72f, 0.74f, 0.78f, 1), kBack);
    Prop("l091_studio_floor_wood", studio, {0, -9.0f, 0}, {60.0f, 8.0f}, -59, Color(0.78f, 0.66f, 0.5f, 1), kBack);
    // The desk: its top and its front; the props stand on the top.
    Prop("l091_desk_top_walnut", studio, {(kDeskLeft + kDeskRight) / 2, kDeskTop - 0.15f, 0}, {kDeskRight - kDeskLeft, 0.3f}, -20,
         Color(0.45f, 0.3f, 0.18f, 1));
    Prop("l091_desk_front_walnut_dark", studio, {(kDeskLeft + kDeskRight) / 2, kDeskTop - 2.6f, 0}, {kDeskRight - kDeskLeft, 4.6f}, -21,
         Color(0.36f, 0.24f, 0.15f, 1));
    // The props are held on the desk's top by a floor under them, a ceiling along the screen's
    // lower edge (over the band too) and a wall at Adam's chair; the left edge is open towards the
    // gravity band.
    Wall("DeskSurface", studio, {(kDeskLeft + kDeskRight) / 2, kDeskTop - 0.25f, 0}, {kDeskRight - kDeskLeft, 0.5f});
    const float ceilingLeft = kGravityBandRight - kGravityBandWidth;
    Wall("DeskCeiling", studio, {(ceilingLeft + kPropsRight) / 2, kScreenBottom + 0.25f, 0}, {kPropsRight - ceilingLeft, 0.5f});
    Wall("DeskRightEnd", studio, {kPropsRight + 0.25f, (kDeskTop + kScreenBottom) / 2, 0}, {0.5f, 2.0f});
}

// The big screen with the square, its crowd, the digits and the closing text.
CountdownController& BuildScreen(engine::Transform* studio) {
    auto& screen = Place("BigScreen", studio, kScreen);
    auto* s = &screen.transform();
    Prop("l091_screen_bezel_black", s, {0, 0, 0}, kScreenSize, -40, Color(0.08f, 0.08f, 0.1f, 1), kBack);
    auto& square = Place("NewYearSquare", s, {0, 0, 0});
    Prop("l091_square_night_sky", &square.transform(), {0, 0, 0}, {13.4f, 6.0f}, -39, Color(0.12f, 0.16f, 0.35f, 1), kBack);
    auto& banner = Place("SquareBanner", &square.transform(), {0, 2.9f, 0});
    banner.transform().SetLocalScale({1, 0.25f, 1});
    Prop("l091_square_banner_gold", &banner.transform(), {0, 0, 0}, {8.0f, 0.8f}, -37, Color(0.95f, 0.78f, 0.25f, 1), kBack);
    banner.AddComponent<ViewTarget>();  // the square's cheer, read with the digits at the end
    // The banner waits furled along the sky's top and unfurls down at midnight, its lower edge
    // above the digits' top.
    auto idle = Clip("Waiting", 1.0f, true);
    idle->SetCurve("SquareBanner", P::LocalPositionY, {{0, 2.9f}, {1, 2.9f}});
    idle->SetCurve("SquareBanner", P::LocalScaleY, {{0, 0.25f}, {1, 0.25f}});
    auto cheer = Clip("NewYear", 0.6f, false);
    cheer->SetCurve("SquareBanner", P::LocalPositionY, {{0, 2.9f}, {0.6f, 2.6f}});
    cheer->SetCurve("SquareBanner", P::LocalScaleY, {{0, 0.25f}, {0.6f, 1.0f}});
    auto& squareAnimator = square.AddComponent<engine::Animator>();
    squareAnimator.SetController(Scenes::Templates::TriggeredStates("L091Square", {idle, cheer}, {{"NewYear", "NewYear"}}));
    // The crowd at the bottom of the picture.
    auto& crowd = Place("ExcitedCrowd", &square.transform(), {0, -2.5f, 0});
    const Color heads[] = {Color(0.95f, 0.75f, 0.6f, 1), Color(0.7f, 0.5f, 0.35f, 1), Color(0.9f, 0.65f, 0.5f, 1)};
    for (int i = 0; i < 13; ++i)
        Prop("l091_crowd_head", &crowd.transform(), {-6.0f + i * 1.0f, (i % 2) * 0.2f, 0}, {0.6f, 0.6f}, -36, heads[i % 3], kBack);
    auto& crowdFloat = crowd.AddComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>();
    crowdFloat.floatIntensity = {0, 0.25f, 0};
    crowdFloat.floatFrequency = 12.0f;
    auto& digits = Scenes::Templates::Label("CountdownText", s, {0, 0.5f, -0.01f}, "60", 36.0f, {8.0f, 2.6f}, -35, Color(1, 1, 1, 1));
    digits.SetSortingLayerName(kBack);
    auto& closing = Scenes::Templates::Label("NewYearText", s, {-1.5f, -1.3f, -0.01f}, "Happy New Year!", 11.0f, {10.0f, 1.0f}, -35,
                                             Color(1.0f, 0.85f, 0.3f, 1));
    closing.SetSortingLayerName(kBack);
    auto& countdown = screen.AddComponent<CountdownController>();
    countdown.countdownText = &digits;
    countdown.newYearText = &closing;
    countdown.squareAnimator = &squareAnimator;
    countdown.excitedCrowdFloat = &crowdFloat;
    return countdown;
}

void BuildProps(engine::Transform* studio) {
    const Color looks[] = {Color(0.9f, 0.3f, 0.25f, 1), Color(0.3f, 0.6f, 0.9f, 1), Color(0.95f, 0.85f, 0.3f, 1), Color(0.4f, 0.75f, 0.4f, 1)};
    const char* names[] = {"PropMug", "PropStapler", "PropNotepad", "PropCactus"};
    const char* sprites[] = {"l091_prop_mug_red", "l091_prop_stapler_blue", "l091_prop_notepad_yellow", "l091_prop_cactus_green"};
    for (int i = 0; i < 4; ++i) {
        auto& go = Place(names[i], studio, {kPropXs[i], kPropY, 0});
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetMass(1.0f);
        body.SetDrag(1.0f);
        body.SetFreezeRotation(true);
        go.AddComponent<engine::BoxCollider2D>().SetSize({kPropSize, kPropSize});
        Prop(std::string(sprites[i]), &go.transform(), {0, 0, 0}, {kPropSize, kPropSize}, 10, looks[i]);
        auto& prop = go.AddComponent<ShakePropController>();
        prop.rb2d = &body;
        prop.forceMagnitude = {2.0f, 2.0f};
        prop.degreeVariance = {0.0f, 0.0f};
    }
    // Past the desk's left edge: what reaches the band falls.
    auto& band = Scenes::Templates::Area("GravityBand", studio, kGravityBand, {kGravityBandWidth, 3.4f});
    auto& gravity = band.gameObject().AddComponent<GravityTrigger>();
    gravity.grav = 1.0f;
    gravity.torque = 1.0f;
    // The trash can below it: two walls, a floor and the score trigger inside.
    auto& can = Place("TrashCan", studio, kTrashCan);
    auto* c = &can.transform();
    Prop("l091_trash_can_steel", c, {0, 0, 0}, {4.0f, 3.0f}, 20, Color(0.55f, 0.58f, 0.62f, 1));
    Prop("l091_trash_can_rim_dark", c, {0, 1.45f, 0}, {4.2f, 0.2f}, 21, Color(0.3f, 0.32f, 0.35f, 1));
    Wall("TrashCanLeft", c, {-2.1f, 0, 0}, {0.2f, 3.0f});
    Wall("TrashCanRight", c, {2.1f, 0, 0}, {0.2f, 3.0f});
    Wall("TrashCanFloor", c, {0, -1.5f, 0}, {4.4f, 0.2f});
    auto& score = Scenes::Templates::Area("TrashCanScore", c, {0, -0.5f, 0}, {3.8f, 1.6f});
    auto& trash = can.AddComponent<TrashCanController>();
    trash.scoreTrigger = &score;
    // The far wall keeps a prop pushed over the can from leaving the studio.
    Wall("StudioLeftWall", studio, {-12.5f, -3.0f, 0}, {0.5f, 12.0f});
}

AdamInStudioMainActorController& BuildAdam(engine::Transform* studio, MinMaxFloat awakeRange) {
    auto& adam = Place("Adam", studio, kAdam);
    adam.SetLayer(Layer::LayerId::Player);
    auto& body = adam.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = adam.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    mover.rb2d = &body;
    Prop("l091_adam_chair_black", studio, {kAdam.x + 0.2f, kAdam.y + 0.2f, 0}, {2.4f, 3.0f}, -27, Color(0.15f, 0.15f, 0.18f, 1));
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        adam, {.level = "L091", .skeleton = "AdamStudio_SkeletonData", .skin = "Adam_MidAge_Default", .sortingOrder = -25, .scale = 3.4f,
               .at = {0, -2.2f, 0}, .clip = "Asleep", .configKey = "Default", .sortingLayer = kMiddle});
    mover.spineController = spine;
    auto& actor = adam.AddComponent<AdamInStudioMainActorController>();
    actor.moverController = &mover;
    actor.inputController = &input;
    actor.awakeRange = awakeRange;
    return actor;
}

// The paper animator's clip: `sheet` slides along x from `from` to `to` over `length`.
std::shared_ptr<engine::AnimationClip> SheetClip(const std::string& name, float length,
                                                 const std::vector<std::tuple<std::string, float, float>>& moves) {
    auto clip = Clip(name, length, false);
    for (const auto& [path, from, to] : moves) clip->SetCurve(path, P::LocalPositionX, {{0, from}, {length, to}});
    return clip;
}

engine::Color InkColor(int, int, int, int) { return engine::Color(0.97f, 0.97f, 0.95f, 0.86f); }
engine::Color PenBrush(int x, int y, int w, int h) {
    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    return dx * dx + dy * dy < 0.25f ? engine::Color(1, 1, 1, 1) : engine::Color(1, 1, 1, 0);
}

// One pattern: its reference picture (the trace target, holding its zones) and its tracing
// sheet above, whose frosted paper the pen wipes clear so the dark stroke shows.
struct Sheet {
    TracingPaperController* paper;
    engine::Transform* target;
};
Sheet BuildSheet(engine::Transform* sheets, engine::Transform* targets, engine::Camera* camera, const std::string& name, EPattern pattern,
                 const Color& look, const std::vector<Vector2>& shape) {
    // The reference: a dark sheet with the pattern's outline in its colour, and its zones.
    auto& target = Place(name + "TraceTarget", targets, {0, 0, 0});
    for (const auto& at : shape)
        Prop("l091_" + name + "_pattern_dot", &target.transform(), {at.x, at.y, 0}, {0.7f, 0.7f}, 61, look, kMiddle);
    for (int i = 0; i < 12; ++i) {
        auto& zone = Scenes::Templates::Area(name + "DrawZone" + std::to_string(i), &target.transform(),
                                             {kZoneFirstX + i * kZoneStep, 0, 0}, {0.6f, 2.6f});
        auto& z = zone.gameObject().AddComponent<TracingZoneController>();
        z.triggerZone = &zone;
        z.zoneType = EZoneType::ShouldDraw;
        z.ownerPaper = pattern;
        Prop("l091_zone_guide_" + name, &zone.transform(), {0, 0, 0}, {0.2f, 0.2f}, 62, look, kMiddle);
    }
    const auto avoid = [&](const char* kind, const Vector3& at, EZoneType type, const Color& c) {
        auto& zone = Scenes::Templates::Area(name + kind, &target.transform(), at, {1.2f, 1.2f});
        auto& z = zone.gameObject().AddComponent<TracingZoneController>();
        z.triggerZone = &zone;
        z.zoneType = type;
        z.ownerPaper = pattern;
        Prop(std::string("l091_zone_") + kind, &zone.transform(), {0, 0, 0}, {1.2f, 1.2f}, 62, c, kMiddle);
    };
    avoid("AvoidMinor", {0, 3.8f, 0}, EZoneType::ShouldAvoidMinor, Color(0.95f, 0.6f, 0.2f, 1));
    avoid("AvoidMajor", {0, -3.8f, 0}, EZoneType::ShouldAvoidMajor, Color(0.9f, 0.2f, 0.2f, 1));
    // The tracing sheet, off to the right until the animator lays it.
    auto& sheet = Place(name + "Sheet", sheets, {kSheetWidth + 16.0f, 0, 0});
    auto& surface = Place(name + "SheetPaper", &sheet.transform(), {0, 0, -0.01f});
    constexpr int kW = 720, kH = 480;
    auto sprite = engine::Sprite::Create(Scenes::Templates::PaintedPicture(("l091_" + name + "_tracing_paper").c_str(), kW, kH, InkColor),
                                         {0, 0, kW, kH}, {0.5f, 0.5f}, kW / kSheetWidth);
    auto& renderer = surface.AddComponent<engine::SpriteRenderer>();
    renderer.SetSortingLayerName(kMiddle);
    renderer.SetSortingOrder(64);
    auto& module = Place(name + "SheetScratch", &sheet.transform(), {0, 0, 0});
    auto& manager = Scenes::Templates::SpriteScratchSet(module, surface, camera, Codes::Modules::ScratchPaint::Core::ScratchQuality::Medium, false);
    manager.scratchSurfaceSprite = sprite;
    manager.eraseTexture = Scenes::Templates::PaintedPicture("l091_pen_brush", 16, 16, PenBrush);
    auto& paper = sheet.AddComponent<TracingPaperController>();
    paper.scratchManager = &manager;
    paper.pattern = pattern;
    return {&paper, &target.transform()};
}

std::vector<Vector2> Outline(EPattern pattern) {
    std::vector<Vector2> dots;
    for (int i = 0; i < 12; ++i) dots.push_back({kZoneFirstX + i * kZoneStep, 0});
    const auto ring = [&](float cx, float cy, float r, int n) {
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * i / n;
            dots.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    };
    switch (pattern) {
        case EPattern::Bear:
            ring(0, 1.8f, 1.6f, 10);
            ring(-1.4f, 3.3f, 0.5f, 5);
            ring(1.4f, 3.3f, 0.5f, 5);
            break;
        case EPattern::Butterfly:
            ring(-2.0f, 2.0f, 1.3f, 8);
            ring(2.0f, 2.0f, 1.3f, 8);
            ring(-1.6f, -2.0f, 0.9f, 6);
            ring(1.6f, -2.0f, 0.9f, 6);
            break;
        case EPattern::Heart:
            ring(-1.2f, 2.0f, 1.2f, 8);
            ring(1.2f, 2.0f, 1.2f, 8);
            for (int i = 0; i < 5; ++i) dots.push_back({-2.2f + i * 0.55f, 0.8f - i * 0.6f});
            for (int i = 0; i < 4; ++i) dots.push_back({2.2f - i * 0.55f, 0.8f - i * 0.6f});
            break;
    }
    return dots;
}

// The paper animator lays, takes away and replaces the sheets (clip lengths as the game's).
engine::Animator& BuildPaperAnimator(engine::GameObject& sheets) {
    const float off = kSheetWidth + 16.0f, away = -(kSheetWidth + 16.0f);
    auto rest = Clip("Rest", 1.0f, true);
    auto start = SheetClip("StartGame", 2.8f, {{"BearSheet", off, 0}});
    auto completeBear = SheetClip("CompleteBearTrace", 4.8f, {{"BearSheet", 0, away}, {"ButterflySheet", off, 0}});
    auto completeButterfly = SheetClip("CompleteButterflyTrace", 4.8f, {{"ButterflySheet", 0, away}, {"HeartSheet", off, 0}});
    auto completeHeart = SheetClip("CompleteHeartTrace", 2.0f, {{"HeartSheet", 0, away}});
    auto replaceBear = SheetClip("ReplaceBearTrace", 3.2f, {{"BearSheet", 0, 0}});
    auto replaceButterfly = SheetClip("ReplaceButterflyTrace", 3.2f, {{"ButterflySheet", 0, 0}});
    auto replaceHeart = SheetClip("ReplaceHeartTrace", 3.2f, {{"HeartSheet", 0, 0}});
    auto& paperAnimator = sheets.AddComponent<engine::Animator>();
    paperAnimator.SetController(Scenes::Templates::TriggeredStates(
        "L091Papers", {rest, start, completeBear, completeButterfly, completeHeart, replaceBear, replaceButterfly, replaceHeart},
        {{"StartGame", "StartGame"},
         {"CompleteBearTrace", "CompleteBearTrace"},
         {"CompleteButterflyTrace", "CompleteButterflyTrace"},
         {"CompleteHeartTrace", "CompleteHeartTrace"},
         {"ReplaceBearTrace", "ReplaceBearTrace"},
         {"ReplaceButterflyTrace", "ReplaceButterflyTrace"},
         {"ReplaceHeartTrace", "ReplaceHeartTrace"}}));
    return paperAnimator;
}

// Adam's hand: a body moved by its own input, the tilt and elbow pivots, the pen tip.
engine::GameObject& BuildTracingHand(engine::Transform* d) {
    auto& hand = Place("AdamTracingHand", d, kHandExit);
    hand.SetLayer(Layer::LayerId::Player);
    auto& handBody = Scenes::Templates::FloatingBody(hand, 0.0f);
    handBody.SetFreezeRotation(true);
    auto& reach = hand.AddComponent<engine::CircleCollider2D>();
    reach.SetRadius(0.3f);
    reach.SetIsTrigger(true);
    auto& handInput = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = hand.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &handBody;
    auto& tilt = Place("AutoRotatePivot", &hand.transform(), {0, 0, 0});
    auto& elbow = Place("ElbowPivot", &tilt.transform(), {0, -6.0f, 0});
    Prop("l091_hand_sleeve_blue", &elbow.transform(), {0, 2.6f, 0}, {1.4f, 5.4f}, 70, Color(0.3f, 0.4f, 0.65f, 1), kMiddle);
    Prop("l091_hand_skin", &elbow.transform(), {0, 5.5f, 0}, {1.1f, 1.0f}, 71, Color(0.95f, 0.78f, 0.65f, 1), kMiddle);
    // The pen tip rides on a body of its own, so its contacts are its own: the hand's reach alone
    // tells whether the hand is over the sheet, and lifting the pen there leaves it over the sheet.
    auto& tip = Place("PenTip", &hand.transform(), {0, 0, 0});
    tip.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& tipTrigger = tip.AddComponent<engine::CircleCollider2D>();
    tipTrigger.SetRadius(0.25f);
    tipTrigger.SetIsTrigger(true);
    tip.AddComponent<TracePointLocator>();
    Prop("l091_pen_tip_black", &tip.transform(), {0, 0, 0}, {0.3f, 0.3f}, 72, Color(0.05f, 0.05f, 0.05f, 1), kMiddle);
    auto& sleepA = Place("SleepPointA", d, {6.0f, -4.0f, 0});
    auto& sleepB = Place("SleepPointB", d, {-3.0f, 4.5f, 0});
    auto& tracing = hand.AddComponent<AdamTracingController>();
    tracing.traceHandGameInput = &handInput;
    tracing.drawTrigger = &tipTrigger;
    tracing.smoothMover = &mover;
    tracing.elbowPivot = &elbow.transform();
    tracing.autoRotatePivot = &tilt.transform();
    tracing.tracePoint = &tip.transform();
    tracing.sleepPoints = {&sleepA.transform(), &sleepB.transform()};
    return hand;
}

// Adam's head above the desk, with the eyelids the warning blinks.
void BuildAdamHead(engine::Transform* d) {
    // At the desk's left, under the goal title's corner.
    auto& head = Place("AdamHead", d, {-11.5f, kHeadY, 0});
    Prop("l091_head_skin", &head.transform(), {0, 0, 0}, {3.0f, 3.0f}, 66, Color(0.95f, 0.78f, 0.65f, 1), kMiddle);
    // The closed eyes' dark line, and over it the eyelids: two skin bands whose gap is the
    // material's "_EyeOpen" (2, wide open, shows the whole line; the blink's 0.1 covers it).
    Prop("l091_head_eyes_dark", &head.transform(), {0, 0.2f, 0}, {2.0f, 0.5f}, 67, Color(0.2f, 0.15f, 0.12f, 1), kMiddle);
    auto& eyelid = Prop("l091_head_eyelids", &head.transform(), {0, 0.2f, 0}, {2.2f, 0.7f}, 68, kEyelidSkin, kMiddle);
    eyelid.SetSharedMaterial(std::make_shared<engine::Material>());
    auto still = Clip("Still", 1.0f, true);
    still->SetCurve("", P::LocalPositionY, {{0, kHeadY}, {1, kHeadY}});
    auto impact = Clip("Impact", 0.4f, false);
    impact->SetCurve("", P::LocalPositionY, {{0, kHeadY}, {0.15f, kHeadY - 0.8f}, {0.4f, kHeadY}});
    auto& headAnimator = head.AddComponent<engine::Animator>();
    headAnimator.SetController(Scenes::Templates::TriggeredStates("L091Head", {still, impact}, {{"Impact", "Impact"}}));
    auto& headController = head.AddComponent<AdamHeadController>();
    headController.headAnimator = &headAnimator;
    headController.eyelidRenderer = &eyelid;
}

// The tracing desk: the reference sheet and the three sheets to trace, the hand, the head, the
// game that runs them and the camera locked on the desk.
engine::GameObject& BuildTracingDesk(L091LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig) {
    auto& desk = Place("TracingDesk", nullptr, kTracingDesk);
    auto* d = &desk.transform();
    // The desk's wood fills the tracing camera's whole view (32 x 18) and a margin round it.
    Prop("l091_tracing_desk_wood", d, {0, 0, 0}, {36.0f, 22.0f}, 50, Color(0.8f, 0.68f, 0.52f, 1), kMiddle);
    Prop("l091_reference_sheet_navy", d, {0, 0, 0}, {kSheetWidth, kSheetHeight}, 60, kInk, kMiddle);
    auto& area = Scenes::Templates::Area("PaperDrawZone", d, {0, 0, 0}, {kSheetWidth, kSheetHeight});
    area.gameObject().AddComponent<PaperDrawZoneLocator>();
    auto& targets = Place("TraceTargets", d, {0, 0, 0});
    auto& sheets = Place("TracingSheets", d, {0, 0, 0});
    auto bear = BuildSheet(&sheets.transform(), &targets.transform(), rig.camera, "Bear", EPattern::Bear, Color(0.75f, 0.5f, 0.3f, 1),
                           Outline(EPattern::Bear));
    auto butterfly = BuildSheet(&sheets.transform(), &targets.transform(), rig.camera, "Butterfly", EPattern::Butterfly,
                                Color(0.6f, 0.45f, 0.9f, 1), Outline(EPattern::Butterfly));
    auto heart = BuildSheet(&sheets.transform(), &targets.transform(), rig.camera, "Heart", EPattern::Heart, Color(0.95f, 0.35f, 0.45f, 1),
                            Outline(EPattern::Heart));
    auto& paperAnimator = BuildPaperAnimator(sheets);

    auto& entry = Place("HandEntryTarget", d, kHandEntry);
    auto& exit = Place("HandExitTarget", d, kHandExit);
    auto& hand = BuildTracingHand(d);
    BuildAdamHead(d);

    auto& game = desk.AddComponent<TracingGameController>();
    game.bearPaper = bear.paper;
    game.butterflyPaper = butterfly.paper;
    game.heartPaper = heart.paper;
    game.bearTraceTarget = bear.target;
    game.butterflyTraceTarget = butterfly.target;
    game.heartTraceTarget = heart.target;
    game.paperAnimator = &paperAnimator;
    game.adamTracingTransform = &hand.transform();
    game.handEntryTarget = &entry.transform();
    game.handExitTarget = &exit.transform();

    auto& cam = Scenes::Templates::AddVirtualCamera(rig, "LockTracingCam", kTracingCamera, 9.0f);
    cam.SetPriority(30);
    cam.gameObject().SetActive(false);
    flow.lockTracingCam = &cam;
    return hand;
}

// The level, with Adam staying awake for a time drawn from `awakeRange`.
void BuildL091(MinMaxFloat awakeRange) {
    auto& flowObject = engine::GameObject::Create("L091LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L091LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L091_A0", "L091_A1", "L091_A2"});

    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.82f, 0.8f, 0.78f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow);

    auto& studio = Place("Studio", nullptr, {0, 0, 0});
    auto* st = &studio.transform();
    BuildStudio(st);
    BuildScreen(st);
    BuildProps(st);
    auto& adam = BuildAdam(st, awakeRange);

    // The studio's cameras: the overview (always there), Adam asleep (2 s into the introduction)
    // and the awake view, which leads while he is not dozing.
    Scenes::Templates::AddVirtualCamera(rig, "StudioCam", kStudioCamera, 9.0f).SetPriority(5);
    auto& sleeping = Scenes::Templates::AddVirtualCamera(rig, "SleepingCam", kSleepingCamera, 8.0f);
    sleeping.SetPriority(10);
    sleeping.gameObject().SetActive(false);
    auto& awake = Scenes::Templates::AddVirtualCamera(rig, "AwakeCam", kStudioCamera, 9.0f);
    awake.SetPriority(20);
    awake.gameObject().SetActive(false);
    flow.sleepingCam = &sleeping;
    flow.awakeCam = &awake;
    auto& hand = BuildTracingDesk(flow, rig);
    // While the tracing camera is up Adam shows as his tracing hand, which the player moves while
    // its own input is on (Adam's own input takes nothing then): the view check measures him by it.
    auto& steered = adam.gameObject().AddComponent<Codes::Debugger::ViewSteeredPart>();
    steered.shownPart = &hand;
    steered.SetShownWhile(&flow.lockTracingCam->gameObject(), hand.GetComponent<Codes::Modules::InputSystem::GameInput>());
}

}  // namespace

MOMENTS_LEVEL_SCENE("L091") { BuildL091({10.0f, 18.0f}); }
// Adam stays awake 40 s at a time: the routes that trace all three pictures in one waking.
MOMENTS_LEVEL_VARIANT("L091LongAwake", "L091") { BuildL091({40.0f, 40.0f}); }
