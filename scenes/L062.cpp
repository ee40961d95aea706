// "L062": before the fireworks. A night street with Johnny beside Adam and a tower at its right;
// walking into the tower's foot starts the climbing game: the view turns to the tower's wall, two
// climbers (Adam in blue, Johnny in green) hang on its ladder grid of 8 rows and 2 columns, a light
// switch on row 5 of the left column and two lamps of its group (the right one inverted, lit at
// the start) watch it; climbing past the top row takes Adam onto the roof. On the pavement above
// Adam's way two look-alike kids hold hands; cars pass on the road at the street's foot; two
// rockets wait below the street for the finale.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s
// (no code of the level makes that move); the flow's countdown makes "End" and its launch script
// "Exit".
//
// Layout (world units): the street around (0, 0); the tower's wall around (60, 0), its ladder's
// points at x 58 and 62, rows 2 apart from y -7; the roof above it at y 24.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"
#include "Codes/Levels/L062/Container/ViewController/ClimbingControllers.h"
#include "Codes/Levels/L062/Container/ViewController/StreetControllers.h"
#include "Codes/Levels/L062/L062LevelFlow.h"
#include "Codes/Levels/L062/WaitForFireworksMainActorController.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L062/L062Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L062;
using namespace Codes::Levels::L062::Container;
using namespace Codes::Levels::L062::Container::ViewController;
using namespace Codes::Levels::L062::Gameplay;
using namespace Scenes::Templates::BuilderNames;
using Codes::Levels::Common::Characters::Mover::GridMoverController;
namespace Layer = Brinvale::Constants;
using namespace Scenes::L062;

constexpr const char* kMiddle = Layer::SortingLayerName::Middle;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

struct Climber {
    LadderGridMoverController* mover;
    ClimberController* controller;
};

// A link that poses one bone of the climber's skeleton from its object.
engine::SkeletonBoneLink* L062BoneLink(engine::SkeletonAnimation* skeleton, engine::GameObject& go, const char* bone, bool position, bool rotation) {
    auto& l = go.AddComponent<engine::SkeletonBoneLink>();
    l.SetSkeleton(skeleton);
    l.SetMode(engine::SkeletonBoneLinkMode::Override);
    l.SetBone(bone);
    l.overridePosition = position;
    l.overrideRotation = rotation;
    return &l;
}

// The limbs: targets and their authored points under the body. Each limb target poses its IK
// bone: the hand or the foot reaches it.
void BuildClimberLimbs(ClimberController& climber, engine::GameObject& body, engine::SkeletonAnimation* skeleton, bool posed) {
    auto point = [&](const std::string& n, const Vector3& at) { return &Place(n, &body.transform(), at).transform(); };
    auto limb = [&](const std::string& n, const Vector3& at, const char* bone) {
        auto& t = Place(n, &body.transform(), at);
        if (posed) L062BoneLink(skeleton, t, bone, true, false);
        return &t.transform();
    };
    climber.leftHandIK = limb("LeftHand", {-1.2f, 0.6f, 0}, "hand_l_target");
    climber.rightHandIK = limb("RightHand", {1.2f, -0.4f, 0}, "hand_r_target");
    climber.leftFootIK = limb("LeftFoot", {-0.8f, -6.0f, 0}, "foot_l_target");
    climber.rightFootIK = limb("RightFoot", {0.8f, -5.2f, 0}, "foot_r_target");
    climber.leftHandHighPoint = point("LeftHandHigh", {-1.2f, 0.8f, 0});
    climber.leftHandLowPoint = point("LeftHandLow", {-1.2f, -0.6f, 0});
    climber.rightHandHighPoint = point("RightHandHigh", {1.2f, 0.8f, 0});
    climber.rightHandLowPoint = point("RightHandLow", {1.2f, -0.6f, 0});
    climber.leftFootHighPoint = point("LeftFootHigh", {-0.8f, -5.2f, 0});
    climber.leftFootLowPoint = point("LeftFootLow", {-0.8f, -6.2f, 0});
    climber.rightFootHighPoint = point("RightFootHigh", {0.8f, -5.2f, 0});
    climber.rightFootLowPoint = point("RightFootLow", {0.8f, -6.2f, 0});
    climber.leftHandSwingPoint = point("LeftHandSwing", {-2.4f, 0, 0});
    climber.rightHandSwingPoint = point("RightHandSwing", {2.4f, 0, 0});
    climber.leftHandGrabPoint = point("LeftHandGrab", {-0.5f, 1.2f, 0});
    climber.rightHandGrabPoint = point("RightHandGrab", {0.5f, 1.2f, 0});
    climber.leftFootDanglePoint = point("LeftFootDangle", {-0.4f, -6.8f, 0});
    climber.rightFootDanglePoint = point("RightFootDangle", {0.4f, -6.8f, 0});
}

