// "L066": inside the elevator. The page is split into two frames: on the left the car's doors
// seen from inside, with the floor display and the arrow above them, the view of each floor (or
// the bare shaft) through the open doors and the colleagues who get in and out; on the right the
// car's button panel (F1 to F12 in two columns, Open, Close and Alarm below) and Adam's hand in
// front of it, which the player moves over the panel and presses buttons with.
//
// The car rides up from floor 1 to floor 12 by itself from "Interaction" on: the first colleague
// waits at floor 3 and gets out at 6, the second waits at 8 and gets out at 10; the doors
// opening at floor 12 end the level. The graph moves "Introduction" to "Interaction" after
// kIntroductionSeconds once the flow has wired every component (the car starts its ride on
// entering "Interaction"), and "End" to "Exit" after kEndToExit. The level gives no
// achievement and its pause menu lists none.
//
// The car's parts are drawn at kCarScale: its doors slide the car's default 6.5 units (in the
// car's own units) each way, behind the wall on either side of the doorway.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L066/Container/ViewController/AdamRootController.h"
#include "Codes/Levels/L066/Container/ViewController/DemonGoalKeep.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorButton.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorController.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorNpcController.h"
#include "Codes/Levels/L066/Container/ViewController/FiremanControllers.h"
#include "Codes/Levels/L066/Container/ViewController/GhostController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "Codes/Levels/L066/Container/ViewController/VcamGroupController.h"
#include "Codes/Levels/L066/InTheElevatorMainActorController.h"
#include "Codes/Levels/L066/L066LevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/core/Ref.h"
#include "engine/graph/Tasks.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L066;
using namespace Scenes::Templates::BuilderNames;
using Codes::Levels::L066::Container::ViewController::VcamGroupController;

constexpr float kIntroductionSeconds = 1.0f;
constexpr float kEndToExit = 3.0f;
constexpr float kCarScale = 0.7f;
constexpr float kDoorHalf = 6.5f;   // a leaf's width, in the car's units
constexpr float kDoorHeight = 15.0f;

const Color kInk{0.12f, 0.12f, 0.14f, 1};

engine::GameObject& L066Box(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, bool trigger) {
    auto& go = Place(name, parent, at);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return go;
}

// The view of one floor through the open doors: a corridor of its own colour with the floor's
// number on the wall.
engine::GameObject& L066Landscape(engine::Transform* car, int floor, const Color& wall) {
    auto& go = Place("Landscape_L" + std::to_string(floor), car, {0, 0, 0.5f});
    PlainArea("l066_floor" + std::to_string(floor) + "_corridor_wall", &go.transform(), {0, 1.0f, 0}, {2 * kDoorHalf, kDoorHeight - 2}, wall, -40);
    PlainArea("l066_floor" + std::to_string(floor) + "_corridor_carpet_grey", &go.transform(), {0, -6.5f, 0}, {2 * kDoorHalf, 2.0f},
              Color(0.55f, 0.55f, 0.58f, 1), -39);
    Label("l066_floor" + std::to_string(floor) + "_sign", &go.transform(), {0, 4.5f, 0}, std::to_string(floor) + "F", 14.0f, {4.0f, 2.4f}, -38,
          kInk);
    go.SetActive(false);
    return go;
}

struct Colleague {
    ElevatorNpcController* npc;
};

// A colleague on the landing: his skeleton (three skins: from the front, behind the doors; from
// behind and squashed, in front of them), a trigger the closing doors meet while he walks in, his
// hand at the panel.
ElevatorNpcController& L066Colleague(engine::Transform* car, ENpcType type, const Color& suit, const Vector3& home, engine::Transform* press,
                                     engine::Transform* standing, engine::Transform* leave, ElevatorButton& button, engine::Transform* panel) {
    const std::string n = type == ENpcType::Colleague1 ? "1" : "2";
    auto& go = Place("Colleague" + n, car, home);
    FloatingBody(go);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize({2.0f, 8.0f});
    box.SetIsTrigger(true);
    box.SetEnabled(false);
    // His skeleton, seen from the front behind the door leaves until he turns at the panel.
    auto& figure = Place("Figure", &go.transform(), {0, 0, 0});
    Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        figure, {.level = "L066", .skeleton = "Colleague_SkeletonData", .skin = type == ENpcType::Colleague1 ? "Colleague1" : "Colleague2",
                 .sortingOrder = -20, .configKey = nullptr});
    auto& npc = go.AddComponent<ElevatorNpcController>();
    npc.npcType = type;
    npc.landingSortingOrder = -20;
    npc.carSortingOrder = 30;
    npc.pressPosition = press;
    npc.standingPosition = standing;
    npc.leavePosition = leave;
    npc.targetButton = &button;
    npc.enterSpeed = 4.0f;
    npc.leaveSpeed = 4.0f;
    npc.moveToStandingSpeed = 3.0f;

    // His hand at the panel: a sleeve and a finger in the panel's own frame, below the panel.
    auto& hand = Place("Colleague" + n + "Hand", panel, {type == ENpcType::Colleague1 ? -4.5f : 4.5f, -10.0f, 0});
    PlainArea("l066_colleague" + n + "_hand_sleeve", &hand.transform(), {0, -1.2f, 0}, {1.2f, 2.0f}, suit, 60);
    PlainArea("l066_colleague" + n + "_hand_skin", &hand.transform(), {0, 0, 0}, {0.9f, 0.9f}, Color(0.93f, 0.78f, 0.65f, 1), 61);
    auto& finger = Place("Index", &hand.transform(), {0, 0.5f, 0});
    PlainArea("l066_colleague" + n + "_finger_skin", &finger.transform(), {0, 0.3f, 0}, {0.3f, 0.7f}, Color(0.93f, 0.78f, 0.65f, 1), 61);
    auto& h = hand.AddComponent<ColleagueHandController>();
    h.npcType = type;
    h.handIndex = &finger.transform();
    return npc;
}

