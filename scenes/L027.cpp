// "L027": the night Adam and Jessi look at the stars. A night sky fills the page: the stars of
// the great dipper and of a heart in the middle, two rows of stars along the bottom whose notes
// play a song, Adam and Jessi on a hill at the bottom left with their bubbles above them, and
// the roof of a building along the bottom right. The player steers a finger; a held press links
// every star the finger passes to the one before. Moving the finger onto the roof slides the
// scene up to the building, whose three lights-out puzzles follow one another; once they are
// solved a hidden star shows, the sky darkens and the scene slides back to the sky.
//
// No code of the level moves a state, so the graph moves the level on: "Introduction" to
// "Interaction" after kIntroductionSeconds (the frame splits on that entry, a scene binding),
// "Interaction" to "End" after kInteractionSeconds of star gazing, "End" to "Exit" after
// kEndToExit, so the figure's ending (2 s after "End") is seen.
//
// Layout: see scenes/L027/L027Scene.h. No art exists: every picture is a stand-in named after
// what it shows; a star's sprite is named after its note ("Star1" Do to "Star6" La); Adam and
// Jessi are one skeleton drawn with stand-in parts.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L027/Container/ViewController/StarGazeControllers.h"
#include "Codes/Levels/L027/L027LevelFlow.h"
#include "Codes/Levels/L027/SkyGraph.h"
#include "Codes/Levels/L027/StarGazeBubbles.h"
#include "Codes/Levels/L027/StarGazeMainActorController.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/graph/Tasks.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "scenes/L027/L027Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L027;
using namespace Codes::Levels::L027::Container;
using namespace Codes::Levels::L027::Container::ViewController;
using namespace Scenes::L027;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

// The finger's guard (a solid circle under it) and the bars that hold it: they meet each other
// and nothing else.
constexpr int kGuardLayer = 22;
constexpr int kBarLayer = 24;

// Sorting orders on the default layer.
constexpr int kSkyOrder = -100;
constexpr int kBuildingOrder = -80;
constexpr int kStarOrder = 0;
constexpr int kLineOrder = 5;
constexpr int kFigureOrder = 20;
constexpr int kFingerOrder = 60;

const Color kLineColour{1.0f, 0.95f, 0.6f, 1};
const Color kLit{1.0f, 0.88f, 0.4f, 1};
const Color kDark{0.1f, 0.11f, 0.2f, 1};

// The template of the sky's lines: world points, pale gold.
std::shared_ptr<engine::Prefab> SkyLine() {
    return std::make_shared<engine::Prefab>("L027SkyLine", [](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.SetUseWorldSpace(true);
        line.SetPositionCount(2);
        line.SetStartWidth(0.12f);
        line.SetEndWidth(0.12f);
        line.SetStartColor(kLineColour);
        line.SetEndColor(kLineColour);
        line.SetSortingOrder(kLineOrder);
    });
}

// The template of the lines Adam draws in his bubble: dark ink.
std::shared_ptr<engine::Prefab> BubbleLine() {
    return std::make_shared<engine::Prefab>("L027BubbleLine", [](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.SetStartWidth(0.1f);
        line.SetEndWidth(0.1f);
        line.SetStartColor(Color(0.15f, 0.15f, 0.3f, 1));
        line.SetEndColor(Color(0.15f, 0.15f, 0.3f, 1));
    });
}

// A bar that only the finger's guard meets.
engine::GameObject& Bar(const std::string& name, engine::Transform* parent, const Vector3& at, float width) {
    auto& bar = Place(name, parent, at);
    bar.SetLayer(kBarLayer);
    bar.AddComponent<engine::BoxCollider2D>().SetSize({width, 0.2f});
    return bar;
}

// An animator whose "Show" trigger takes its object's child `streak` from hidden to a flight of
// `seconds` from `fromX` to `toX` (local x), looping.
engine::Animator& ShowAnimator(engine::GameObject& go, const std::string& name, const std::string& streak, float fromX, float toX,
                               float seconds) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter(MeteorShowerController::kShowTrigger, engine::AnimatorControllerParameterType::Trigger);
    auto idle = std::make_shared<engine::AnimationClip>(name + "_Idle", 1.0f, true);
    idle->SetCurve(streak, engine::AnimatedProperty::Active, {{0, 0.0f}, {1, 0.0f}});
    auto show = std::make_shared<engine::AnimationClip>(name + "_Show", seconds, true);
    show->SetCurve(streak, engine::AnimatedProperty::Active, {{0, 1.0f}, {seconds, 1.0f}});
    show->SetCurve(streak, engine::AnimatedProperty::LocalPositionX, {{0, fromX}, {seconds, toX}});
    show->SetCurve(streak, engine::AnimatedProperty::LocalPositionY, {{0, 0.0f}, {seconds, -0.5f * (toX - fromX)}});
    auto& layer = controller->AddLayer("Base Layer");
    auto& first = layer.AddState(name + "_Idle", idle);
    layer.AddState(name + "_Show", show);
    first.AddTransition(name + "_Show").If(MeteorShowerController::kShowTrigger);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// One puzzle of the building: 3 x 3 windows, lit where `lit` says (row-major from the bottom).
