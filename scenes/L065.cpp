// "L065": calling the elevator. An office lobby on floor 1: the lift at the right end of the back
// wall, by the lobby's side wall (its two doors, the car packed full of people behind them, the
// floor screen with its arrows above), a crowd of coworkers waiting before it, the broken lift to
// its left behind a yellow-striped frame, a flickering ceiling lamp. Adam, in a grey suit with his
// briefcase, walks in from the left and stops before the doors; 40 units below lies the basement
// B3 with its own lift front, where the broken lift drops him.
//
// The flow runs the five level states: "Introduction" -> "Interaction" comes from Adam's intro
// walk and "End" from his walk into the lift; "End" -> "Exit" is the graph's move after 2 s.
// "Introduction"'s enter event is bound to the flow's OnEnterIntroduction.
//
// Layout: scenes/L065/L065Scene.h. The props are plain shapes named after what they show; Adam is
// a skeleton drawn with his parts' stand-in shapes.
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L065/Container/Interaction/FireEscapeDoorInteractable.h"
#include "Codes/Levels/L065/Container/ViewController/CoworkerSpineController.h"
#include "Codes/Levels/L065/Container/ViewController/LobbyControllers.h"
#include "Codes/Levels/L065/Container/ViewController/StairwellControllers.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/camera/CameraPipeline.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "Codes/Levels/L065/L065LevelFlow.h"
#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "scenes/L065/L065Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L065;
using namespace Codes::Levels::L065::Container;
using namespace Codes::Levels::L065::Container::ViewController;
using Codes::Levels::L065::Container::Interaction::FireEscapeDoorInteractable;
using namespace Scenes::L065;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using P = engine::AnimatedProperty;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr float kEndToExit = 2.0f;
const Color kSignPlate(0.1f, 0.11f, 0.13f, 1);  // the plate a lit sign shows on

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order, const char* layer = kBack) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

// One lift front: the doors (closed at local x 0) before the car, the floor screen above them.
ElevatorView& LiftFront(const std::string& name, const Vector3& at, bool withCar) {
    auto& front = Place(name, nullptr, at);
    auto* t = &front.transform();
    Prop("l065_" + name + "_frame_steel", t, {0, 0, 0}, {2 * kDoorWidth + 1.0f, 7.0f}, Color(0.55f, 0.57f, 0.6f, 1), -20);
    auto& view = front.AddComponent<ElevatorView>();
    view.doorOpenX = kDoorWidth;
    if (withCar) {
        Prop("l065_lift_car_inside_cream", t, {0, -0.2f, 0}, {2 * kDoorWidth, 6.2f}, Color(0.93f, 0.88f, 0.74f, 1), -19);
        auto& full = Place("ElevatorFullSprite", t, {0, 0, 0});
        for (int i = 0; i < 5; ++i)
            Prop("l065_full_car_people_" + std::to_string(i), &full.transform(), {-1.6f + 0.8f * static_cast<float>(i), -0.6f, 0}, {0.7f, 4.4f},
                 Color(0.35f + 0.1f * static_cast<float>(i % 3), 0.3f, 0.45f, 1), -18);
        view.elevatorFullSprite = &full.transform();
        auto& figures = Place("ForceCloseFigures", t, {0, 0, 0});
        for (int i = 0; i < 3; ++i)
            Prop("l065_squeezing_people_" + std::to_string(i), &figures.transform(), {-1.0f + 1.0f * static_cast<float>(i), -0.8f, 0}, {0.8f, 4.0f},
                 Color(0.7f, 0.4f, 0.35f, 1), -17);
        figures.SetActive(false);
        view.forceCloseFigures = &figures.transform();
    }
    auto& doors = Place("Doors", t, {0, -0.2f, 0});
    auto& left = Place("LeftDoor", &doors.transform(), {0, 0, 0});
    Prop("l065_lift_door_left_silver", &left.transform(), {-kDoorWidth / 2, 0, 0}, {kDoorWidth, 6.2f}, Color(0.78f, 0.8f, 0.84f, 1), -16);
    auto& right = Place("RightDoor", &doors.transform(), {0, 0, 0});
    Prop("l065_lift_door_right_silver", &right.transform(), {kDoorWidth / 2, 0, 0}, {kDoorWidth, 6.2f}, Color(0.72f, 0.74f, 0.78f, 1), -16);
    view.leftDoor = &left.transform();
    view.rightDoor = &right.transform();
    auto& screen = Place("FloorScreen", t, {0, 4.1f, 0});
    Prop("l065_floor_screen_black", &screen.transform(), {0, 0, 0}, {2.6f, 1.0f}, Color(0.08f, 0.08f, 0.1f, 1), -15);
    auto& up = Place("ScreenUpArrow", &screen.transform(), {-0.8f, 0, 0});
    Prop("l065_screen_up_arrow_green", &up.transform(), {0, 0, 0}, {0.35f, 0.5f}, Color(0.3f, 0.9f, 0.4f, 1), -14);
    auto& down = Place("ScreenDownArrow", &screen.transform(), {0.8f, 0, 0});
    Prop("l065_screen_down_arrow_red", &down.transform(), {0, 0, 0}, {0.35f, 0.5f}, Color(0.95f, 0.35f, 0.3f, 1), -14);
    view.screenUpArrow = &up.transform();
    view.screenDownArrow = &down.transform();
    auto& label = Label("ScreenFloorText", &screen.transform(), {0, 0, 0}, "8", 6.0f, {1.2f, 0.9f}, -13, Color(1.0f, 0.75f, 0.2f, 1));
    label.SetSortingLayerName(kBack);
    view.screenFloorText = &label;
    return view;
}