ElevatorButton& L066Button(engine::Transform* panel, ElevatorButtonType type, const std::string& caption, const Vector3& at) {
    auto& go = L066Box("Button_" + caption, panel, at, {1.2f, 1.2f}, false);
    auto& face = PlainArea("l066_button_" + caption + "_face", &go.transform(), {0, 0, 0}, {1.1f, 1.1f}, Color(1, 1, 1, 1), 12);
    PlainArea("l066_button_" + caption + "_rim_dark", &go.transform(), {0, 0, 0.01f}, {1.3f, 1.3f}, Color(0.25f, 0.25f, 0.28f, 1), 11);
    Label("l066_button_" + caption + "_caption", &go.transform(), {0, 0, -0.01f}, caption, caption.size() > 3 ? 3.6f : 5.5f, {1.1f, 0.9f}, 13, kInk);
    auto& b = go.AddComponent<ElevatorButton>();
    b.spriteRenderer = &face;
    b.buttonType = type;
    return b;
}


// ---- the ride without colleagues: the ghost, Adam, hell and its five demons

// The ghost on the landing of floor 5: from the front behind the doors, from the back and
// squeezed in front of them; a trigger the closing doors meet while it glides in.
GhostController& L066Ghost(engine::Transform* car, engine::Transform* press, engine::Transform* standing, engine::Transform* leave,
                           ElevatorButton& button) {
    auto& go = Place("Ghost", car, {0.0f, -1.5f, 0.2f});
    FloatingBody(go);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize({2.4f, 7.0f});
    box.SetIsTrigger(true);
    box.SetEnabled(false);
    go.AddComponent<engine::SortingGroup>();
    auto& figure = Place("Figure", &go.transform(), {0, 0, 0});
    const Color sheet(0.94f, 0.96f, 1.0f, 1), eyes(0.1f, 0.1f, 0.18f, 1);
    auto& front = Place("GhostFront", &figure.transform(), {0, 0, 0});
    PlainArea("l066_ghost_front_sheet_white", &front.transform(), {0, 0, 0}, {3.0f, 6.5f}, sheet, -20);
    PlainArea("l066_ghost_front_eye_left", &front.transform(), {-0.6f, 2.0f, 0}, {0.5f, 0.8f}, eyes, -19);
    PlainArea("l066_ghost_front_eye_right", &front.transform(), {0.6f, 2.0f, 0}, {0.5f, 0.8f}, eyes, -19);
    auto& back = Place("GhostBack", &figure.transform(), {0, 0, 0});
    PlainArea("l066_ghost_back_sheet_white", &back.transform(), {0, 0, 0}, {3.0f, 6.5f}, sheet, 30);
    auto& clamp = Place("GhostClamp", &figure.transform(), {0, 0, 0});
    auto& squeezed = PlainArea("l066_ghost_clamp_sheet_white", &clamp.transform(), {0, 0, 0}, {2.0f, 6.5f}, sheet, 30);
    squeezed.gameObject().AddComponent<engine::deform::ModifyObject>();
    auto& stretch = squeezed.gameObject().AddComponent<engine::deform::Stretch>();
    stretch.SetAxis(engine::deform::DeformAxis::Y);
    back.SetActive(false);
    clamp.SetActive(false);
    auto& ghost = go.AddComponent<GhostController>();
    ghost.npcType = ENpcType::Ghost;
    ghost.figure = &figure;
    ghost.frontLook = &front;
    ghost.backLook = &back;
    ghost.ghostFront = &front.transform();
    ghost.ghostBack = &back.transform();
    ghost.ghostClamp = &clamp.transform();
    ghost.ghostClampStretch = &stretch;
    ghost.targetStretchOnClamp = 0.6f;
    ghost.doorMiddleX = 0.0f;
    ghost.pressPosition = press;
    ghost.standingPosition = standing;
    ghost.leavePosition = leave;
    ghost.targetButton = &button;
    ghost.enterSpeed = 3.0f;
    ghost.leaveSpeed = 3.0f;
    ghost.moveToStandingSpeed = 3.0f;
    return ghost;
}