LightsOutGridController& Puzzle(engine::Transform& row, int index, const std::array<bool, 9>& lit) {
    auto& grid = Place("Puzzle" + std::to_string(index), &row, {kPuzzleSpacing * static_cast<float>(index) + kPuzzleOffsetX, 0, 0});
    PlainArea("l027_building_wall_" + std::to_string(index), &grid.transform(), {0, 0, 0.5f}, {8.6f, 8.6f}, Color(0.32f, 0.3f, 0.38f, 1),
              kBuildingOrder);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const bool on = lit[static_cast<size_t>(y * 3 + x)];
            auto& window = PlainArea("Light" + std::to_string(index) + "_" + std::to_string(x) + "_" + std::to_string(y), &grid.transform(),
                                     {(static_cast<float>(x) - 1) * kWindowSpacing, (static_cast<float>(y) - 1) * kWindowSpacing, 0},
                                     {kWindowSize, kWindowSize}, on ? kLit : kDark, kBuildingOrder + 2);
            auto& go = window.gameObject();
            go.SetLayer(Layer::LayerId::Interactables);
            go.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
            auto& unit = go.AddComponent<LightsOutUnit>();
            unit.lightColor = kLit;
            unit.darkColor = kDark;
            unit.isOn = on;
            unit.coordinateList = {Vector2(static_cast<float>(x), static_cast<float>(y))};
        }
    auto& controller = grid.AddComponent<LightsOutGridController>();
    controller.levelIndex = index;
    return controller;
}

// What the parts of the scene hand to each other while it is built.
struct L027Scene {
    L027LevelFlow* flow = nullptr;
    engine::GameObject* locatorObject = nullptr;
    engine::SpriteRenderer* skyDarkFar = nullptr;
    engine::SpriteRenderer* skyDark = nullptr;
    engine::SpriteRenderer* glow = nullptr;
    engine::SpriteRenderer* hiddenStar = nullptr;
    engine::GameObject* starRoot = nullptr;
    engine::GameObject* lineRoot = nullptr;
    ChangeMiniGameTrigger* toBuilding = nullptr;
    engine::GameObject* strokeBar = nullptr;
    engine::GameObject* hand = nullptr;
};

// The flow, whose star gazing ends after a set time.
void BuildFlow(L027Scene& scene) {
    auto& flowObject = engine::GameObject::Create("L027LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    {
        // Star gazing ends after a set time: no code of the level ends it.
        auto* interaction = states.interaction;
        auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
        fsm->Connect(*states.interaction, *states.end)
            ->SetCondition(std::make_unique<engine::FunctionCondition>(
                [interaction](auto*, auto*) { return interaction->elapsedTime() + 1e-6f >= kInteractionSeconds; }));
    }
    auto& flow = flowObject.AddComponent<L027LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L027_A0", "L027_A1", "L027_A2", "L027_A3"});
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L027LevelFlow>(&flow)] {
        if (f) f->OnEnterInteractionState();
    });
    scene.flow = &flow;
}

// The camera and the page. The night is dark, so the title and page number are in pale ink.
void BuildCameraAndPage(L027Scene& scene) {
    auto& flow = *scene.flow;
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.05f, 0.06f, 0.16f, 1));
    // A steep gutter: split at 0.4 it runs right of Adam and Jessi on their hill (at the default
    // slant of 1 it crossed them).
    rig.frame->tilt = 0.3f;
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = Color(0.92f, 0.9f, 0.75f, 1), .pageColor = Color(0.92f, 0.9f, 0.75f, 1)});
    rig.frame->SetClipValue(1.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamSky", {0, 0, -10}, 9.0f);
}