void BuildRooms() {
    auto& lobby = engine::GameObject::Create("Lobby");
    auto* l = &lobby.transform();
    Prop("l065_lobby_wall_beige", l, {0, 4.0f, 0}, {44, 20}, Color(0.86f, 0.82f, 0.72f, 1), -40);
    Prop("l065_lobby_floor_tiles", l, {0, -8.5f, 0}, {44, 8}, Color(0.6f, 0.56f, 0.5f, 1), -39);
    Prop("l065_lobby_skirting_brown", l, {0, -4.5f, 0}, {40, 0.3f}, Color(0.42f, 0.3f, 0.22f, 1), -38);
    Prop("l065_lobby_side_wall_dark_beige", l, {kLobbyRight + 5.0f, 0.0f, 0}, {9.4f, 28}, Color(0.74f, 0.7f, 0.6f, 1), -10);
    Prop("l065_lobby_sign_blue", l, {-9.0f, 2.2f, 0}, {5.0f, 1.4f}, Color(0.2f, 0.3f, 0.55f, 1), -37);
    Label("LobbySign", l, {-9.0f, 2.2f, 0}, "LOBBY  1F", 6.0f, {4.6f, 1.2f}, -36, Color(0.95f, 0.95f, 0.9f, 1)).SetSortingLayerName(kBack);
    Scenes::Templates::FloorEdges(l, kLobbyLeft, kLobbyRight, kLobbyFront, kLobbyBack, Layer::LayerId::Default);

    auto& basement = engine::GameObject::Create("BasementB3");
    auto* b = &basement.transform();
    Prop("l065_b3_wall_concrete", b, {0, kB3Y + 4.0f, 0}, {44, 20}, Color(0.5f, 0.52f, 0.55f, 1), -40);
    Prop("l065_b3_floor_dark", b, {0, kB3Y - 8.5f, 0}, {44, 8}, Color(0.6f, 0.6f, 0.62f, 1), -39);
    Prop("l065_b3_side_wall_concrete_dark", b, {kLobbyRight + 5.0f, kB3Y, 0}, {9.4f, 28}, Color(0.64f, 0.65f, 0.68f, 1), -10);
    Prop("l065_b3_sign_plate_dark", b, {-9.0f, kB3Y + 2.2f, 0}, {3.0f, 1.4f}, kSignPlate, -37);
    Label("B3Sign", b, {-9.0f, kB3Y + 2.2f, 0}, "B3", 8.0f, {3.0f, 1.4f}, -36, Color(0.95f, 0.85f, 0.2f, 1)).SetSortingLayerName(kBack);
    Scenes::Templates::FloorEdges(b, kLobbyLeft, kLobbyRight, kB3Y + kLobbyFront, kB3Y + kLobbyBack, Layer::LayerId::Default);

}

ElevatorController& BuildLift() {
    auto& lobbyFront = LiftFront("LobbyLift", kLift, true);
    auto& b3Front = LiftFront("B3Lift", {kLift.x, kB3Y + kLift.y, 0}, false);
    auto& go = engine::GameObject::Create("ElevatorController");
    auto& lift = go.AddComponent<ElevatorController>();
    lift.elevatorView = &lobbyFront;
    lift.b3ElevatorView = &b3Front;
    lift.moves = {MoveOrder(1, true)};
    // The floor before the doors.
    auto& front = Place("ElevatorFront", nullptr, {kLift.x, kFloorY, 0});
    front.SetLayer(Layer::LayerId::Default);
    auto& zone = front.AddComponent<engine::BoxCollider2D>();
    zone.SetSize({2 * kDoorWidth + 1.0f, 2.6f});
    zone.SetIsTrigger(true);
    front.AddComponent<ElevatorFrontDetector>();
    return lift;
}