// The body the lights see, the switch sensors above and below, and the wind box.
void BuildClimberSensors(const std::string& name, EActiveClimber who, engine::GameObject& root, engine::GameObject& body,
                         LadderGridMoverController& mover, ClimberController& climber) {
    auto& locatorObject = Place(name + "BodyLocator", &body.transform(), {0, -2.5f, 0});
    Scenes::Templates::Trigger(locatorObject, {1.4f, 5.0f});
    locatorObject.AddComponent<ClimberBodyLocator>().climber = who;
    auto& above = Place("SwitchAboveCheck", &root.transform(), {0, 2.0f, 0});
    climber.switchAboveCheck = &Scenes::Templates::Trigger(above, {1.0f, 1.0f});
    auto& below = Place("SwitchBelowCheck", &root.transform(), {0, -8.0f, 0});
    climber.switchBelowCheck = &Scenes::Templates::Trigger(below, {1.0f, 1.0f});
    auto& primer = Place("SwitchPrimer", &root.transform(), {0, 0, 0});
    mover.switchPrimer = &Scenes::Templates::Trigger(primer, {1.0f, 1.0f});
    auto& wind = Place("WindBox", &root.transform(), {0, -2, 0});
    auto& windBox = wind.AddComponent<ClimberWindBox>();
    auto& windTrigger = Place("WindTrigger", &wind.transform(), {0, 0, 0});
    windBox.windTrigger = &Scenes::Templates::Trigger(windTrigger, {3.0f, 2.0f});
    mover.windBox = &windBox;
}

// The marker over the head.
void BuildClimberMarker(const std::string& name, EActiveClimber who, engine::GameObject& root) {
    auto& markerRoot = Place("MarkerRoot", &root.transform(), {0, 1.6f, 0});
    auto& markerObject = Place("Marker", &markerRoot.transform(), {0, 0, 0});
    auto& marker = Prop("l062_" + name + "_marker_yellow", &markerObject.transform(), {0, 0, 0}, {0.7f, 0.7f}, 20, Color(1, 0.85f, 0.2f, 1));
    auto& bob = markerObject.AddComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>();
    auto& markerControl = markerRoot.AddComponent<ClimberSelectionMarkerController>();
    markerControl.markerRenderer = &marker;
    markerControl.idleFloat = &bob;
    markerControl.ownerClimber = who;
}

// The surprise bubble beside the head, popped in when a lamp spots him.
SurpriseVfxControl& BuildSurpriseMark(const std::string& name, engine::GameObject& root) {
    auto& surpriseObject = Place("SurpriseMark", &root.transform(), {1.4f, 0.6f, -0.1f});
    auto& surprise = surpriseObject.AddComponent<SurpriseVfxControl>();
    // The control scales the bubble and the mark between 0 and 1: their pictures hang below them.
    auto& bubble = Place("Bubble", &surpriseObject.transform(), {0, 0, 0});
    Prop("l062_" + name + "_surprise_bubble_white", &bubble.transform(), {0, 0, 0}, {1.1f, 1.1f}, 30, Color(1, 1, 1, 1));
    auto& mark = Place("Exclamation", &surpriseObject.transform(), {0, 0, -0.05f});
    Prop("l062_" + name + "_surprise_mark_red", &mark.transform(), {0, 0.12f, 0}, {0.2f, 0.55f}, 31, Color(0.9f, 0.15f, 0.1f, 1));
    Prop("l062_" + name + "_surprise_dot_red", &mark.transform(), {0, -0.32f, 0}, {0.2f, 0.16f}, 31, Color(0.9f, 0.15f, 0.1f, 1));
    surprise.bubble = &bubble.transform();
    surprise.exclamation = &mark.transform();
    surprise.bubble->SetLocalScale({0, 0, 0});
    surprise.exclamation->SetLocalScale({0, 0, 0});
    return surprise;
}

