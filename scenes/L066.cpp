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
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorButton.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorController.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorNpcController.h"
#include "Codes/Levels/L066/Container/ViewController/FiremanControllers.h"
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
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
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

// A colleague on the landing: his figure with three looks (from the front, behind the doors; from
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
    auto& figure = Place("Figure", &go.transform(), {0, 0, 0});
    auto look = [&](const std::string& skin, int order, bool squashed) -> engine::GameObject& {
        auto& l = Place(skin, &figure.transform(), {0, 0, 0});
        const float h = squashed ? 7.0f : 8.0f;
        PlainArea("l066_colleague" + n + "_" + skin + "_suit", &l.transform(), {0, -1.0f, 0}, {squashed ? 2.0f : 2.6f, h - 2.4f}, suit, order);
        PlainArea("l066_colleague" + n + "_" + skin + "_head_skin", &l.transform(), {0, h / 2 - 0.6f, 0}, {1.6f, 1.8f}, Color(0.93f, 0.78f, 0.65f, 1),
                  order + 1);
        if (skin.find("_Back") != std::string::npos)
            PlainArea("l066_colleague" + n + "_" + skin + "_hair_dark", &l.transform(), {0, h / 2 - 0.3f, 0}, {1.7f, 1.3f}, Color(0.2f, 0.15f, 0.1f, 1),
                      order + 2);
        else
            PlainArea("l066_colleague" + n + "_" + skin + "_tie_red", &l.transform(), {0, 1.2f, 0}, {0.4f, 2.2f}, Color(0.8f, 0.15f, 0.15f, 1),
                      order + 2);
        return l;
    };
    const std::string skin = "Colleague" + n;
    auto& front = look(skin, -20, false);
    auto& back = look(skin + "_Back", 30, false);
    auto& clamp = look(skin + "_Clamp", 30, true);
    back.SetActive(false);
    clamp.SetActive(false);
    auto& npc = go.AddComponent<ElevatorNpcController>();
    npc.npcType = type;
    npc.figure = &figure;
    npc.frontLook = &front;
    npc.backLook = &back;
    npc.clampLook = &clamp;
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