void BuildBrokenLift() {
    auto& root = Place("BrokenLift", nullptr, kBrokenLift);
    auto* t = &root.transform();
    Prop("l065_broken_lift_frame_yellow", t, {0, 0, 0}, {4.6f, 7.0f}, Color(0.9f, 0.75f, 0.2f, 1), -20);
    Prop("l065_broken_lift_shaft_black", t, {0, -0.2f, 0}, {3.6f, 6.2f}, Color(0.1f, 0.1f, 0.12f, 1), -19);
    auto& container = Place("BrokenLiftCar", t, {0, 0, 0});
    auto& body = Prop("l065_broken_lift_car_rusty", &container.transform(), {0, -0.4f, 0}, {3.2f, 5.6f}, Color(0.6f, 0.42f, 0.3f, 1), -1, kMiddle);
    Label("OutOfOrder", t, {0, 3.9f, 0}, "OUT OF ORDER", 4.0f, {4.0f, 0.8f}, -12, Color(0.8f, 0.1f, 0.1f, 1)).SetSortingLayerName(kBack);
    auto rest = Clip("Rest", 1.0f, true);
    rest->SetCurve("BrokenLiftCar", P::LocalPositionY, {{0, 0}, {1, 0}});
    auto drop = Clip("Drop", BrokenElevatorController::FallDuration, false);
    drop->SetCurve("BrokenLiftCar", P::LocalPositionY, {{0, 0}, {0.3f, -0.3f}, {BrokenElevatorController::FallDuration, kB3Y}});
    drop->AddEvent(0.0f, "ElevatorBreak");
    drop->AddEvent(0.3f, "ElevatorFall");
    auto bottom = Clip("SnapToBottom", 1.0f, true);
    bottom->SetCurve("BrokenLiftCar", P::LocalPositionY, {{0, kB3Y}, {1, kB3Y}});
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(Scenes::Templates::TriggeredStates("L065BrokenLift", {rest, drop, bottom}, {{"Drop", "Drop"}, {"SnapToBottom", "SnapToBottom"}}));
    root.AddComponent<L065AnimationSounds>();
    // The car's trigger (stepped into from the lobby floor) and the two edges.
    auto& trigger = Place("BrokenLiftTrigger", t, {0, kBrokenLiftStepY - kBrokenLift.y, 0});
    auto& box = trigger.AddComponent<engine::BoxCollider2D>();
    box.SetSize({2.0f, 0.2f});
    box.SetIsTrigger(true);
    auto& broken = trigger.AddComponent<BrokenElevatorController>();
    broken.elevatorBodyRight = &animator;
    broken.container = &container.transform();
    broken.elevatorBodySortingGroup = &Scenes::Templates::SortAsOne(body.gameObject(), kMiddle, -1);
    auto& f1Edge = Place("F1BlockEdge", t, {0, kBrokenLiftStepY - kBrokenLift.y, 0});
    f1Edge.AddComponent<engine::BoxCollider2D>().SetSize({3.0f, 1.0f});
    auto& b3Edge = Place("B3BlockEdge", nullptr, {kBrokenLift.x, kB3Y + kFloorY, 0});
    b3Edge.AddComponent<engine::BoxCollider2D>().SetSize({3.0f, 2.0f});
    broken.f1BlockEdge = &f1Edge.transform();
    broken.b3BlockEdge = &b3Edge.transform();
}

// A fire-escape door on a back wall: its green frame and grey leaf, the touch area on the floor
// before it (named for the routes), the spot Adam walks to and the arrival point beyond.
FireEscapeDoorInteractable& FireDoor(const std::string& name, const Vector3& at, EStandingPlace destination, const Vector3& arrival,
                                     bool locked = false) {
    auto& root = Place(name + "Frame", nullptr, at);
    auto* t = &root.transform();
    Prop("l065_fire_door_frame_green", t, {0, 2.6f, 0}, {2.8f, 5.4f}, Color(0.2f, 0.55f, 0.35f, 1), -22);
    auto& leaf = Place(name + "Leaf", t, {-1.1f, 0, 0});
    Prop(locked ? "l065_fire_door_leaf_locked_red" : "l065_fire_door_leaf_grey", &leaf.transform(), {1.1f, 2.5f, 0}, {2.2f, 5.0f},
         locked ? Color(0.7f, 0.25f, 0.22f, 1) : Color(0.62f, 0.64f, 0.66f, 1), -21);
    // The sign lights up on a dark plate over the door, readable on any wall.
    Prop("l065_fire_door_sign_plate_dark", t, {0, 5.8f, 0}, {2.8f, 0.7f}, kSignPlate, -21);
    Label(name + "Sign", t, {0, 5.8f, 0}, locked ? "NO ENTRY" : "EXIT", 4.0f, {2.8f, 0.6f}, -20,
          locked ? Color(1.0f, 0.35f, 0.3f, 1) : Color(0.2f, 0.75f, 0.35f, 1))
        .SetSortingLayerName(kBack);
    auto& door = Scenes::Templates::Touchable<FireEscapeDoorInteractable>(*t, {2.4f, 1.0f}, {0, -0.2f, 0}, "Grab", name);
    door.isEnableTargetMove = false;
    door.door = &leaf.transform();
    door.destination = destination;
    door.locked = locked;
    door.unlockAchievement = locked;
    door.interactableMoveTarget = &Scenes::Templates::WalkSpot(name + "Spot", at + Vector3{0, -0.2f, 0}, {.speed = 4.0f});
    door.afterSceneChangeTarget = &Place(name + "Arrival", nullptr, arrival).transform();
    return door;
}