// One climber: the grid mover (the head's cell) with the body, limbs, marker and sensors below it.
Climber BuildClimber(const std::string& name, EActiveClimber who, int column, L062LevelFlow& flow) {
    auto& root = Place(name + "Climber", nullptr, {kLadderX[column], RowY(3), 0});
    // A body for the sensors' contacts; a gust of the other climber does not move it.
    Scenes::Templates::FloatingBody(root).SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    auto& mover = root.AddComponent<LadderGridMoverController>();
    mover.initialRowIndex = 3;
    mover.initialColumnIndex = column;
    // Back from the roof: Adam at the top row, Johnny below the crate and the right lamp's cone.
    mover.startingRoofRowIndex = column == 0 ? kRows - 1 : 4;
    mover.startingRoodColumnIndex = column;
    mover.tweenTime = 1.0f;
    auto& body = Place("Body", &root.transform(), {0, 0, 0});
    auto& sorting = body.AddComponent<engine::SortingGroup>();
    sorting.SetSortingLayerName(kMiddle);
    // The climber's skeleton: his look hangs at the head's cell, the IK targets and the head below.
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        body, {.level = "L062", .skeleton = name == "Adam" ? "AdamLadder_SkeletonData" : "JohnnyLadder_SkeletonData",
               .skin = name == "Adam" ? "Adam_Ladder_PantsOn" : "Johnny_Ladder_PantsOn", .sortingOrder = 10, .clip = "Idle_Normal",
               .configKey = nullptr, .sortingLayer = kMiddle});
    engine::SkeletonAnimation* skeleton = spine ? spine->skeletonAnimation.get() : nullptr;
    auto& headRoot = Place("HeadRoot", &body.transform(), {0, -0.4f, 0});
    auto& head = Place("Head", &headRoot.transform(), {0, 0, 0});
    // The look poses the head bone: its turn and its mirror.
    if (spine) L062BoneLink(skeleton, head, "head", false, true)->overrideScale = true;
    auto& held = Place("HeldPants", &body.transform(), {0, 1.2f, 0});
    Prop("l062_" + name + "_held_trousers", &held.transform(), {0, 0, 0}, {1.5f, 1.2f}, 14, Color(0.2f, 0.22f, 0.35f, 1));
    held.SetActive(false);
    auto& anim = body.AddComponent<ClimberSpineAnim>();
    anim.headBone = &head.transform();
    anim.headRoot = &headRoot.transform();
    anim.spineController = spine;
    anim.baseSkinName = name + "_Ladder";
    auto& climber = root.AddComponent<ClimberController>();
    climber.climber = who;
    climber.gridMover = &mover;
    climber.spineController = &anim;
    climber.headRoot = &headRoot.transform();
    climber.spineTransform = &body.transform();
    climber.heldPants = &held;
    climber.spineSorting = &sorting;
    BuildClimberLimbs(climber, body, skeleton, spine != nullptr);
    BuildClimberSensors(name, who, root, body, mover, climber);
    mover.climberController = &climber;
    BuildClimberMarker(name, who, root);
    climber.surpriseControl = &BuildSurpriseMark(name, root);
    (void)flow;
    return {&mover, &climber};
}

// A walking Johnny: his body on a spring, his agent on the level's map, his figure.
JohnnyController& BuildJohnny(const std::string& name, const Vector3& at, engine::NavMap2D& map, bool rooftop) {
    auto& go = Place(name, nullptr, at);
    go.SetActive(false);
    Scenes::Templates::FloatingBody(go, 4.0f);
    go.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
    auto& spring = go.AddComponent<engine::SpringJoint2D>();
    spring.SetDistance(0.0f);
    spring.SetFrequency(2.0f);
    auto& agent = go.AddComponent<engine::NavAgent2D>();
    agent.SetMap(&map);
    agent.SetMaxSpeed(3.0f);
    agent.SetStoppingDistance(0.3f);
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        go, {.level = "L062", .skeleton = "JohnnyTeen_SkeletonData", .skin = "Johnny_Teen_Default", .sortingOrder = 2, .scale = 2.0f,
             .sortingLayer = kMiddle});
    auto& johnny = go.AddComponent<JohnnyController>();
    johnny.spineController = spine;
    johnny.polyNavAgent = &agent;
    johnny.springJoint = &spring;
    johnny.rooftopJohnny = rooftop;
    return johnny;
}

// A look-alike kid: a body held by a spring where it stands, an agent on the street's map and a
// small figure. The kids stand at the scene's root, so their springs anchor to world points.
LookalikeKidController& BuildKid(const std::string& name, const Vector3& at, const char* skin, engine::NavMap2D& map) {
    auto& go = Place(name, nullptr, at);
    go.SetActive(false);
    auto& body = Scenes::Templates::FloatingBody(go, 3.0f);
    body.SetMass(0.5f);
    go.AddComponent<engine::CircleCollider2D>().SetRadius(0.35f);
    auto& spring = go.AddComponent<engine::SpringJoint2D>();
    spring.SetDistance(0.0f);
    spring.SetFrequency(2.0f);
    auto& agent = go.AddComponent<engine::NavAgent2D>();
    agent.SetMap(&map);
    agent.SetMaxSpeed(0.5f);
    agent.SetStoppingDistance(0.2f);
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        go, {.level = "L062", .skeleton = "LookalikeKid_SkeletonData", .skin = skin, .sortingOrder = 2, .scale = 1.1f,
             .clip = "HoldHands_Back", .sortingLayer = kMiddle});
    auto& kid = go.AddComponent<LookalikeKidController>();
    kid.polyNavAgent = &agent;
    kid.spineController = spine;
    kid.kidSpring = &spring;
    if (spine) kid.spineAnimTransform = &spine->transform();
    return kid;
}