// Adam in the car, seen from behind, and Adam as goalkeeper (his five poses are skins); his root
// walks to the goal in the doorway when the car has dropped. His right hand is the target his arm
// reaches: the clips move it (Follow) until the walk back gives it to its object (Override).
AdamRootController& L066Adam(engine::Transform* root, ElevatorController& car, const Vector3& inCar, const Vector3& fight) {
    using Spine = Codes::Levels::Common::Characters::Spine::SpineBaseController;
    auto& go = Place("AdamRoot", root, inCar);
    auto& input = go.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& adultObject = Place("AdamAdult", &go.transform(), {0, 0, 0});
    auto* adult = Scenes::Templates::SkeletonFigure<Spine>(
        adultObject, {.level = "L066", .skeleton = "AdamAdult_SkeletonData", .skin = "Adam_Adult_Back", .sortingOrder = 40, .scale = 0.65f,
                      .clip = "Idle_Back_ElevatorHand", .configKey = nullptr});
    auto& hand = Place("RightHand", adult ? &adult->transform() : &adultObject.transform(), {1.3f, 0.0f, 0});
    engine::SkeletonBoneLink* handLink = nullptr;
    if (adult) {
        handLink = &hand.AddComponent<engine::SkeletonBoneLink>();
        handLink->SetBone("hand_near_target");
        handLink->SetMode(engine::SkeletonBoneLinkMode::Override);
        handLink->overrideRotation = false;
        handLink->followRotation = false;
    }
    auto& keeperObject = Place("AdamGoalkeeper", &go.transform(), {0, 0, 0});
    auto* keeper = Scenes::Templates::SkeletonFigure<Spine>(
        keeperObject, {.level = "L066", .skeleton = "AdamGoalkeeper_SkeletonData", .skin = "Adam_Goalkeeper_Center", .sortingOrder = 40, .scale = 0.85f,
                       .clip = "Idle_Center", .configKey = nullptr});
    auto& fightPoint = Place("FightPosition", root, fight);
    auto& between = Place("LeaveElevatorBetweenPosition", root, inCar + Vector3(0, -1.0f, 0));
    auto& away = Place("LeaveElevatorPosition", root, inCar + Vector3(0, -1.0f, -6.0f));
    auto& adam = go.AddComponent<AdamRootController>();
    adam.adamAdultSpineController = adult;
    adam.goalKeeperSpineController = keeper;
    adam.rightHandOverride = handLink;
    adam.gameInput = &input;
    adam.fightPosition = &fightPoint.transform();
    adam.leaveElevatorBetweenPosition = &between.transform();
    adam.leaveElevatorPosition = &away.transform();
    adam.elevatorController = &car;
    adam.rightHandFollowPosition = {1.1f, -0.6f, 0};
    car.adamRootController = &adam;
    return adam;
}

struct L066Kick {
    Vector3 demon;      // world position of the demon (and its ball at rest)
    Vector3 hit;        // where the ball meets the goalkeeper
    EGoalKeepDirection save;
    Color skin;
};