// ---- the fire-escape stairwell

struct Stairwell {
    FireEscapeFloorController* lobbyFloor = nullptr;
    FireEscapeFloorController* b3Floor = nullptr;
};

// A wall piece of the stairwell (on the floors' layer, so Adam's feet meet it).
void StairWall(const std::string& name, engine::Transform* parent, float left, float right, float bottom, float top) {
    auto& w = Place(name, parent, {(left + right) / 2, (bottom + top) / 2, 0});
    w.SetLayer(Layer::LayerId::Default);
    w.AddComponent<engine::BoxCollider2D>().SetSize({right - left, top - bottom});
}

engine::Transform& StairTrigger(const std::string& name, engine::Transform* parent, float bottom, float top) {
    auto& t = Place(name, parent, {(kShaftLeft + kShaftRight) / 2, (bottom + top) / 2, 0});
    t.SetLayer(Layer::LayerId::Default);
    auto& box = t.AddComponent<engine::BoxCollider2D>();
    box.SetSize({kShaftRight - kShaftLeft, top - bottom});
    box.SetIsTrigger(true);
    return t.transform();
}

// One floor at local y 0 under the stairwell: its concrete walls, the landing (y -7 to -4.6, like the
// lobby's floor band) with its threshold across it, and the flight in the shaft at its right,
// which climbs from the landing to the next one, kFloorSpacing higher. The landing's front wall
// leaves the gap where the flight of the floor below comes up; the lowest floor closes it, the
// highest closes the top of its shaft.
FireEscapeFloorController& StairFloor(const std::string& name, float y, int floorNum, const char* label, bool lowest, bool highest) {
    auto& root = Place(name, nullptr, {kStairsX, y, 0});
    auto* t = &root.transform();
    Prop("l065_stairwell_wall_concrete_" + name, t, {6.0f, 5.0f, 0}, {72, 24.2f}, Color(0.48f, 0.5f, 0.54f, 1), -40);
    Prop("l065_stairwell_landing_concrete", t, {-0.5f, -5.8f, 0}, {28, 2.6f}, Color(0.68f, 0.68f, 0.72f, 1), -39);
    Prop("l065_stairwell_shaft_shade", t, {(kShaftLeft + kShaftRight) / 2, 6.2f, 0}, {kShaftRight - kShaftLeft, 21.6f},
         Color(0.36f, 0.37f, 0.4f, 1), -38);
    // The floor's number on the wall left of the flight: whole in the view wherever it follows Adam
    // across the landing, from its left end (the view's middle at the floor's middle) to the
    // flight (its left edge 3 units right of the middle), never cut to a bare strip at an edge.
    Prop("l065_stairwell_floor_sign_white", t, {5.0f, 1.0f, 0}, {3.6f, 2.0f}, Color(0.9f, 0.9f, 0.86f, 1), -37);
    Label(name + "Sign", t, {5.0f, 1.0f, 0}, label, 9.0f, {3.2f, 1.8f}, -36, Color(0.1f, 0.12f, 0.15f, 1)).SetSortingLayerName(kBack);
    // The landing's walls.
    StairWall("LandingBack", t, -14.5f, kShaftLeft, -4.6f, -3.6f);
    StairWall("LandingFrontLeft", t, -14.5f, kShaftLeft, -8.0f, -7.0f);
    StairWall("LandingFrontRight", t, kShaftRight, 14.5f, -8.0f, -7.0f);
    StairWall("LandingLeft", t, -15.5f, -14.5f, -8.0f, -3.6f);
    StairWall("ShaftRight", t, kShaftRight, kShaftRight + 1.0f, -8.0f, kFloorSpacing - 7.0f);
    if (lowest) StairWall("ShaftBottom", t, kShaftLeft, kShaftRight, -8.0f, -7.0f);
    if (highest) StairWall("ShaftTop", t, kShaftLeft, kShaftRight, kFloorSpacing - 7.6f, kFloorSpacing - 6.6f);
    auto& threshold = Place(name + "Threshold", t, {0, -5.8f, 0});
    threshold.SetLayer(Layer::LayerId::Default);
    auto& box = threshold.AddComponent<engine::BoxCollider2D>();
    box.SetSize({28.0f, 2.2f});
    box.SetIsTrigger(true);
    // The flight: its steps drawn among the characters, its inner wall walkable only while Adam
    // is on it, its four triggers from the bottom up.
    auto& flight = Place(name + "Stairs", t, {0, 0, 0});
    auto* f = &flight.transform();
    for (int i = 0; i < 10; ++i)
        Prop("l065_stairwell_step_grey", f, {(kShaftLeft + kShaftRight) / 2, -3.6f + 2.0f * static_cast<float>(i), 0},
             {kShaftRight - kShaftLeft, 0.35f}, Color(0.55f, 0.56f, 0.6f, 1), 20, kMiddle);
    Prop("l065_stairwell_rail_steel", f, {kShaftLeft + 0.15f, 6.2f, 0}, {0.3f, 21.6f}, Color(0.62f, 0.64f, 0.68f, 1), 22, kMiddle);
    auto& edges = Place(name + "StairEdges", f, {0, 0, 0});
    StairWall("FlightInnerWall", &edges.transform(), kShaftLeft - 1.0f, kShaftLeft, -3.6f, kFloorSpacing - 7.0f);
    auto& stairs = flight.AddComponent<StairsController>();
    stairs.edgeColliders = &edges.transform();
    stairs.lowerFrontTrigger = &StairTrigger(name + "LowerFront", f, -4.4f, -3.6f);
    stairs.centerFrontTrigger = &StairTrigger(name + "CenterFront", f, 2.0f, 3.0f);
    stairs.centerBackTrigger = &StairTrigger(name + "CenterBack", f, 9.0f, 10.0f);
    stairs.upperBackTrigger = &StairTrigger(name + "UpperBack", f, 15.0f, 16.0f);
    auto& floor = root.AddComponent<FireEscapeFloorController>();
    floor.stairs = &stairs;
    floor.thresholdTrigger = &box;
    floor.floorNum = floorNum;
    floor.ySpacing = kFloorSpacing;
    return floor;
}