// A street car parked at local x -40 of the road: its body, two turning wheels and, when it has
// them, speed lines behind it.
StreetCar& BuildCar(const std::string& name, engine::Transform* road, float y, const Color& paint, bool speedLines) {
    auto& go = Place(name, road, {-40, y, 0});
    Prop("l062_" + name + "_body", &go.transform(), {0, 0.7f, 0}, {4.2f, 1.2f}, -24, paint, Layer::SortingLayerName::Background);
    Prop("l062_" + name + "_cabin", &go.transform(), {-0.3f, 1.6f, 0}, {2.4f, 0.8f}, -25, Color(paint.r * 0.8f, paint.g * 0.8f, paint.b * 0.8f, 1), Layer::SortingLayerName::Background);
    Prop("l062_" + name + "_window_pale", &go.transform(), {-0.3f, 1.6f, 0}, {2.0f, 0.55f}, -23, Color(0.7f, 0.8f, 0.9f, 1),
         Layer::SortingLayerName::Background);
    auto& car = go.AddComponent<StreetCar>();
    for (int i = 0; i < 2; ++i) {
        auto& wheel = Place("Wheel" + std::to_string(i), &go.transform(), {i == 0 ? -1.3f : 1.3f, 0.1f, 0});
        Prop("l062_" + name + "_wheel_black", &wheel.transform(), {0, 0, 0}, {0.8f, 0.8f}, -22, Color(0.08f, 0.08f, 0.08f, 1),
             Layer::SortingLayerName::Background);
        Prop("l062_" + name + "_hubcap_grey", &wheel.transform(), {0.2f, 0, 0}, {0.25f, 0.25f}, -21, Color(0.7f, 0.7f, 0.7f, 1),
             Layer::SortingLayerName::Background);
        car.wheels.push_back(&wheel.transform());
    }
    auto& lines = Place("SpeedLines", &go.transform(), {-3.2f, 0.9f, 0});
    for (int i = 0; i < 3; ++i)
        Prop("l062_" + name + "_speed_line_white", &lines.transform(), {-0.3f * i, -0.4f + 0.4f * i, 0}, {1.4f, 0.08f}, -24,
             Color(0.9f, 0.9f, 0.95f, 0.7f), Layer::SortingLayerName::Background);
    car.speedLineGroup = &lines.transform();
    car.useSpeedLines = speedLines;
    car.endX = 40;
    return car;
}

// One flare of a burst: a bright core in a soft bloom on a light falling body.
std::shared_ptr<engine::Prefab> FlareTemplate(const std::string& name, const Color& color) {
    return std::make_shared<engine::Prefab>(name, [color, name](engine::GameObject& root) {
        auto& body = Scenes::Templates::FloatingBody(root, 1.0f);
        body.SetGravityScale(0.15f);
        Color bloomColor = color;
        bloomColor.a = 0.45f;
        auto& bloom = Prop("l062_" + name + "_bloom", &root.transform(), {0, 0, 0}, {1.1f, 1.1f}, 60, bloomColor, Layer::SortingLayerName::Front);
        auto& core = Prop("l062_" + name + "_core", &root.transform(), {0, 0, 0}, {0.45f, 0.45f}, 61, color, Layer::SortingLayerName::Front);
        auto& flare = root.AddComponent<FireworkFlare>();
        flare.coreRenderer = &core;
        flare.bloomRenderer = &bloom;
        flare.rb2d = &body;
        // Slow at first, faster towards the end.
        flare.decayCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    });
}

engine::ParticleSystem& FireworkParticles(const std::string& name, engine::Transform* parent, bool burst) {
    auto& go = Place(name, parent, {0, 0, 0});
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main.playOnAwake = !burst;
    p.main.loop = !burst;
    p.main.duration = burst ? 1.0f : 5.0f;
    p.main.startLifetime = burst ? engine::MinMaxCurve(0.6f, 1.2f) : engine::MinMaxCurve(0.3f, 0.6f);
    p.main.startSpeed = burst ? engine::MinMaxCurve(3.0f, 6.0f) : engine::MinMaxCurve(0.2f, 0.6f);
    p.main.startSize = burst ? engine::MinMaxCurve(0.15f, 0.3f) : engine::MinMaxCurve(0.1f, 0.2f);
    p.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    p.emission.rateOverTime = burst ? 0.0f : 20.0f;
    if (burst) p.emission.SetBursts({engine::ParticleSystem::Burst{}});
    p.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    p.shape.radius = burst ? 0.3f : 0.1f;
    p.renderer().SetSortingLayerName(Layer::SortingLayerName::Front);
    p.renderer().SetSortingOrder(59);
    return p;
}

// A rocket waiting below the street; its flares come out at six points around it.
FireworkController& BuildFirework(int id, float x, const Color& burstColor, engine::Transform* flareContainer) {
    auto& go = Place("Firework" + std::to_string(id), nullptr, {x, -11, 0});
    Prop("l062_firework" + std::to_string(id) + "_rocket_red", &go.transform(), {0, 0, 0}, {0.3f, 0.9f}, 58, Color(0.85f, 0.2f, 0.2f, 1),
         Layer::SortingLayerName::Front);
    auto& firework = go.AddComponent<FireworkController>();
    firework.fireworkId = id;
    firework.flightTime = 1.0f;
    firework.detonateColor = burstColor;
    firework.trailColor = Color(1.0f, 0.8f, 0.4f, 1);
    firework.trailParticles = &FireworkParticles("Trail", &go.transform(), false);
    firework.detonateParticles = &FireworkParticles("Burst", &go.transform(), true);
    firework.flareContainer = flareContainer;
    firework.flarePrefab = FlareTemplate("Flare" + std::to_string(id), burstColor);
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * i / 6.0f;
        firework.flarePoints.push_back(&Place("FlarePoint" + std::to_string(i), &go.transform(), {2.0f * std::cos(a), 2.0f * std::sin(a), 0}).transform());
    }
    return firework;
}