// Hell behind the doorway (shown whenever no floor and no shaft is): a red glow, a lava floor,
// the five demons with their balls flying straight at the goalkeeper, and the goal camera.
void L066Hell(Scenes::Templates::LevelCameraRig& rig, engine::Transform* root, engine::Transform* car) {
    auto& hell = Place("Hell", car, {0, 0, 0.6f});
    PlainArea("l066_hell_sky_red", &hell.transform(), {0, 1.0f, 0}, {2 * kDoorHalf, kDoorHeight - 2}, Color(0.55f, 0.08f, 0.05f, 1), -44);
    PlainArea("l066_hell_lava_orange", &hell.transform(), {0, -6.0f, 0}, {2 * kDoorHalf, 3.0f}, Color(0.95f, 0.45f, 0.08f, 1), -43);
    const L066Kick kicks[5] = {{{-11.0f, 0.5f, 0}, {-11.5f, -4.5f, 0}, EGoalKeepDirection::Left, Color(0.75f, 0.1f, 0.1f, 1)},
                               {{-9.0f, 0.5f, 0}, {-9.0f, -2.5f, 0}, EGoalKeepDirection::Up, Color(0.6f, 0.1f, 0.35f, 1)},
                               {{-7.0f, 0.5f, 0}, {-6.5f, -4.5f, 0}, EGoalKeepDirection::Right, Color(0.8f, 0.25f, 0.05f, 1)},
                               {{-9.0f, 0.5f, 0}, {-9.0f, -5.5f, 0}, EGoalKeepDirection::Down, Color(0.5f, 0.05f, 0.05f, 1)},
                               {{-10.0f, 0.5f, 0}, {-9.5f, -2.5f, 0}, EGoalKeepDirection::Up, Color(0.7f, 0.15f, 0.25f, 1)}};
    auto& pitch = Place("DemonGoalKeepGroup", root, {0, 0, 0});
    auto vfx = engine::Prefab::Register("l066_goal_keep_vfx", [](engine::GameObject& go) {
        PlainArea("l066_save_flash_yellow", &go.transform(), {0, 0, -0.1f}, {2.0f, 2.0f}, Color(1.0f, 0.95f, 0.3f, 0.8f), 5,
                  Brinvale::Constants::SortingLayerName::Middle);
    });
    DemonGoalKeepBehavior* demons[5] = {};
    for (int i = 0; i < 5; ++i) {
        const auto& k = kicks[i];
        const std::string n = std::to_string(i + 1);
        auto& demonObject = Place("DemonGoalKeep" + n, &pitch.transform(), k.demon + Vector3(0, 0, 0.55f));
        auto& figure = Place("Figure", &demonObject.transform(), {0, 0, 0});
        auto& idle = Place("Idle", &figure.transform(), {0, 0, 0});
        PlainArea("l066_demon" + n + "_idle_body", &idle.transform(), {0, 0.6f, 0}, {1.4f, 2.0f}, k.skin, -40);
        PlainArea("l066_demon" + n + "_idle_horns_black", &idle.transform(), {0, 1.8f, 0}, {1.4f, 0.4f}, Color(0.08f, 0.05f, 0.05f, 1), -39);
        auto& kick = Place("Kick", &figure.transform(), {0, 0, 0});
        PlainArea("l066_demon" + n + "_kick_body", &kick.transform(), {0, 0.6f, 0}, {1.4f, 2.0f}, k.skin, -40);
        PlainArea("l066_demon" + n + "_kick_leg", &kick.transform(), {0.9f, -0.2f, 0}, {1.2f, 0.4f}, k.skin, -40);
        PlainArea("l066_demon" + n + "_kick_horns_black", &kick.transform(), {0, 1.8f, 0}, {1.4f, 0.4f}, Color(0.08f, 0.05f, 0.05f, 1), -39);
        kick.SetActive(false);
        // The ball and its route lie under the demon, so it is hidden with it.
        auto& ballObject = Place("DemonBall" + n, &demonObject.transform(), {0, 0, 0});
        auto& group = ballObject.AddComponent<engine::SortingGroup>();
        group.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
        auto& spin = ballObject.AddComponent<Codes::Levels::Common::TweenAnim::IdleRotateControl>();
        spin.rotationSpeed = {0, 0, 360.0f};
        PlainArea("l066_demon_ball" + n + "_fire", &ballObject.transform(), {0, 0, 0}, {1.0f, 1.0f}, Color(1.0f, 0.55f, 0.1f, 1), 1);
        auto& outline = PlainArea("l066_demon_ball" + n + "_outline_black", &ballObject.transform(), {0, 0, 0.01f}, {1.2f, 1.2f},
                                  Color(0.05f, 0.02f, 0.02f, 1), 0);
        auto& routeObject = Place("BezierRoute" + n, &demonObject.transform(), {0, 0, 0});
        auto& route = routeObject.AddComponent<BezierRoute>();
        for (int c = 0; c < 4; ++c) {
            const float t = static_cast<float>(c) / 3.0f;
            auto& point = Place("P" + std::to_string(c), &routeObject.transform(), {0, 0, 0});
            point.transform().SetPosition(k.demon + (k.hit - k.demon) * t);
            route.controlPoints.emplace_back(&point.transform());
        }
        auto& hitPoint = Place("TargetHittingPoint" + n, &pitch.transform(), k.hit);
        auto& ball = ballObject.AddComponent<DemonBallController>();
        ball.routes.emplace_back(&route);
        ball.targetHittingPoint = &hitPoint.transform();
        ball.blackOutline = &outline.transform();
        ball.goalKeepVFX = vfx;
        ball.transformScaleRange = {0.5f, 1.6f};
        ball.blackOutlineScaleRange = {1.0f, 1.15f};
        ball.speedModifier = 0.5f;
        ball.targetApproxRouteRatio = 1.0f;
        ball.targetGoalKeepDirection = k.save;
        auto& demon = demonObject.AddComponent<DemonGoalKeepBehavior>();
        demon.demonFigure = &figure.transform();
        demon.idleLook = &idle;
        demon.kickLook = &kick;
        demon.ballController = &ball;
        demons[i] = &demon;
    }
    auto& groupController = pitch.AddComponent<DemonGoalKeepGroupController>();
    groupController.demonGoalKeep1 = demons[0];
    groupController.demonGoalKeep2 = demons[1];
    groupController.demonGoalKeep3 = demons[2];
    groupController.demonGoalKeep4 = demons[3];
    groupController.demonGoalKeep5 = demons[4];
    // The goal camera: the doorway, closer; it takes the view in goalkeeper mode only.
    // The ride's view is the main camera's own, held by a camera of the rig's middle priority.
    const auto at = rig.camera->transform().position();
    Scenes::Templates::AddVirtualCamera(rig, "RideCamera", at, rig.camera->orthographicSize()).SetPriority(10);
    auto& camera = Scenes::Templates::AddVirtualCamera(rig, "GoalKeepCamera", {-9.0f, -0.25f, at.z}, 7.0f);
    camera.SetPriority(0);
    camera.gameObject().AddComponent<GoalKeepCameraController>();
}

// The fireman's motion lines: hidden at rest, a short streak on the rope's side when he jumps in
// or out.
std::shared_ptr<engine::AnimatorController> L066DashLineController(const std::string& name, float streak) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    auto& layer = c->AddLayer("Base Layer");
    auto idle = Scenes::Templates::Clip(name + "Idle", 1.0f, true);
    idle->SetCurve("DashLinesLook", engine::AnimatedProperty::Active, {{0, 0.0f}}, engine::CurveInterpolation::Stepped);
    layer.AddState("Idle", idle);
    auto play = Scenes::Templates::Clip("ANM_Dashline_Play", 0.5f, false);
    play->SetCurve("DashLinesLook", engine::AnimatedProperty::Active, {{0, 1.0f}, {0.5f, 0.0f}}, engine::CurveInterpolation::Stepped);
    play->SetCurve("DashLinesLook", engine::AnimatedProperty::LocalPositionX, {{0, 0.0f}, {0.5f, streak}});
    layer.AddState("ANM_Dashline_Play", play);
    return c;
}