// The stairwell from B3 up to 3F, without B1: B2's flight comes up at 1F, so that crossing counts
// two floors. 1F is the maze floor (its arrows show whether its stairs lead up or down, as built
// or swapped); crossing 2F re-rolls it. A dark alcove at 2F's left end takes Adam behind its
// pillar.
Stairwell BuildStairwell() {
    struct Row {
        const char* name;
        int num;
        const char* label;
    };
    const Row rows[] = {{"FloorB3", -2, "B3"}, {"FloorB2", -1, "B2"}, {"Floor1F", 1, "1F"}, {"Floor2F", 2, "2F"}, {"Floor3F", 3, "3F"}};
    FireEscapeFloorController* floors[5] = {};
    for (int i = 0; i < 5; ++i)
        floors[i] = &StairFloor(rows[i].name, kStairsB3Y + kFloorSpacing * static_cast<float>(i), rows[i].num, rows[i].label, i == 0, i == 4);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) floors[i]->floorBelow = floors[i - 1];
        if (i < 4) floors[i]->floorAbove = floors[i + 1];
    }
    for (int i = 0; i < 4; ++i) floors[i]->stairs->stairsAbove = floors[i + 1]->stairs.get();
    for (int i = 1; i < 5; ++i) floors[i]->stairs->stairsBelow = floors[i - 1]->stairs.get();
    auto& maze = *floors[2];
    maze.isPartOfMaze = true;
    auto* m = &maze.transform();
    auto& up = Place("MazeUpHint", m, {kShaftLeft - 2.0f, -1.0f, 0});
    Prop("l065_stairwell_hint_up_green", &up.transform(), {0, 0, 0}, {0.8f, 1.4f}, Color(0.3f, 0.85f, 0.4f, 1), -35);
    Label("MazeUpHintText", &up.transform(), {0, 0, 0}, "UP", 5.0f, {0.8f, 0.6f}, -34, Color(0.05f, 0.2f, 0.05f, 1)).SetSortingLayerName(kBack);
    auto& down = Place("MazeDownHint", m, {kShaftLeft - 2.0f, -1.0f, 0});
    Prop("l065_stairwell_hint_down_red", &down.transform(), {0, 0, 0}, {0.8f, 1.4f}, Color(0.9f, 0.35f, 0.3f, 1), -35);
    Label("MazeDownHintText", &down.transform(), {0, 0, 0}, "DN", 5.0f, {0.8f, 0.6f}, -34, Color(0.25f, 0.05f, 0.05f, 1)).SetSortingLayerName(kBack);
    down.SetActive(false);
    maze.upHint = &up.transform();
    maze.downHint = &down.transform();
    floors[3]->mazeShuffler = true;
    auto* top = &floors[3]->transform();
    Prop("l065_stairwell_alcove_black", top, {-12.0f, -4.0f, 0}, {3.0f, 5.0f}, Color(0.08f, 0.08f, 0.1f, 1), -36);
    Prop("l065_stairwell_pillar_concrete", top, {-12.0f, -4.2f, 0}, {1.2f, 6.0f}, Color(0.45f, 0.45f, 0.48f, 1), 30, kMiddle);
    auto& alcove = Place("LayerChangeZone", top, {-12.5f, -5.6f, 0});
    alcove.SetLayer(Layer::LayerId::Default);
    auto& zone = alcove.AddComponent<engine::BoxCollider2D>();
    zone.SetSize({2.0f, 2.0f});
    zone.SetIsTrigger(true);
    alcove.AddComponent<LayerChangerController>();
    return {floors[2], floors[0]};
}