void BuildGrid(LadderGridMoverController& mover, engine::Transform* wall) {
    mover.rows.clear();
    for (int r = 0; r < kRows; ++r) {
        GridMoverController::GridRow row;
        for (int c = 0; c < 2; ++c) {
            auto& p = Place("Rung_" + std::to_string(r) + "_" + std::to_string(c), wall, {kLadderX[c] - kTowerX, RowY(r), 0});
            GridMoverController::GridPoint point{&p.transform(), GridMoverController::EGridPointType::Default};
            if (r == kBlockRow && c == 1) point.pointType = GridMoverController::EGridPointType::Block;
            row.columns.push_back(point);
        }
        mover.rows.push_back(row);
    }
}

// The flow with the five level states; its own code moves "End" on.
L062LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L062LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L062LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L062_A0", "L062_A1", "L062_A2", "L062_A3"});
    return flow;
}

// The camera, the page and the views, and where the fireworks burst.
Scenes::Templates::LevelCameraRig BuildCameraRig(L062LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.08f, 0.1f, 0.22f, 1));
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = Color(0.95f, 0.9f, 0.7f, 1), .pageColor = Color(0.95f, 0.9f, 0.7f, 1)});
    // The split turns the frame between the street's and the tower's full views; the camera
    // group is the shooting camera and stays where it is, so a split lasts its duration.
    flow.cutsceneControl.activeShootingCamera = &rig.vcamGroup->transform();
    flow.cutsceneControl.activeCameraSplitX = rig.vcamGroup->transform().localPosition().x;
    flow.cutsceneControl.activeCameraEndX = rig.vcamGroup->transform().localPosition().x;
    Scenes::Templates::AddVirtualCamera(rig, "VcamStreet", {0, 0, -10}, 9.0f);
    auto cam = [&](const char* n, const Vector3& at) {
        auto& v = Scenes::Templates::AddVirtualCamera(rig, n, at, 9.0f);
        v.SetPriority(12);
        v.gameObject().SetActive(false);
        return &v.gameObject();
    };
    flow.adamClimbingCam = cam("VcamAdamClimbing", {kTowerX, 1, -10});
    flow.johnnyClimbingCam = cam("VcamJohnnyClimbing", {kTowerX, 1, -10});
    flow.spottedCam = cam("VcamSpotted", {kTowerX, 1, -10});
    flow.roofCam = cam("VcamRoof", {kTowerX, kRoofY + 4, -10});
    flow.endingCam = cam("VcamEnding", {0, 0, -10});
    flow.spottedCam->GetComponent<engine::VirtualCamera>()->SetPriority(13);
    flow.roofCam->GetComponent<engine::VirtualCamera>()->SetPriority(13);
    flow.endingCam->GetComponent<engine::VirtualCamera>()->SetPriority(14);
    auto& sky = Place("FireworksSky", nullptr, {0, 0, 0});
    // The bursts and their flares (2 units round each) stay below the title and the sticker bar.
    for (int i = 0; i < 2; ++i) {
        auto& t = Place("FireworkTarget" + std::to_string(i + 1), &sky.transform(), {-5.0f + 8.0f * i, 2.0f, 0});
        flow.launchOrders.push_back({i + 1, &t.transform(), i == 0 ? 1.0f : 2.0f});
    }
    return rig;
}