// The sky, its darker layers (clear until the puzzle is over) and the glow of the town.
void BuildSky(L027Scene& scene) {
    auto& locator = scene.locatorObject->transform();
    PlainArea("l027_sky_night_blue", &locator, {0, 0, 2}, {34, 20}, Color(0.12f, 0.16f, 0.38f, 1), kSkyOrder);
    auto& skyDarkFar = PlainArea("l027_sky_dark_far", &locator, {0, 2, 1.9f}, {34, 16}, Color(0.06f, 0.07f, 0.2f, 0), kSkyOrder + 1);
    auto& skyDark = PlainArea("l027_sky_dark_near", &locator, {0, 5, 1.8f}, {34, 10}, Color(0.03f, 0.03f, 0.1f, 0), kSkyOrder + 2);
    auto& glow = PlainArea("l027_town_glow_violet", &locator, {0, -6.5f, 1.7f}, {34, 5}, Color(0.45f, 0.3f, 0.55f, 0.55f), kSkyOrder + 3);
    auto& hill = PlainArea("l027_hill_dark_green", &locator, {-11.0f, -8.4f, 1.5f}, {12, 2.4f}, Color(0.1f, 0.25f, 0.18f, 1), kSkyOrder + 5);
    (void)hill;
    auto& roof = PlainArea("l027_roof_slate", &locator, kRoofTrigger + Vector3{0, -0.3f, 1.4f}, {kRoofWidth, 1.6f}, Color(0.3f, 0.28f, 0.36f, 1),
                           kSkyOrder + 6);
    (void)roof;
    AddProp("l027_roof_window_lit", &locator, kRoofTrigger + Vector3{3.0f, -0.3f, 1.3f}, {1.0f, 0.8f}, kSkyOrder + 7);
    auto& hiddenStar = AddProp("l027_hidden_star_gold", &locator, kHiddenStar, {1.6f, 1.6f}, kStarOrder + 1);
    hiddenStar.gameObject().SetActive(false);
    scene.skyDarkFar = &skyDarkFar;
    scene.skyDark = &skyDark;
    scene.glow = &glow;
    scene.hiddenStar = &hiddenStar;
}

// The stars: the root holds the stars only, in index order; the lines drawn between them.
void BuildStars(L027Scene& scene) {
    auto& locator = scene.locatorObject->transform();
    auto& starRoot = Place("SkyStars", &locator, {0, 0, 0});
    for (int i = 0; i < kStarCount; ++i) {
        const std::string spriteName = "Star" + std::to_string(kStarNoteDigits[static_cast<size_t>(i)]);
        auto& star = Place("Star" + std::to_string(i), &starRoot.transform(), kStars[static_cast<size_t>(i)]);
        star.SetLayer(Layer::LayerId::Interactables);
        auto& picture = star.AddComponent<engine::SpriteRenderer>();
        picture.SetSprite(engine::Sprite::CreatePlaceholder(spriteName, {70, 70}));
        picture.SetSortingOrder(kStarOrder);
        auto& touch = star.AddComponent<engine::CircleCollider2D>();
        touch.SetRadius(kStarRadius);
        touch.SetIsTrigger(true);
        star.AddComponent<LinkableStar>();
    }
    auto& lineRoot = Place("SkyLines", &locator, {0, 0, 0});
    scene.starRoot = &starRoot;
    scene.lineRoot = &lineRoot;
}

// The roof: the way to the building, and the bar that holds the finger above it in a stroke.
void BuildRoof(L027Scene& scene) {
    auto& locator = scene.locatorObject->transform();
    auto& roofTrigger = Scenes::Templates::Area("LightsOutTrigger", &locator, kRoofTrigger, {kRoofWidth, 1.0f});
    auto& toBuilding = roofTrigger.gameObject().AddComponent<ChangeMiniGameTrigger>();
    toBuilding.miniGameType = EMiniGameType::LightsOut;
    auto& strokeBar = Bar("StrokeBar", &locator, {kRoofTrigger.x, kStrokeBarY, 0}, kRoofWidth + 1.0f);
    strokeBar.SetActive(false);
    scene.toBuilding = &toBuilding;
    scene.strokeBar = &strokeBar;
}