void BuildDoors(const Stairwell& well) {
    const float back = kLobbyBack + 0.1f;
    FireDoor("DoorL1ToStairs", {-11.0f, back, 0}, EStandingPlace::StairsRoom, {kStairsX + kStairsDoorX + 3.0f, kFloorY, 0});
    auto& toL1 = FireDoor("DoorStairsToL1", {kStairsX + kStairsDoorX, back, 0}, EStandingPlace::L1, {-11.0f, kFloorY - 0.6f, 0});
    auto& toB3 = FireDoor("DoorStairsToB3", {kStairsX + kStairsDoorX, kStairsB3Y + back, 0}, EStandingPlace::B3,
                          {-11.0f, kB3Y + kFloorY - 0.6f, 0});
    FireDoor("DoorB3ToStairs", {-11.0f, kB3Y + back, 0}, EStandingPlace::StairsRoom, {kStairsX + kStairsDoorX + 3.0f, kStairsB3Y + kFloorY, 0});
    FireDoor("LockedDoor", {-5.0f, kB3Y + back, 0}, EStandingPlace::B3, {-5.0f, kB3Y + kFloorY, 0}, true);
    // The stairwell's doors go with their floors when the floors are stacked anew.
    for (auto [door, floor] : {std::pair{&toL1, well.lobbyFloor}, std::pair{&toB3, well.b3Floor}}) {
        door->transform().parent()->SetParent(&floor->transform(), true);
        if (auto* spot = door->interactableMoveTarget.get()) spot->transform().SetParent(&floor->transform(), true);
    }
}

// The coworkers waiting before the lift, each held in the crowd by a spring to its place.
void BuildCoworkers() {
    using Type = CoworkerSpineController::ECoworkerType;
    struct One {
        const char* name;
        Vector3 at;
        Vector3 inside;
        const char* skin;
        Type type;
    };
    for (const auto& c : {One{"Coworker1", {kLift.x + 0.6f, -6.6f, 0}, {kLift.x - 1.0f, -3.7f, 0}, "Bypasser_Female_Normal1", Type::Other},
                          One{"Coworker2", {kLift.x + 1.7f, -6.3f, 0}, {kLift.x + 1.1f, -3.7f, 0}, "Bypasser_Male_Normal1", Type::Coworker2}}) {
        auto& go = Place(c.name, nullptr, c.at);
        auto& body = Scenes::Templates::FloatingBody(go, 4.0f);
        auto& collider = go.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(0.3f);
        auto& spring = go.AddComponent<engine::SpringJoint2D>();
        spring.SetDistance(0.0f);
        spring.SetFrequency(2.0f);
        (void)body;
        auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
            go, {.level = "L065", .skeleton = "Coworker_SkeletonData", .skin = c.skin, .sortingOrder = 8, .scale = 2.0f, .sortingLayer = kMiddle});
        auto& group = Scenes::Templates::SortAsOne(go, kMiddle, 8);
        auto& coworker = go.AddComponent<CoworkerSpineController>();
        coworker.spineController = spine;
        coworker.sortingGroup = &group;
        coworker.elevatorTarget = &Place(std::string(c.name) + "ElevatorTarget", nullptr, c.inside).transform();
        coworker.capsuleCollider = &collider;
        coworker.springJoint = &spring;
        coworker.coworkerType = c.type;
    }
    auto& crowd = Place("CrowdZone", nullptr, {kLift.x + 1.1f, -6.5f, 0});
    auto& zone = crowd.AddComponent<engine::BoxCollider2D>();
    zone.SetSize({3.6f, 1.2f});
    zone.SetIsTrigger(true);
    crowd.AddComponent<InCrowdDetector>();
}

void BuildCoins() {
    for (const auto& [name, at] : {std::pair{"Coin1", Vector3{-7.0f, -6.7f, 0}}, std::pair{"Coin2", Vector3{1.0f, -6.9f, 0}}}) {
        auto& coin = Place(name, nullptr, at);
        Prop("l065_coin_gold", &coin.transform(), {0, 0, 0}, {0.35f, 0.35f}, Color(0.95f, 0.8f, 0.2f, 1), 2, kMiddle);
        auto& box = coin.AddComponent<engine::CircleCollider2D>();
        box.SetRadius(0.25f);
        box.SetIsTrigger(true);
        coin.AddComponent<CoinController>();
    }
}