// The street: night sky, houses, the pavement and the tower's foot.
void BuildStreet() {
    auto& street = Place("Street", nullptr, {0, 0, 0});
    auto* streetT = &street.transform();
    // The night sky behind everything, from the street past the tower and up over the roof, so
    // a camera's blend between them passes over sky.
    Prop("l062_night_sky_far", streetT, {35, 12, 0}, {130, 60}, -32, Color(0.1f, 0.12f, 0.3f, 1), Layer::SortingLayerName::Background);
    Prop("l062_night_sky_blue", streetT, {0, 4, 0}, {40, 12}, -30, Color(0.1f, 0.12f, 0.3f, 1), Layer::SortingLayerName::Background);
    Prop("l062_street_pavement_grey", streetT, {0, -5, 0}, {40, 8}, -29, Color(0.35f, 0.35f, 0.38f, 1), Layer::SortingLayerName::Background);
    Prop("l062_house_brick", streetT, {-8, 2.5f, 0}, {8, 6}, -28, Color(0.5f, 0.3f, 0.25f, 1), Layer::SortingLayerName::Background);
    Prop("l062_house_window_yellow", streetT, {-8, 3, 0}, {1.5f, 1.5f}, -27, Color(0.95f, 0.85f, 0.4f, 1), Layer::SortingLayerName::Background);
    Prop("l062_tower_wall_grey", streetT, {9, 4, 0}, {6, 14}, -28, Color(0.45f, 0.45f, 0.5f, 1), Layer::SortingLayerName::Background);
    Prop("l062_tower_ladder_brown", streetT, {9, 0.5f, 0}, {1.2f, 7}, -27, Color(0.55f, 0.38f, 0.2f, 1), Layer::SortingLayerName::Background);
    Scenes::Templates::FloorEdges(streetT, -14, 13, -8.0f, -2.0f, Layer::LayerId::OnlySelfAndWater);
    auto& towerObject = Place("TowerClimbTrigger", streetT, {9, -5, 0});
    auto& trigger = towerObject.AddComponent<TowerClimbTriggerController>();
    auto& area = Place("ClimbArea", &towerObject.transform(), {0, 0, 0});
    trigger.moveTrigger = &Scenes::Templates::Trigger(area, {3.0f, 5.0f});
    auto& target = Place("LadderFoot", &towerObject.transform(), {0, 1.5f, 0});
    auto& walkTarget = target.AddComponent<Codes::Modules::InteractableSystem::Core::InteractableMoveTarget>();
    walkTarget.moveTarget = &target.transform();
    trigger.moveTarget = &walkTarget;
    trigger.climbingGameAdamReturnPoint = &Place("AdamReturnPoint", streetT, {4, -5, 0}).transform();
    trigger.climbingGameJohnnyReturnPoint = &Place("JohnnyReturnPoint", streetT, {2, -5, 0}).transform();
}

// The tower's wall and its ladders, the crate that blocks one rung.
engine::Transform* BuildTowerWall() {
    auto& wall = Place("TowerWall", nullptr, {kTowerX, 0, 0});
    auto* wallT = &wall.transform();
    Prop("l062_tower_night_sky", wallT, {0, 10, 0}, {48, 44}, -31, Color(0.1f, 0.12f, 0.3f, 1), Layer::SortingLayerName::Background);
    Prop("l062_tower_wall_grey", wallT, {0, 4, 0}, {16, 30}, -30, Color(0.4f, 0.4f, 0.46f, 1), Layer::SortingLayerName::Background);
    for (int i = 0; i < 4; ++i)
        Prop("l062_tower_window_yellow", wallT, {(i % 2 ? 6.0f : -6.0f), -4.0f + 6.0f * (i / 2), 0}, {1.4f, 1.8f}, -29,
             Color(0.95f, 0.85f, 0.4f, 1), Layer::SortingLayerName::Background);
    for (int c = 0; c < 2; ++c)
        Prop("l062_ladder_rail_brown", wallT, {kLadderX[c] - kTowerX, RowY(kRows / 2) - 1, 0}, {1.6f, kRows * kRowStep + 2}, -29,
             Color(0.55f, 0.38f, 0.2f, 1), Layer::SortingLayerName::Background);
    Prop("l062_ladder_block_crate", wallT, {kLadderX[1] - kTowerX, RowY(kBlockRow), 0}, {1.8f, 1.8f}, -28, Color(0.6f, 0.2f, 0.2f, 1),
         Layer::SortingLayerName::Background);
    Prop("l062_roof_edge_dark", wallT, {0, kRoofY, 0}, {16, 1.0f}, -28, Color(0.25f, 0.2f, 0.2f, 1), Layer::SortingLayerName::Background);
    return wallT;
}