void BuildL066() {
    // ---- the flow and its graph
    auto& flowObject = engine::GameObject::Create("L066LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L066LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    rig.vcamGroup->AddComponent<VcamGroupController>();
    {
        auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
        auto* introduction = states.introduction;
        fsm->Connect(*states.introduction, *states.interaction)
            ->SetCondition(std::make_unique<engine::FunctionCondition>([introduction, f = engine::Ref<L066LevelFlow>(&flow)](auto*, auto*) {
                return introduction->elapsedTime() + 1e-6f >= kIntroductionSeconds && f && f->IsWiringQueueDrained();
            }));
    }

    auto& sceneRoot = Place("Elevator", nullptr, {0, 0, 0});
    auto* root = &sceneRoot.transform();

    // ---- the car (left frame)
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

    // The leaves: each a kinematic trigger that meets a passenger walking in.
    auto leaf = [&](const std::string& name, float side) -> engine::Transform* {
        auto& rail = Place(name, car, {0, 0, 0});
        auto& body = rail.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& pane = L066Box(name + "Pane", &rail.transform(), {side * kDoorHalf / 2, 0, 0}, {kDoorHalf, kDoorHeight}, true);
        PlainArea("l066_door_leaf_brushed_steel", &pane.transform(), {0, 0, 0}, {kDoorHalf - 0.05f, kDoorHeight}, Color(0.8f, 0.82f, 0.85f, 1), 0);
        PlainArea("l066_door_leaf_edge_dark", &pane.transform(), {-side * (kDoorHalf / 2 - 0.1f), 0, -0.01f}, {0.2f, kDoorHeight},
                  Color(0.4f, 0.42f, 0.45f, 1), 1);
        return &rail.transform();
    };
    auto* leftDoor = leaf("LeftDoor", -1.0f);
    auto* rightDoor = leaf("RightDoor", 1.0f);

    // The red alert light over the car.
    auto& alert = PlainArea("l066_red_alert_light", root, {-8.0f, 0, -1.0f}, {18.0f, 20.0f}, Color(1, 0, 0, 0), 40);
    alert.gameObject().SetActive(false);

    // ---- the panel and the hand (right frame)
    auto& panelObject = Place("PanelGroup", root, {8.0f, 0, 0});
    auto* panel = &panelObject.transform();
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

    // Adam's hand, the main actor: its own height, the anchor sideways, the finger on top.
    auto& handObject = Place("AdamHand", root, {8.0f, -3.5f, -1.0f});
    handObject.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& input = handObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& anchor = Place("HandAnchor", &handObject.transform(), {3.0f, 0, 0});
    anchor.AddComponent<Codes::Debugger::ViewSteeredPart>();
    PlainArea("l066_adam_hand_palm_skin", &anchor.transform(), {0, -1.2f, 0}, {1.3f, 1.6f}, Color(0.95f, 0.78f, 0.64f, 1), 51);
    PlainArea("l066_adam_hand_sleeve_blue", &anchor.transform(), {0, -3.0f, 0}, {1.6f, 2.2f}, Color(0.25f, 0.35f, 0.6f, 1), 50);
    auto& index = Place("HandIndex", &anchor.transform(), {0, -0.4f, 0});
    PlainArea("l066_adam_index_finger_skin", &index.transform(), {0, 0.45f, 0}, {0.38f, 0.9f}, Color(0.95f, 0.78f, 0.64f, 1), 52);
    auto& tip = Place("FingerTip", &anchor.transform(), {0, 0.35f, 0});
    tip.SetLayer(Brinvale::Constants::LayerId::Player);
    FloatingBody(tip);
    auto& tipCollider = tip.AddComponent<engine::CircleCollider2D>();
    tipCollider.SetRadius(0.2f);
    tipCollider.SetIsTrigger(true);
    auto& actor = handObject.AddComponent<InTheElevatorMainActorController>();
    actor.inputController = &input;
    actor.handAnchor = &anchor.transform();
    actor.handIndex = &index.transform();
    actor.panelGroup = panel;
    actor.fingerTip = &tip;
    actor.horizontalLimit = {-4.0f, 4.0f};
    actor.horizontalSpeed = 5.0f;
    actor.verticalLimit = {-4.0f, 6.5f};
    actor.verticalSpeed = 5.0f;
    actor.panelGroupRangeY = {-1.0f, 0.0f};
    actor.handChangeAreaRangeY = {3.5f, 4.5f};

    // ---- the car's controller, its schedule and the passengers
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

    auto& standing1 = Place("StandingPoint1", car, {-4.0f, -2.0f, -0.5f});
    auto& standing2 = Place("StandingPoint2", car, {4.5f, -2.0f, -0.5f});
    auto& press = Place("PressPoint", car, {7.5f, -2.0f, -0.5f});
    auto& leaveLeft = Place("LeavePointLeft", car, {-14.0f, -2.0f, -0.5f});
    auto& leaveRight = Place("LeavePointRight", car, {14.0f, -2.0f, -0.5f});
    auto& coworkers = Place("CoworkerGroup", car, {0, 0, -0.6f});
    PlainArea("l066_coworker_shadow_floor", &coworkers.transform(), {0, -kDoorHeight / 2 + 0.2f, 0}, {2 * kDoorHalf, 0.4f}, Color(0.4f, 0.4f, 0.42f, 1),
              24);

    auto& colleague1 = L066Colleague(car, ENpcType::Colleague1, Color(0.3f, 0.45f, 0.35f, 1), {0.0f, -2.0f, 0.2f}, &press.transform(),
                                     &standing1.transform(), &leaveLeft.transform(), *floorButtons[6], panel);
    auto& colleague2 = L066Colleague(car, ENpcType::Colleague2, Color(0.45f, 0.3f, 0.4f, 1), {0.0f, -2.0f, 0.2f}, &press.transform(),
                                     &standing2.transform(), &leaveRight.transform(), *floorButtons[10], panel);
    (void)colleague1;
    (void)colleague2;

    auto& elevator = carObject.AddComponent<ElevatorController>();
    elevator.leftDoor = leftDoor;
    elevator.rightDoor = rightDoor;
    elevator.directionArrow = &arrow.transform();
    elevator.standingPoint1 = &standing1.transform();
    elevator.standingPoint2 = &standing2.transform();
    elevator.coworkerGroup = &coworkers;
    elevator.elevatorWell = &well;
    elevator.levelText = &display;
    elevator.redAlertRenderer = &alert;
    elevator.dwellTime = 3.0f;
    elevator.isWithCoworkers = true;
    elevator.standingPointRangeY = {-2.5f, -2.0f};
    for (int floor = 1; floor <= 12; ++floor) {
        ENpcType enter = ENpcType::None, leave = ENpcType::None;
        if (floor == 3) enter = ENpcType::Colleague1;
        if (floor == 6) leave = ENpcType::Colleague1;
        if (floor == 8) enter = ENpcType::Colleague2;
        if (floor == 10) leave = ENpcType::Colleague2;
        elevator.floorDatas.emplace_back(landscapes[floor], enter, leave, floor);
    }
    // ---- the fireman: on his rope outside the doors, in the car, and his hand at the panel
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
    auto& firemanFront = Place("Fireman", &firemanFigure.transform(), {0, 0, 0});
    PlainArea("l066_fireman_coat_red", &firemanFront.transform(), {0, -1.0f, 0}, {2.8f, 5.6f}, Color(0.8f, 0.2f, 0.12f, 1), 32);
    PlainArea("l066_fireman_face_skin", &firemanFront.transform(), {0, 2.6f, 0}, {1.6f, 1.6f}, Color(0.93f, 0.78f, 0.65f, 1), 33);
    PlainArea("l066_fireman_helmet_yellow", &firemanFront.transform(), {0, 3.6f, 0}, {2.0f, 0.9f}, Color(0.95f, 0.8f, 0.15f, 1), 34);
    auto& firemanBack = Place("Fireman_Back", &firemanFigure.transform(), {0, 0, 0});
    PlainArea("l066_fireman_back_coat_red", &firemanBack.transform(), {0, -1.0f, 0}, {2.8f, 5.6f}, Color(0.8f, 0.2f, 0.12f, 1), 32);
    PlainArea("l066_fireman_back_stripe_yellow", &firemanBack.transform(), {0, -1.0f, 0}, {2.8f, 0.5f}, Color(0.95f, 0.8f, 0.15f, 1), 33);
    PlainArea("l066_fireman_back_helmet_yellow", &firemanBack.transform(), {0, 3.0f, 0}, {2.0f, 1.6f}, Color(0.95f, 0.8f, 0.15f, 1), 34);
    firemanBack.SetActive(false);
    auto crouch = [&](const std::string& name) -> engine::Transform* {
        auto& c = Place(name, &firemanObject.transform(), {0, -2.0f, 0});
        PlainArea("l066_" + name + "_coat_red", &c.transform(), {0, 0, 0}, {3.2f, 3.6f}, Color(0.8f, 0.2f, 0.12f, 1), 32);
        PlainArea("l066_" + name + "_helmet_yellow", &c.transform(), {0, 2.2f, 0}, {2.0f, 0.9f}, Color(0.95f, 0.8f, 0.15f, 1), 33);
        return &c.transform();
    };
    auto& fireman = firemanObject.AddComponent<FireManInElevatorController>();
    fireman.figure = &firemanFigure;
    fireman.frontLook = &firemanFront;
    fireman.backLook = &firemanBack;
    fireman.firemanReadyJumpFront = crouch("fireman_crouch_front");
    fireman.firemanReadyJumpBack = crouch("fireman_crouch_back");
    fireman.pressButtonPoint = &press.transform();

    auto& firemanHandObject = Place("FiremanHand", panel, {0, -10.0f, -0.5f});
    PlainArea("l066_fireman_glove_black", &firemanHandObject.transform(), {0, 0, 0}, {1.1f, 1.1f}, Color(0.15f, 0.15f, 0.15f, 1), 62);
    PlainArea("l066_fireman_sleeve_red", &firemanHandObject.transform(), {0, -1.5f, 0}, {1.4f, 2.2f}, Color(0.8f, 0.2f, 0.12f, 1), 61);
    auto& firemanFinger = Place("Index", &firemanHandObject.transform(), {0, 0.5f, 0});
    PlainArea("l066_fireman_finger_black", &firemanFinger.transform(), {0, 0.3f, 0}, {0.35f, 0.7f}, Color(0.15f, 0.15f, 0.15f, 1), 62);
    auto& firemanHand = firemanHandObject.AddComponent<FiremanHandController>();
    firemanHand.indexFinger = &firemanFinger.transform();
    for (int floor : {3, 7, 11}) firemanHand.elevatorButtons.emplace_back(floorButtons[floor]);

    // What the player must see: the floor display and the panel.
    display.gameObject().AddComponent<ViewTarget>();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L066") { BuildL066(); }