void BuildLamp() {
    auto& lamp = Place("FlickeringLamp", nullptr, {-5.0f, 4.8f, 0});
    auto* t = &lamp.transform();
    Prop("l065_lamp_fixture_grey", t, {0, 0.3f, 0}, {2.4f, 0.3f}, Color(0.4f, 0.4f, 0.42f, 1), -30);
    auto& lit = Place("LampLight", t, {0, 0, 0});
    Prop("l065_lamp_light_yellow", &lit.transform(), {0, -0.1f, 0}, {2.0f, 0.4f}, Color(1.0f, 0.95f, 0.6f, 1), -29);
    auto& dark = Place("LampShadowCover", t, {0, 0, 0});
    Prop("l065_lamp_dark_tube", &dark.transform(), {0, -0.1f, 0}, {2.0f, 0.4f}, Color(0.3f, 0.3f, 0.28f, 1), -29);
    dark.SetActive(false);
    auto& darkness = lamp.AddComponent<DarknessController>();
    darkness.light = &lit.transform();
    darkness.shadowCover = &dark.transform();
}

// The cash machine at the back of the lobby: a spot where Adam, lingering, dreams of money.
void BuildMoneySpot() {
    auto& atm = Place("CashMachine", nullptr, {-7.0f, -3.0f, 0});
    auto* a = &atm.transform();
    Prop("l065_cash_machine_blue", a, {0, 0, 0}, {1.6f, 3.2f}, Color(0.25f, 0.4f, 0.6f, 1), -30);
    Prop("l065_cash_machine_screen_green", a, {0, 0.7f, 0}, {1.0f, 0.6f}, Color(0.5f, 0.85f, 0.6f, 1), -29);
    Prop("l065_cash_machine_slot_black", a, {0, -0.2f, 0}, {0.9f, 0.15f}, Color(0.05f, 0.05f, 0.05f, 1), -29);
    auto& spot = Place("MoneyZone", nullptr, {-7.0f, -5.0f, 0});
    spot.SetLayer(Layer::LayerId::Default);
    auto& zone = spot.AddComponent<engine::BoxCollider2D>();
    zone.SetSize({1.4f, 0.8f});
    zone.SetIsTrigger(true);
    // The bubble over the spot: two small clouds and the big one, a stack of banknotes inside.
    auto& bubbleObject = Place("MoneyBubble", nullptr, {-7.0f, -1.0f, 0});
    auto* b = &bubbleObject.transform();
    const Color ink(0.15f, 0.15f, 0.2f, 1), white(1, 1, 1, 1);
    auto& bubble = bubbleObject.AddComponent<Codes::Levels::Common::Bubbles::Base::ScalableThinkingBubble>();
    bubble.subBubbleOutline0 = &Prop("l065_money_bubble_small_outline", b, {0.4f, 0.6f, 0}, {0.5f, 0.5f}, ink, 60, kMiddle).transform();
    bubble.subBubble0 = &Prop("l065_money_bubble_small_white", b, {0.4f, 0.6f, 0}, {0.35f, 0.35f}, white, 61, kMiddle).transform();
    bubble.subBubbleOutline1 = &Prop("l065_money_bubble_mid_outline", b, {0.9f, 1.3f, 0}, {0.8f, 0.8f}, ink, 60, kMiddle).transform();
    bubble.subBubble1 = &Prop("l065_money_bubble_mid_white", b, {0.9f, 1.3f, 0}, {0.6f, 0.6f}, white, 61, kMiddle).transform();
    auto& container = Place("MoneyBubbleContainer", b, {1.8f, 3.2f, 0});
    bubble.mainBubbleContainer = &container.transform();
    bubble.enlargedMainBubbleTarget = &Place("MoneyBubbleEnlarged", b, {1.8f, 3.2f, 0}).transform();
    bubble.mainBubbleOutline = &Prop("l065_money_bubble_main_outline", &container.transform(), {0, 0, 0}, {4.4f, 2.8f}, ink, 60, kMiddle).transform();
    auto& main = Prop("l065_money_bubble_main_white", &container.transform(), {0, 0, 0}, {4.0f, 2.4f}, white, 61, kMiddle);
    bubble.mainBubble = &main.transform();
    for (int i = 0; i < 3; ++i)
        Prop("l065_money_banknote_green", &main.transform(), {-0.12f + 0.12f * static_cast<float>(i), -0.14f + 0.12f * static_cast<float>(i), 0},
             {0.26f, 0.24f}, Color(0.35f, 0.7f, 0.35f, 1), 62 + i, kMiddle);
    auto& money = spot.AddComponent<MoneyBubbleController>();
    money.moneyBubble = &bubble;
    money.resetWalk = &Scenes::Templates::WalkSpot("MoneyResetSpot", {-7.0f, -6.4f, 0}, {.speed = 3.0f});
}