// The switch on the tower, its two lamps and the cable between them.
void BuildSwitchAndLamps(engine::Transform* wallT) {
    auto& switchObject = Place("LightSwitch", wallT, {kLadderX[0] - kTowerX, RowY(kSwitchRow), 0});
    Scenes::Templates::Trigger(switchObject, {0.6f, 0.6f});
    auto& punch = Place("PunchPoint", &switchObject.transform(), {0, 0, 0});
    auto& offSprite = Prop("l062_switch_off_red", &punch.transform(), {0, 0, 0}, {0.6f, 0.9f}, 5, Color(0.8f, 0.2f, 0.2f, 1));
    auto& onSprite = Prop("l062_switch_on_green", &punch.transform(), {0, 0, 0}, {0.6f, 0.9f}, 5, Color(0.2f, 0.8f, 0.3f, 1));
    onSprite.gameObject().SetActive(false);
    auto& lightSwitch = switchObject.AddComponent<LightSwitchController>();
    lightSwitch.punchPoint = &punch.transform();
    lightSwitch.toggledOnSwitch = &onSprite;
    lightSwitch.toggledOffSwitch = &offSprite;
    lightSwitch.lightId = 1;
    // The lamp of the left column is lit while the switch is on, its cone at the height of a
    // body on row 5 (the switch's row: the climber who flips it on from there is caught in it);
    // the inverted lamp of the right column is lit while the switch is off, its cone at the same
    // height over the right ladder.
    for (int i = 0; i < 2; ++i) {
        const bool inverted = i == 1;
        const float offset = inverted ? 3.0f : -3.0f;
        const float coneY = 2.8f;
        auto& lamp = Place(inverted ? "LampInverted" : "Lamp", wallT, {kLadderX[i] - kTowerX + offset, coneY + 1.0f, 0});
        Prop("l062_lamp_black", &lamp.transform(), {0, 0, 0}, {0.8f, 0.8f}, 6, Color(0.1f, 0.1f, 0.1f, 1));
        auto& cone = Place("Cone", &lamp.transform(), {-offset, -1.0f, 0});
        Prop("l062_light_cone_yellow", &cone.transform(), {0, 0, 0}, {3.0f, 1.2f}, 4, Color(1.0f, 0.95f, 0.55f, 0.6f));
        auto& light = lamp.AddComponent<LightController>();
        light.lightConeGroup = &cone;
        light.lightConeCollider = &Scenes::Templates::Trigger(cone, {2.5f, 1.0f});
        light.lightId = 1;
        light.invertToggle = inverted;
        cone.SetActive(inverted);
    }
    auto& cableObject = Place("PowerCable", wallT, {0, 0, 0});
    auto& line = cableObject.AddComponent<engine::LineRenderer>();
    line.SetStartWidth(0.15f);
    line.SetEndWidth(0.15f);
    line.SetStartColor(Color(0.1f, 0.1f, 0.1f, 1));
    line.SetEndColor(Color(0.1f, 0.1f, 0.1f, 1));
    line.SetSortingLayerName(kMiddle);
    line.SetSortingOrder(3);
    auto& cable = cableObject.AddComponent<PowerCableController>();
    cable.lineRenderer = &line;
    for (int i = 0; i < 3; ++i)
        cable.nodeTransforms.push_back(&Place("CableNode" + std::to_string(i), wallT, {-7.0f + 7.0f * i, 9.0f - (i == 1 ? 1.5f : 0), 0}).transform());
}

// The walking map: the street and the roof.
engine::NavMap2D& BuildWalkMap() {
    auto& mapObject = Place("WalkMap", nullptr, {0, 0, 0});
    auto& map = mapObject.AddComponent<engine::NavMap2D>();
    map.SetOutline({{{-13.5f, -7.5f}, {12.5f, -7.5f}, {12.5f, -2.5f}, {-13.5f, -2.5f}},
                    {{kTowerX - 9.5f, kRoofY - 1.0f}, {kTowerX + 9.5f, kRoofY - 1.0f}, {kTowerX + 9.5f, kRoofY + 1.5f}, {kTowerX - 9.5f, kRoofY + 1.5f}}});
    map.SetObstacleLayers(0);
    return map;
}

struct Kids {
    LookalikeKidController* adam;
    LookalikeKidController* jessi;
};

// The look-alike kids, above Adam's way along the street.
Kids BuildLookalikeKids(engine::NavMap2D& map) {
    auto& adamKid = BuildKid("AdamLookalike", {-3.0f, -3.3f, 0}, "Adam_Kid", map);
    auto& jessiKid = BuildKid("JessiLookalike", {-1.8f, -3.3f, 0}, "Jessi_Kid", map);
    auto& kidsObject = Place("LookalikeKids", nullptr, {0, 0, 0});
    auto& kids = kidsObject.AddComponent<LookalikeKidManagerController>();
    kids.adamLookalike = &adamKid;
    kids.jessiLookalike = &jessiKid;
    kids.adamWalkTarget = &Place("AdamLookalikeWalkTarget", nullptr, {-3.0f, -3.3f, 0}).transform();
    kids.jessiWalkTarget = &Place("JessiLookalikeWalkTarget", nullptr, {-1.8f, -3.3f, 0}).transform();
    return {&adamKid, &jessiKid};
}

// The road at the street's foot and its cars.
void BuildRoad() {
    auto& road = Place("Road", nullptr, {0, -8.6f, 0});
    Prop("l062_road_asphalt_dark", &road.transform(), {0, 0.5f, 0}, {44, 1.0f}, -27, Color(0.18f, 0.18f, 0.2f, 1), Layer::SortingLayerName::Background);
    auto& cars = road.AddComponent<CarManagerController>();
    cars.cars.push_back(&BuildCar("CarRed", &road.transform(), 0.7f, Color(0.8f, 0.25f, 0.2f, 1), true));
    cars.cars.push_back(&BuildCar("CarYellow", &road.transform(), 0.7f, Color(0.9f, 0.75f, 0.2f, 1), false));
    cars.activationIntervals = {5, 10, 5};
}