engine::Animator& L066DashLines(const std::string& name, engine::Transform* parent, const Vector3& at, float streak) {
    auto& dash = Place(name, parent, at);
    auto& lines = Place("DashLinesLook", &dash.transform(), {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        PlainArea("l066_" + name + "_line_ink", &lines.transform(), {0, 1.2f * static_cast<float>(i - 1), 0}, {1.6f, 0.2f}, Color(0.2f, 0.2f, 0.22f, 1), 35);
    auto& animator = dash.AddComponent<engine::Animator>();
    animator.SetController(L066DashLineController(name, streak));
    return animator;
}

// The story's ride has the colleagues and the ghost; a ride with the colleagues alone (the car
// carrying coworkers: no ghost, no hell) is kept for the routes timed on it.
// The flow and its graph, and the one-panel page. "Introduction" waits for the flow's wiring
// as well as for its time.
Scenes::Templates::LevelCameraRig BuildFlowAndPage() {
    auto& flowObject = engine::GameObject::Create("L066LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L066LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    rig.vcamGroup->AddComponent<VcamGroupController>();
    auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
    auto* introduction = states.introduction;
    fsm->Connect(*states.introduction, *states.interaction)
        ->SetCondition(std::make_unique<engine::FunctionCondition>([introduction, f = engine::Ref<L066LevelFlow>(&flow)](auto*, auto*) {
            return introduction->elapsedTime() + 1e-6f >= kIntroductionSeconds && f && f->IsWiringQueueDrained();
        }));
    return rig;
}

// A door leaf: a kinematic trigger that meets a passenger walking in.
engine::Transform* L066DoorLeaf(engine::Transform* car, const std::string& name, float side) {
    auto& rail = Place(name, car, {0, 0, 0});
    auto& body = rail.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& pane = L066Box(name + "Pane", &rail.transform(), {side * kDoorHalf / 2, 0, 0}, {kDoorHalf, kDoorHeight}, true);
    PlainArea("l066_door_leaf_brushed_steel", &pane.transform(), {0, 0, 0}, {kDoorHalf - 0.05f, kDoorHeight}, Color(0.8f, 0.82f, 0.85f, 1), 0);
    PlainArea("l066_door_leaf_edge_dark", &pane.transform(), {-side * (kDoorHalf / 2 - 0.1f), 0, -0.01f}, {0.2f, kDoorHeight},
              Color(0.4f, 0.42f, 0.45f, 1), 1);
    return &rail.transform();
}

struct CarParts {
    engine::GameObject* carObject;
    engine::Transform* car;
    engine::WorldText* display;
    engine::GameObject* arrow;
    engine::GameObject* well;
    engine::Transform* leftDoor;
    engine::Transform* rightDoor;
    engine::SpriteRenderer* alert;
};

// The car (left frame): its walls, the floor display and arrow, the bare shaft, the doors and
// the red alert light.
CarParts BuildCar(engine::Transform* root) {
    auto& carObject = Place("Car", root, {-9.0f, -2.0f, 0});
    carObject.transform().SetLocalScale({kCarScale, kCarScale, 1});
    auto* car = &carObject.transform();
    PlainArea("l066_car_back_wall_steel", root, {-8.0f, 0, 3.0f}, {18.0f, 20.0f}, Color(0.72f, 0.74f, 0.76f, 1), -90);
    // The wall beside the doorway hides the leaves when they stand open.
    PlainArea("l066_car_wall_left_steel", car, {-kDoorHalf - 4.0f, 0, 0}, {8.0f, 30.0f}, Color(0.66f, 0.68f, 0.7f, 1), 20);
    PlainArea("l066_car_wall_right_steel", car, {kDoorHalf + 3.5f, 0, 0}, {7.0f, 30.0f}, Color(0.66f, 0.68f, 0.7f, 1), 20);
    PlainArea("l066_car_lintel_steel", car, {0, kDoorHeight / 2 + 3.0f, 0}, {2 * kDoorHalf + 1, 6.0f}, Color(0.66f, 0.68f, 0.7f, 1), 20);
    PlainArea("l066_car_floor_dark", car, {0, -kDoorHeight / 2 - 2.5f, 0}, {60.0f, 5.0f}, Color(0.3f, 0.3f, 0.32f, 1), 21);
    PlainArea("l066_car_display_black", car, {-1.0f, kDoorHeight / 2 + 1.8f, -0.1f}, {4.0f, 2.6f}, Color(0.05f, 0.05f, 0.06f, 1), 22);
    auto& display = Label("FloorDisplay", car, {-1.0f, kDoorHeight / 2 + 1.8f, -0.2f}, "1", 12.0f, {3.6f, 2.2f}, 23, Color(1.0f, 0.35f, 0.1f, 1));
    auto& arrow = Place("DirectionArrow", car, {1.8f, kDoorHeight / 2 + 1.8f, -0.2f});
    PlainArea("l066_arrow_up_stem_orange", &arrow.transform(), {0, -0.3f, 0}, {0.4f, 1.2f}, Color(1.0f, 0.35f, 0.1f, 1), 23);
    PlainArea("l066_arrow_up_head_orange", &arrow.transform(), {0, 0.5f, 0}, {1.0f, 0.5f}, Color(1.0f, 0.35f, 0.1f, 1), 23);

    // The bare shaft between floors.
    auto& well = Place("ElevatorWell", car, {0, 0, 0.4f});
    PlainArea("l066_shaft_concrete_dark", &well.transform(), {0, 0, 0}, {2 * kDoorHalf, kDoorHeight}, Color(0.25f, 0.25f, 0.27f, 1), -35);
    PlainArea("l066_shaft_rail_left", &well.transform(), {-4.0f, 0, 0}, {0.4f, kDoorHeight}, Color(0.45f, 0.42f, 0.38f, 1), -34);
    PlainArea("l066_shaft_rail_right", &well.transform(), {4.0f, 0, 0}, {0.4f, kDoorHeight}, Color(0.45f, 0.42f, 0.38f, 1), -34);
    well.SetActive(false);

    auto* leftDoor = L066DoorLeaf(car, "LeftDoor", -1.0f);
    auto* rightDoor = L066DoorLeaf(car, "RightDoor", 1.0f);

    // The red alert light over the car.
    auto& alert = PlainArea("l066_red_alert_light", root, {-8.0f, 0, -1.0f}, {18.0f, 20.0f}, Color(1, 0, 0, 0), 40);
    alert.gameObject().SetActive(false);
    return {&carObject, car, &display, &arrow, &well, leftDoor, rightDoor, &alert};
}

// The button panel (right frame): F1 to F12 in two columns, Open, Close and Alarm below.
// Returns the floor buttons by floor (index 0 unused).
std::vector<ElevatorButton*> BuildButtonPanel(engine::Transform* root, engine::Transform* panel) {
    PlainArea("l066_car_side_wall_steel", root, {8.5f, 0, 3.0f}, {17.0f, 20.0f}, Color(0.78f, 0.79f, 0.8f, 1), -90);
    auto& plate = PlainArea("l066_panel_plate_dark_steel", panel, {0, 1.6f, 0.2f}, {5.0f, 12.2f}, Color(0.5f, 0.52f, 0.55f, 1), 10);
    plate.gameObject().AddComponent<ViewTarget>();
    std::vector<ElevatorButton*> floorButtons(13, nullptr);
    for (int floor = 1; floor <= 12; ++floor) {
        const int row = (floor - 1) / 2, column = (floor - 1) % 2;
        floorButtons[floor] = &L066Button(panel, static_cast<ElevatorButtonType>(floor), std::to_string(floor),
                                          {column == 0 ? -1.1f : 1.1f, -0.4f + 1.45f * static_cast<float>(row), 0});
    }
    L066Button(panel, ElevatorButtonType::Open, "Open", {-1.1f, -2.1f, 0});
    L066Button(panel, ElevatorButtonType::Close, "Close", {1.1f, -2.1f, 0});
    L066Button(panel, ElevatorButtonType::Alarm, "Alarm", {0, -3.7f, 0});
    return floorButtons;
}

// Adam's hand: the anchor carries it sideways over the panel and the hand, the main actor,
// moves up and down on it; its own trigger, at the tip of the raised index finger, finds the
// button to press. So the actor's place is where the finger is, whichever way it went.
void BuildAdamHand(engine::Transform* root, engine::Transform* panel) {
    auto& anchor = Place("HandAnchor", root, {11.0f, 0, -1.0f});
    auto& handObject = Place("AdamHand", &anchor.transform(), {0, -3.5f, 0});
    handObject.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& input = handObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto* hand = &handObject.transform();
    PlainArea("l066_adam_hand_palm_skin", hand, {0, -1.2f, 0}, {1.3f, 1.6f}, Color(0.95f, 0.78f, 0.64f, 1), 51);
    PlainArea("l066_adam_hand_sleeve_blue", hand, {0, -3.0f, 0}, {1.6f, 2.2f}, Color(0.25f, 0.35f, 0.6f, 1), 50);
    auto& index = Place("HandIndex", hand, {0, -0.4f, 0});
    PlainArea("l066_adam_index_finger_skin", &index.transform(), {0, 0.45f, 0}, {0.38f, 0.9f}, Color(0.95f, 0.78f, 0.64f, 1), 52);
    FloatingBody(handObject);
    auto& tipCollider = handObject.AddComponent<engine::CircleCollider2D>();
    tipCollider.SetRadius(0.2f);
    tipCollider.SetOffset({0, 0.35f});
    tipCollider.SetIsTrigger(true);
    auto& actor = handObject.AddComponent<InTheElevatorMainActorController>();
    actor.inputController = &input;
    actor.handAnchor = &anchor.transform();
    actor.handIndex = &index.transform();
    actor.panelGroup = panel;
    // The anchor's x over the panel (which stands at x 8): from 4 units left of its middle to 4
    // right; the hand starts over its right edge.
    actor.horizontalLimit = {4.0f, 12.0f};
    actor.horizontalSpeed = 5.0f;
    actor.verticalLimit = {-4.0f, 6.5f};
    actor.verticalSpeed = 5.0f;
    actor.panelGroupRangeY = {-1.0f, 0.0f};
    actor.handChangeAreaRangeY = {3.5f, 4.5f};
}

// The view of each floor through the open doors, by floor (index 0 unused).
std::vector<engine::GameObject*> BuildLandscapes(engine::Transform* car) {
    const Color walls[13] = {{},
                             {0.86f, 0.8f, 0.62f, 1},
                             {0.7f, 0.82f, 0.7f, 1},
                             {0.66f, 0.76f, 0.9f, 1},
                             {0.9f, 0.72f, 0.72f, 1},
                             {0.8f, 0.7f, 0.88f, 1},
                             {0.7f, 0.86f, 0.86f, 1},
                             {0.92f, 0.84f, 0.66f, 1},
                             {0.74f, 0.88f, 0.72f, 1},
                             {0.72f, 0.74f, 0.92f, 1},
                             {0.92f, 0.78f, 0.66f, 1},
                             {0.82f, 0.82f, 0.74f, 1},
                             {0.95f, 0.93f, 0.85f, 1}};
    std::vector<engine::GameObject*> landscapes(13, nullptr);
    for (int floor = 1; floor <= 12; ++floor) landscapes[floor] = &L066Landscape(car, floor, walls[floor]);
    return landscapes;
}

struct PassengerPoints {
    engine::GameObject* standing1;
    engine::GameObject* standing2;
    engine::GameObject* press;
    engine::GameObject* leaveLeft;
    engine::GameObject* leaveRight;
    engine::GameObject* coworkers;
};

// Where the passengers stand, press and leave, and the coworkers' group.
PassengerPoints BuildPassengerPoints(engine::Transform* car) {
    auto& standing1 = Place("StandingPoint1", car, {-4.0f, -2.0f, -0.5f});
    auto& standing2 = Place("StandingPoint2", car, {4.5f, -2.0f, -0.5f});
    auto& press = Place("PressPoint", car, {7.5f, -2.0f, -0.5f});
    auto& leaveLeft = Place("LeavePointLeft", car, {-14.0f, -2.0f, -0.5f});
    auto& leaveRight = Place("LeavePointRight", car, {14.0f, -2.0f, -0.5f});
    auto& coworkers = Place("CoworkerGroup", car, {0, 0, -0.6f});
    PlainArea("l066_coworker_shadow_floor", &coworkers.transform(), {0, -kDoorHeight / 2 + 0.2f, 0}, {2 * kDoorHalf, 0.4f}, Color(0.4f, 0.4f, 0.42f, 1),
              24);
    return {&standing1, &standing2, &press, &leaveLeft, &leaveRight, &coworkers};
}

// The passengers: the two colleagues, and the ghost with a place of its own.
void BuildPassengers(engine::Transform* car, engine::Transform* panel, const PassengerPoints& at, const std::vector<ElevatorButton*>& floorButtons,
                     bool withColleagues, bool withGhost) {
    if (withColleagues) {
        L066Colleague(car, ENpcType::Colleague1, Color(0.25f, 0.3f, 0.45f, 1), {0.0f, -2.0f, 0.2f}, &at.press->transform(), &at.standing1->transform(),
                      &at.leaveLeft->transform(), *floorButtons[6], panel);
        L066Colleague(car, ENpcType::Colleague2, Color(0.36f, 0.25f, 0.2f, 1), {0.0f, -2.0f, 0.2f}, &at.press->transform(), &at.standing2->transform(),
                      &at.leaveRight->transform(), *floorButtons[10], panel);
    }
    if (withGhost) {
        // The ghost has a place of its own between the colleagues' (it rides with the first).
        auto& standingGhost = Place("StandingPointGhost", car, {0.5f, -2.5f, -0.5f});
        L066Ghost(car, &at.press->transform(), &standingGhost.transform(), &at.leaveLeft->transform(), *floorButtons[9]);
    }
}

// The car's controller and its schedule: who gets in and out at which floor.
ElevatorController& BuildElevatorController(const CarParts& c, const PassengerPoints& at, const std::vector<engine::GameObject*>& landscapes,
                                            bool withColleagues, bool withGhost) {
    auto& elevator = c.carObject->AddComponent<ElevatorController>();
    elevator.leftDoor = c.leftDoor;
    elevator.rightDoor = c.rightDoor;
    elevator.directionArrow = &c.arrow->transform();
    elevator.standingPoint1 = &at.standing1->transform();
    elevator.standingPoint2 = &at.standing2->transform();
    elevator.coworkerGroup = at.coworkers;
    elevator.elevatorWell = c.well;
    elevator.levelText = c.display;
    elevator.redAlertRenderer = c.alert;
    elevator.dwellTime = 3.0f;
    elevator.isWithCoworkers = !withGhost;
    elevator.standingPointRangeY = {-2.5f, -2.0f};
    for (int floor = 1; floor <= 12; ++floor) {
        ENpcType enter = ENpcType::None, leave = ENpcType::None;
        if (withColleagues) {
            if (floor == 3) enter = ENpcType::Colleague1;
            if (floor == 6) leave = ENpcType::Colleague1;
            if (floor == 8) enter = ENpcType::Colleague2;
            if (floor == 10) leave = ENpcType::Colleague2;
        }
        if (withGhost) {
            if (floor == 5) enter = ENpcType::Ghost;
            if (floor == 9) leave = ENpcType::Ghost;
        }
        elevator.floorDatas.emplace_back(landscapes[floor], enter, leave, floor);
    }
    return elevator;
}

// A crouching fireman picture, ready to jump in or out.
engine::Transform* L066FiremanCrouch(engine::Transform* fireman, const std::string& name) {
    auto& c = Place(name, fireman, {0, -2.0f, 0});
    PlainArea("l066_" + name + "_coat_red", &c.transform(), {0, 0, 0}, {3.2f, 3.6f}, Color(0.8f, 0.2f, 0.12f, 1), 32);
    PlainArea("l066_" + name + "_helmet_yellow", &c.transform(), {0, 2.2f, 0}, {2.0f, 0.9f}, Color(0.95f, 0.8f, 0.15f, 1), 33);
    return &c.transform();
}

// The fireman: on his rope outside the doors, and in the car.
void BuildFireman(engine::GameObject& carObject, engine::Transform* car, engine::Transform* press) {
    auto& ropeObject = Place("Rope", car, {3.0f, 0, 0.3f});
    PlainArea("l066_rope_hemp", &ropeObject.transform(), {0, 0, 0}, {0.35f, 16.0f}, Color(0.72f, 0.6f, 0.38f, 1), -30);
    auto& onRope = Place("FiremanOnRope", car, {2.2f, 0, 0.25f});
    PlainArea("l066_fireman_on_rope_coat_red", &onRope.transform(), {0, 0, 0}, {2.0f, 4.6f}, Color(0.8f, 0.2f, 0.12f, 1), -29);
    PlainArea("l066_fireman_on_rope_helmet_yellow", &onRope.transform(), {0, 2.9f, 0}, {1.8f, 1.2f}, Color(0.95f, 0.8f, 0.15f, 1), -28);
    auto& ropeController = carObject.AddComponent<FireManOnRopeController>();
    ropeController.rope = &ropeObject.transform();
    ropeController.firemanOnRope = &onRope.transform();
    ropeController.ropeMoveRangeY = {2.0f, 30.0f};
    ropeController.firemanMoveRangeY = {-1.5f, 30.0f};

    auto& firemanObject = Place("FiremanInElevator", car, {1.0f, -2.0f, -0.7f});
    auto& firemanFigure = Place("Figure", &firemanObject.transform(), {0, 0, 0});
    auto* firemanSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        firemanFigure, {.level = "L066", .skeleton = "Fireman_SkeletonData", .skin = "Fireman", .sortingOrder = 32, .at = {0, -0.2f, 0},
                        .configKey = nullptr});
    auto& fireman = firemanObject.AddComponent<FireManInElevatorController>();
    fireman.firemanSpineController = firemanSpine;
    fireman.firemanReadyJumpFront = L066FiremanCrouch(&firemanObject.transform(), "fireman_crouch_front");
    fireman.firemanReadyJumpBack = L066FiremanCrouch(&firemanObject.transform(), "fireman_crouch_back");
    fireman.pressButtonPoint = press;
    fireman.jumpFrontDashLineAnimator = &L066DashLines("FiremanJumpInLines", &firemanObject.transform(), {2.6f, -1.5f, -0.05f}, 1.0f);
    fireman.jumpBackDashLineAnimator = &L066DashLines("FiremanJumpOutLines", &firemanObject.transform(), {2.6f, -1.5f, -0.05f}, 1.0f);
    Label("l066_fireman_on_rope_name_tag", &onRope.transform(), {0, 0.6f, -0.05f}, "Fireman", 3.5f, {2.0f, 0.7f}, -27, Color(1, 1, 1, 1));
}

// The fireman's hand at the panel: it presses floors 3, 7 and 11.
void BuildFiremanHand(engine::Transform* panel, const std::vector<ElevatorButton*>& floorButtons) {
    auto& firemanHandObject = Place("FiremanHand", panel, {0, -10.0f, -0.5f});
    PlainArea("l066_fireman_glove_black", &firemanHandObject.transform(), {0, 0, 0}, {1.1f, 1.1f}, Color(0.15f, 0.15f, 0.15f, 1), 62);
    PlainArea("l066_fireman_sleeve_red", &firemanHandObject.transform(), {0, -1.5f, 0}, {1.4f, 2.2f}, Color(0.8f, 0.2f, 0.12f, 1), 61);
    auto& firemanFinger = Place("Index", &firemanHandObject.transform(), {0, 0.5f, 0});
    PlainArea("l066_fireman_finger_black", &firemanFinger.transform(), {0, 0.3f, 0}, {0.35f, 0.7f}, Color(0.15f, 0.15f, 0.15f, 1), 62);
    auto& firemanHand = firemanHandObject.AddComponent<FiremanHandController>();
    firemanHand.indexFinger = &firemanFinger.transform();
    for (int floor : {3, 7, 11}) firemanHand.elevatorButtons.emplace_back(floorButtons[floor]);
}

void BuildL066(bool withColleagues, bool withGhost) {
    auto rig = BuildFlowAndPage();
    auto& sceneRoot = Place("Elevator", nullptr, {0, 0, 0});
    auto* root = &sceneRoot.transform();
    const auto car = BuildCar(root);
    auto& panelObject = Place("PanelGroup", root, {8.0f, 0, 0});
    auto* panel = &panelObject.transform();
    const auto floorButtons = BuildButtonPanel(root, panel);
    BuildAdamHand(root, panel);
    const auto landscapes = BuildLandscapes(car.car);
    const auto points = BuildPassengerPoints(car.car);
    BuildPassengers(car.car, panel, points, floorButtons, withColleagues, withGhost);
    auto& elevator = BuildElevatorController(car, points, landscapes, withColleagues, withGhost);
    if (withGhost) {
        L066Hell(rig, root, car.car);
        L066Adam(root, elevator, {-9.5f, -4.8f, -1.2f}, {-9.0f, -5.6f, -1.2f});
    }
    BuildFireman(*car.carObject, car.car, &points.press->transform());
    BuildFiremanHand(panel, floorButtons);
    // What the player must see: the floor display and the panel.
    car.display->gameObject().AddComponent<ViewTarget>();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L066") { BuildL066(true, true); }

// The ride with the colleagues alone: the car carries coworkers, so there is no ghost and no
// hell behind the doorway.
MOMENTS_LEVEL_VARIANT("L066Coworkers", "L066") { BuildL066(true, false); }

// The ride with the ghost alone: no colleague gets in, so the car first stops at floor 5, and
// the doors that close on the ghost there take Adam down to hell by himself.
MOMENTS_LEVEL_VARIANT("L066Hell", "L066") { BuildL066(false, true); }