WaitForElevatorMainActorController& BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    // His feet meet the walls; his own trigger circle meets the zones and what he can touch.
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::Player);
    auto& feetCollider = feet.AddComponent<engine::CircleCollider2D>();
    feetCollider.SetRadius(0.25f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(adam, {.level = "L065", .skeleton = "AdamOffice_SkeletonData",
                                                                      .skin = WaitForElevatorMainActorController::kFrontSkin,
                                                                      .sortingOrder = 10, .scale = 2.0f,
                                                                      .configKey = WaitForElevatorMainActorController::kFrontConfig,
                                                                      .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    auto& group = Scenes::Templates::SortAsOne(adam, kMiddle, 10);
    // The collider the stairs and the stairwell's thresholds answer to.
    auto& stairFeet = Place("AdamStairDetector", &adam.transform(), {0, 0, 0});
    stairFeet.SetLayer(Layer::LayerId::Player);
    auto& stairCircle = stairFeet.AddComponent<engine::CircleCollider2D>();
    stairCircle.SetRadius(0.2f);
    stairCircle.SetIsTrigger(true);
    stairFeet.AddComponent<AdamStairDetector>();
    auto& shadow = Prop("l065_adam_shadow", &adam.transform(), {0, 0.05f, 0}, {1.2f, 0.3f}, Color(0, 0, 0, 0.35f), -1, kMiddle);
    auto& actor = adam.AddComponent<WaitForElevatorMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.capsuleCollider = &feetCollider;
    actor.rb2d = &parts.body;
    actor.adamSortingGroup = &group;
    actor.adamShadow = &shadow;
    actor.defaultShadowColor = Color(0, 0, 0, 0.35f);
    // In the stairwell he is drawn with a dark copy of his own material.
    if (spine) {
        auto& over = spine->gameObject().AddComponent<Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial>();
        auto* animation = spine->gameObject().GetComponent<engine::SkeletonAnimation>();
        over.autoOverrideInStart = false;
        over._skeletonAnimation = animation;
        if (animation) {
            // His own material (a copy of the sprites' default), so the dark one replaces his alone.
            auto own = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
            own->name = "l065_adam";
            animation->SetSharedMaterial(own);
            over.originalMaterial = own;
        }
        auto dark = over.originalMaterial ? std::make_shared<engine::Material>(*over.originalMaterial) : std::make_shared<engine::Material>();
        dark->name = "l065_adam_in_the_dark";
        dark->SetColor(Color(0.45f, 0.47f, 0.55f, 1));
        over.replacementMaterial = dark;
        actor.overrideSpineMaterial = &over;
    }
    actor.introWalk = &Scenes::Templates::WalkSpot("AdamIntroWalk", kIntroWalk, {.speed = 4.0f});
    actor.mainElevatorTarget = &Place("MainElevatorTarget", nullptr, kInsideLift).transform();
    actor.inCrowdElevatorTarget = &Place("InCrowdElevatorTarget", nullptr, kInsideLiftCrowd).transform();
    return actor;
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    auto& flowObject = engine::GameObject::Create("L065LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L065LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L065_A0", "L065_A1", "L065_A2", "L065_A3"});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::BindStateEvent(flow, "Introduction", [f = engine::Ref<L065LevelFlow>(&flow)] {
        if (auto* p = f.get()) p->OnEnterIntroduction();
    });

    // The five views: the lobby's and the basement's, their short establishing views, and the
    // stairwell's.
    auto& lobbyCam = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {0, 0, -10}, 9.0f);
    auto& enterF1 = Scenes::Templates::AddVirtualCamera(rig, "VcamEnterF1", {-4.0f, -1.0f, -10}, 8.0f);
    auto& b3Cam = Scenes::Templates::AddVirtualCamera(rig, "VcamFloorB3", {0, kB3Y, -10}, 9.0f);
    auto& enterB3 = Scenes::Templates::AddVirtualCamera(rig, "VcamEnterB3", {4.0f, kB3Y - 1.0f, -10}, 8.0f);
    auto& stairsCam = Scenes::Templates::AddVirtualCamera(rig, "VcamStairsRoom", {kStairsX, 0, -10}, 9.0f);
    flow.cameraInteraction = &lobbyCam.gameObject();
    flow.cameraEnterF1 = &enterF1.gameObject();
    flow.cameraFloorB3 = &b3Cam.gameObject();
    flow.cameraEnterB3 = &enterB3.gameObject();
    flow.cameraStairsRoom = &stairsCam.gameObject();
    for (auto* c : {&enterF1, &b3Cam, &enterB3, &stairsCam}) c->gameObject().SetActive(false);

    BuildRooms();
    BuildLift();
    BuildBrokenLift();
    BuildLamp();
    const auto well = BuildStairwell();
    BuildDoors(well);
    BuildCoworkers();
    BuildCoins();
    BuildMoneySpot();
    auto& adam = BuildAdam();
    stairsCam.SetFollow(&adam.transform());
    stairsCam.AddPipelineComponent<engine::Transposer>().SetFollowOffset({6.0f, 3.0f, -10});
}

}  // namespace

MOMENTS_LEVEL_SCENE("L065") { BuildLevel(); }