// The roof, its ladder back down.
void BuildRoof(JohnnyController& roofJohnny) {
    auto& roof = Place("Roof", nullptr, {kTowerX, kRoofY, 0});
    Prop("l062_roof_top_dark", &roof.transform(), {0, 0, 0}, {20, 3}, -26, Color(0.3f, 0.25f, 0.25f, 1), Layer::SortingLayerName::Background);
    Scenes::Templates::FloorEdges(&roof.transform(), -9.5f, 9.5f, -1.0f, 1.5f, Layer::LayerId::OnlySelfAndWater);
    auto& rooftop = roof.AddComponent<RooftopController>();
    rooftop.adamMovePoint = &Place("AdamRoofPoint", &roof.transform(), {-2, 0.5f, 0}).transform();
    rooftop.johnnyMovePoint = &Place("JohnnyRoofPoint", &roof.transform(), {0, 0.5f, 0}).transform();
    rooftop.johnnyClone = &roofJohnny;
    auto& ladderObject = Place("RoofLadder", &roof.transform(), {-8, 0.5f, 0});
    ladderObject.SetLayer(Layer::LayerId::Interactables);
    Prop("l062_roof_ladder_brown", &ladderObject.transform(), {0, 0.5f, 0}, {1.2f, 2.0f}, 3, Color(0.55f, 0.38f, 0.2f, 1));
    Scenes::Templates::Trigger(ladderObject, {1.6f, 2.0f});
    auto& ladderSpot = Place("RoofLadderSpot", &roof.transform(), {-6.5f, 0.5f, 0});
    auto& ladderTarget = ladderSpot.AddComponent<Codes::Modules::InteractableSystem::Core::InteractableMoveTarget>();
    ladderTarget.moveTarget = &ladderSpot.transform();
    auto& ladder = ladderObject.AddComponent<Codes::Levels::L062::Interaction::ReturnLadderInteractable>();
    ladder.interactableMoveTarget = &ladderTarget;
    ladder.hintIconKeyName = "Grab";
}

// The fade over the screen, hung under the camera.
void BuildFade(Scenes::Templates::LevelCameraRig& rig) {
    auto& fade = Place("Fadeout", &rig.camera->transform(), {0, 0, 10});
    auto& fadeA = Prop("l062_fade_screen", &fade.transform(), {0, 0, 0}, {40, 24}, 900, Color(1, 1, 1, 0), Layer::SortingLayerName::Front);
    auto& fadeB = Prop("l062_fade_screen_second", &fade.transform(), {0, 0, 0}, {40, 24}, 901, Color(1, 1, 1, 0), Layer::SortingLayerName::Front);
    auto& fader = fade.AddComponent<FadeoutController>();
    fader.screenRef1 = &fadeA;
    fader.screenRef2 = &fadeB;
}

// Adam on foot: the level's main actor (made inactive, woken by the level's end of building).
engine::GameObject& BuildAdamOnFoot() {
    auto& adam = Place("Adam", nullptr, {-6, -5, -0.2f});
    adam.SetActive(false);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        adam, {.level = "L062", .skeleton = "AdamTeen_SkeletonData", .skin = "Adam_Teen_Default", .sortingOrder = 1, .scale = 2.0f,
               .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::OnlySelfAndWater);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto& actor = adam.AddComponent<WaitForFireworksMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    return adam;
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    auto& flow = BuildFlow();
    auto rig = BuildCameraRig(flow);
    BuildStreet();
    auto* wallT = BuildTowerWall();
    BuildSwitchAndLamps(wallT);

    auto adamClimber = BuildClimber("Adam", EActiveClimber::Adam, 0, flow);
    auto johnnyClimber = BuildClimber("Johnny", EActiveClimber::Johnny, 1, flow);
    BuildGrid(*adamClimber.mover, wallT);
    BuildGrid(*johnnyClimber.mover, wallT);
    adamClimber.mover->otherGridMover = johnnyClimber.mover;
    johnnyClimber.mover->otherGridMover = adamClimber.mover;

    // The two walking Johnnys and the look-alike kids walk the map.
    auto& map = BuildWalkMap();
    auto& groundJohnny = BuildJohnny("Johnny", {-9, -5, 0}, map, false);
    auto& roofJohnny = BuildJohnny("RooftopJohnny", {kTowerX + 6, kRoofY + 0.5f, 0}, map, true);
    const auto kids = BuildLookalikeKids(map);
    BuildRoad();

    // The fireworks: two rockets below the street, their flares under one container.
    auto& flareContainer = Place("FireworkFlares", nullptr, {0, 0, 0});
    BuildFirework(1, -5, Color(1.0f, 0.45f, 0.7f, 1), &flareContainer.transform());
    BuildFirework(2, 5, Color(0.45f, 0.9f, 1.0f, 1), &flareContainer.transform());
    BuildRoof(roofJohnny);
    BuildFade(rig);

    auto& adam = BuildAdamOnFoot();
    groundJohnny.adamRootTransform = &adam.transform();
    roofJohnny.adamRootTransform = &adam.transform();
    adam.SetActive(true);
    groundJohnny.gameObject().SetActive(true);
    roofJohnny.gameObject().SetActive(true);
    kids.adam->gameObject().SetActive(true);
    kids.jessi->gameObject().SetActive(true);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L062") { BuildLevel(); }