// Adam and Jessi on the hill, their bubbles above them.
void BuildAdamAndJessi(L027Scene& scene) {
    auto& locator = scene.locatorObject->transform();
    auto& pair = Place("AdamAndJessi", &locator, kFigure);
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
        pair, {.level = "L027", .skeleton = "AdamJessi_SkeletonData", .skin = "Default", .sortingOrder = kFigureOrder, .scale = kFigureScale,
               .configKey = nullptr});
    auto& figure = pair.AddComponent<AdamJessiSpineController>();
    figure.spine = spine;
    auto addPulse = [](engine::GameObject& go) -> Codes::Levels::Common::IdleScaleControl& {
        auto& pulse = go.AddComponent<Codes::Levels::Common::IdleScaleControl>();
        pulse.scaleIntensity = {0.03f, 0.05f, 0};
        pulse.scaleFrequency = 12.0f;
        pulse.multiply = 0.0f;
        pulse.SetEnabled(false);
        return pulse;
    };
    auto& adamPulseObject = Place("AdamPulse", &pair.transform(), {0, 0, 0});
    auto& jessiPulseObject = Place("JessiPulse", &pair.transform(), {0, 0, 0});
    auto& adamPulse = addPulse(adamPulseObject);
    auto& jessiPulse = addPulse(jessiPulseObject);

    const Scenes::Templates::MangaBubbleLook look{.prefix = "l027", .ink = Color(0.12f, 0.1f, 0.14f, 1), .sortingLayer = "Front"};
    auto& adamBubble = Scenes::Templates::MangaBubbleOf<AdamBaseMangaBubble>("AdamBubble", &locator, kAdamBubble, {4.0f, 3.0f}, 70, look);
    adamBubble.adamIdleScale = &adamPulse;
    adamBubble.lineLeftDownPivot = Vector3(-1.5f, -1.1f, 0);
    adamBubble.lineRightTopPivot = Vector3(1.5f, 1.1f, 0);
    adamBubble.lineTemplate = BubbleLine();
    adamBubble.heartIcon = &Scenes::Templates::MangaBubbleIcon(adamBubble, "l027_bubble_heart_pink", {2.0f, 1.8f}, 72, "Front");
    adamBubble.musicalNotesIcon = &Scenes::Templates::MangaBubbleIcon(adamBubble, "l027_bubble_music_notes", {2.2f, 1.8f}, 72, "Front");
    adamBubble.bigDipperIcon = &Scenes::Templates::MangaBubbleIcon(adamBubble, "l027_bubble_great_dipper", {2.8f, 1.8f}, 72, "Front");

    static constexpr const char* kResponses[] = {"l027_jessi_bored", "l027_jessi_confused", "l027_jessi_shy",
                                                 "l027_jessi_admire", "l027_jessi_praise", "l027_jessi_exited"};
    std::vector<engine::Ref<engine::Transform>> responses;
    auto& jessiBubble = Scenes::Templates::MangaBubbleOf<JessiBaseMangaBubble>(
        "JessiBubble", &locator, kJessiBubble, {3.0f, 2.4f}, 70, look, [&responses](JessiBaseMangaBubble& bubble) {
            Scenes::Templates::MangaBubbleIcon(bubble, "l027_jessi_thinking_blank", {1.4f, 1.4f}, 72, "Front");
            for (const char* name : kResponses) responses.emplace_back(&Scenes::Templates::MangaBubbleIcon(bubble, name, {1.6f, 1.6f}, 72, "Front"));
        });
    jessiBubble.jessiIdleScale = &jessiPulse;
    jessiBubble.iconList = responses;
}

// The building below the sky: the row of puzzles.
void BuildBuilding(L027Scene& scene) {
    auto& locator = scene.locatorObject->transform();
    auto& rowObject = Place("LightsOutRow", &locator, kBuildingRow);
    // The building's face behind its puzzles, past the view on every side of each of them: the
    // view on the building shows the building wherever it stands (also when the level ends there).
    PlainArea("l027_building_facade", &rowObject.transform(), {kPuzzleSpacing, 0, 0.6f}, {2 * kPuzzleSpacing + 34, 20},
              Color(0.2f, 0.19f, 0.26f, 1), kBuildingOrder - 1);
    Puzzle(rowObject.transform(), 0, {false, true, false, true, true, true, false, true, false});
    Puzzle(rowObject.transform(), 1, {true, true, false, true, false, false, false, false, false});
    Puzzle(rowObject.transform(), 2, {true, false, true, true, false, true, true, false, true});
    auto& sequence = rowObject.AddComponent<LightsOutLevelController>();
    sequence.hiddenStar = &scene.hiddenStar->gameObject();
    sequence.skyDark = scene.skyDark;
    sequence.skyDarkFar = scene.skyDarkFar;
    sequence.gradientOverlay = scene.glow;
}

// The end of the night: a meteor shower and shooting stars, waiting for "End".
void BuildNightsEnd(L027Scene& scene) {
    auto& locator = scene.locatorObject->transform();
    auto& meteors = Place("MeteorShower", &locator, {-4.0f, 7.0f, 0});
    auto& meteorStreak = AddProp("Streak", &meteors.transform(), {0, 0, 0}, {1.6f, 0.25f}, kStarOrder + 2);
    meteorStreak.SetColor(Color(1, 0.9f, 0.7f, 1));
    meteors.AddComponent<MeteorShowerController>().animator = &ShowAnimator(meteors, "L027MeteorShower", "Streak", -6.0f, 6.0f, 1.2f);
    auto& shooting = Place("ShootingStars", &locator, {8.0f, 7.5f, 0});
    auto& shootingStreak = AddProp("Streak", &shooting.transform(), {0, 0, 0}, {1.0f, 0.18f}, kStarOrder + 2);
    shootingStreak.SetColor(Color(0.85f, 0.95f, 1, 1));
    ShowAnimator(shooting, "L027ShootingStars", "Streak", 0.0f, -5.0f, 0.8f);
    shooting.AddComponent<ShootingStarsController>();
}

// The finger: the main actor, under the locator until the puzzle is over.
void BuildFinger(L027Scene& scene) {
    auto& locator = scene.locatorObject->transform();
    auto& hand = Place("Finger", &locator, kFingerStart);
    auto [body, tip, mover, input, interactor] =
        Scenes::Templates::PlayerHand(hand, {.tipRadius = kFingerTipRadius, .moveSpeed = 400, .maxMoveMagnitude = 8});
    (void)body;
    auto& guard = Place("FingerGuard", &hand.transform(), {0, 0, 0});
    guard.SetLayer(kGuardLayer);
    guard.AddComponent<engine::CircleCollider2D>().SetRadius(kFingerTipRadius);
    auto& fingerPicture = AddProp("l027_finger_skin", &hand.transform(), {0.15f, -0.7f, 0}, {0.6f, 1.4f}, kFingerOrder);
    fingerPicture.SetSortingLayerName(Layer::SortingLayerName::Front);
    auto& actor = hand.AddComponent<StarGazeMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.finger = &fingerPicture;
    actor.skyStarRoot = &scene.starRoot->transform();
    actor.lineRoot = &scene.lineRoot->transform();
    actor.skylineTemplate = SkyLine();
    actor.handCollider2D = &tip;
    actor.blockMovingDownCollier = scene.strokeBar->GetComponent<engine::BoxCollider2D>();
    actor.screenXRange = {-kFingerMaxX, kFingerMaxX};
    actor.screenYRange = {kFingerMinY, kFingerMaxY};
    actor.lightsOutScreenYRange = {kFingerBuildingMinY, kFingerBuildingMaxY};
    scene.hand = &hand;
}

// Outside the locator: the bar that keeps the finger in the sky once the puzzle is over.
// (A child of a holder: the scene's own root objects are all shown when it loads.)
void BuildOutsideLocator(L027Scene& scene) {
    auto& outside = Place("OutsideLocator", nullptr, {0, 0, 0});
    auto& skyFloor = Bar("SkyFloor", &outside.transform(), {0, kSkyFloorY, 0}, 32.0f);
    skyFloor.SetActive(false);
    auto& locatorController = scene.locatorObject->AddComponent<SceneLocatorController>();
    locatorController.hand = &scene.hand->transform();
    locatorController.blockColliderOutOfLocator = &skyFloor.transform();
    locatorController.needToHideTriggers.emplace_back(scene.toBuilding);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L027") {
    // The finger meets the stars, the windows and the roof (triggers); its guard meets the bars.
    const int player = Layer::LayerId::Player;
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(player, player, true);
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics2D::IgnoreLayerCollision(kGuardLayer, layer, layer != kBarLayer);
        engine::Physics2D::IgnoreLayerCollision(kBarLayer, layer, layer != kGuardLayer);
    }

    L027Scene parts;
    BuildFlow(parts);
    BuildCameraAndPage(parts);

    // ---- the locator: everything that slides between the sky and the building
    parts.locatorObject = &Place("SceneLocator", nullptr, {0, 0, 0});
    BuildSky(parts);
    BuildStars(parts);
    BuildRoof(parts);
    BuildAdamAndJessi(parts);
    BuildBuilding(parts);
    BuildNightsEnd(parts);
    BuildFinger(parts);
    BuildOutsideLocator(parts);
}
