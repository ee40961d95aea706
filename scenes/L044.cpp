// "L044": Adam rides the subway. The train seen from the side: three short cars side by side,
// the city scrolling past their windows, the route map above the middle car's windows and a
// handle hanging from its ceiling. Adam starts in the First car, where a money bag lies on the
// floor and a busker plays beside his box; the seat is in the Second car. The gangways walk him
// on into the next car (First to Second, Second to Third), whose crowd then boards.
//
// The ride (the flow's stop sequence): a start delay of 2 s, then Start (1 s), Stop (12 s),
// OpenDoors (4.5 s), CloseDoors (5 s), Start (2 s), Stop (12 s), OpenDoors (4.5 s), CloseDoors
// (5 s), Start (2 s), each wait counted from the stop before, from the first frame of
// "Interaction". The graph: "Introduction" to "Interaction" after 1 s; "Interaction" to "End" 3 s
// after the ride has completed (nothing in the level's code ends it); "End" to "Exit" 4 s later.
//
// Layout: see scenes/L044/L044Scene.h. The people and props are plain shapes named after what
// they show; Adam is the subway skeleton.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L044/Gameplay/SubwayCars.h"
#include "Codes/Levels/L044/Gameplay/SubwayCrowd.h"
#include "Codes/Levels/L044/Gameplay/SubwayRide.h"
#include "Codes/Levels/L044/Interaction/SubwayInteractables.h"
#include "Codes/Levels/L044/L044LevelFlow.h"
#include "Codes/Levels/L044/WaitInSubwayMainActorController.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/graph/Tasks.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/L044/L044Fight.h"
#include "scenes/L044/L044Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L044;
using namespace Codes::Levels::L044::Container;
using namespace Codes::Levels::L044::Gameplay;
using namespace Codes::Levels::L044::Interaction;
using namespace Scenes::L044;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Scenes::Templates::PlainArea;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;

engine::SpriteRenderer& L044Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                 const Color& color, int order, const char* layer = kMiddle) {
    return PlainArea(name, parent, at, size, color, order, layer);
}

// ---------------------------------------------------------------- outside: the city, the station

Codes::Levels::Common::RepeatScroll& BuildCity(engine::Transform* world) {
    auto& city = Place("CityScroll", world, {0, 0, 0});
    auto& scroll = city.AddComponent<Codes::Levels::Common::RepeatScroll>();
    constexpr float kSegment = 8.0f;
    const Color towers[3] = {Color(0.55f, 0.62f, 0.72f, 1), Color(0.48f, 0.55f, 0.66f, 1), Color(0.6f, 0.66f, 0.74f, 1)};
    for (int i = 0; i < 6; ++i) {
        auto& segment = Place("CitySegment" + std::to_string(i), &city.transform(), {-24.0f + kSegment * static_cast<float>(i), 0, 0});
        const float h = 2.2f + static_cast<float>(i % 3) * 0.6f;
        L044Prop("l044_city_tower_blue", &segment.transform(), {-2.0f, kWindowY - kWindowHeight / 2 + h / 2, 0}, {2.4f, h}, towers[i % 3], -58, kBack);
        L044Prop("l044_city_tower_blue", &segment.transform(), {1.6f, kWindowY - kWindowHeight / 2 + 1.4f, 0}, {3.0f, 2.8f}, towers[(i + 1) % 3], -58,
                 kBack);
        scroll.mapSegList.emplace_back(&segment.transform());
        scroll.mapWidthList.push_back(kSegment);
    }
    scroll.leftBoundary = -24.0f;
    scroll.rightBoundary = 24.0f;
    scroll.scrollSpeed = 20.0f;
    L044Prop("l044_sky_pale", world, {0, kWindowY, 0}, {34.0f, kWindowHeight}, Color(0.78f, 0.88f, 0.96f, 1), -60, kBack);
    return scroll;
}

struct L044Station {
    engine::Transform* station;
    engine::Transform* disposal;
};

L044Station BuildStation(engine::Transform* world) {
    auto& root = Place("StationRoot", world, {kStationRootX, 0, 0});
    auto& station = Place("Station", &root.transform(), {42.0f, 0, 0});
    // The station sorts as one, behind the cars: the passengers left on its platform (moved
    // under its disposal container as the train starts) are seen behind the car walls.
    auto& group = station.AddComponent<engine::SortingGroup>();
    group.SetSortingLayerName(kBack);
    group.SetSortingOrder(-55);
    auto* s = &station.transform();
    L044Prop("l044_platform_grey", s, {0, kPlatformY - 0.4f, 0}, {34.0f, 1.2f}, Color(0.62f, 0.62f, 0.6f, 1), -55, kBack);
    L044Prop("l044_platform_wall_tiles", s, {0, kWindowY + 0.8f, 0}, {34.0f, 2.6f}, Color(0.86f, 0.8f, 0.62f, 1), -56, kBack);
    L044Prop("l044_station_sign_blue", s, {0, kWindowY + 1.2f, 0}, {4.0f, 0.8f}, Color(0.2f, 0.35f, 0.7f, 1), -54, kBack);
    auto& disposal = Place("FigureDisposalContainer", s, {0, 0, 0});
    return {s, &disposal.transform()};
}

// ---------------------------------------------------------------- the cars

// One car's shell: its back wall around the window band and the door opening, the floor and
// the ceiling.
void CarShell(engine::Transform* car, int index) {
    const Color wall(0.88f, 0.86f, 0.78f, 1);
    const float hw = kCarWidth / 2, winTop = kWindowY + kWindowHeight / 2, winBottom = kWindowY - kWindowHeight / 2;
    const std::string n = "l044_car" + std::to_string(index + 1);
    L044Prop(n + "_wall_top_cream", car, {0, (winTop + 8.5f) / 2, 0}, {kCarWidth, 8.5f - winTop}, wall, -50);
    // Below the windows the wall stands either side of the doorway; the doorway is dark behind
    // the leaves.
    const float side = hw - 1.65f;
    for (float sign : {-1.0f, 1.0f})
        L044Prop(n + "_wall_low_cream", car, {sign * (1.65f + side / 2), (winBottom + kDoorBottom) / 2, 0}, {side, winBottom - kDoorBottom}, wall, -50);
    L044Prop(n + "_doorway_dark", car, {0, (winBottom + kDoorBottom) / 2, 0}, {3.3f, winBottom - kDoorBottom}, Color(0.28f, 0.3f, 0.34f, 1), -51);
    // Piers between the window panes, either side of the door.
    for (float x : {-hw + 0.25f, -1.9f, 1.9f, hw - 0.25f})
        L044Prop(n + "_window_pier_cream", car, {x, kWindowY, 0}, {0.5f, kWindowHeight}, wall, -49);
    L044Prop(n + "_floor_grey", car, {0, (kFloorFront - 1.6f + kDoorBottom) / 2, 0}, {kCarWidth, kDoorBottom - kFloorFront + 1.6f},
             Color(0.5f, 0.52f, 0.56f, 1), -48);
    L044Prop(n + "_stripe_red", car, {0, winBottom - 0.3f, 0}, {kCarWidth, 0.25f}, Color(0.8f, 0.2f, 0.2f, 1), -47);
}

DoorController& Doors(engine::Transform* car) {
    auto& frame = Place("Doors", car, {0, kDoorBottom, 0});
    frame.transform().SetLocalScale({kDoorScale, 1, 1});
    const float leaf = 1.65f / kDoorScale;
    auto& left = Place("LeftDoor", &frame.transform(), {-leaf / 2, 0, 0});
    auto& right = Place("RightDoor", &frame.transform(), {leaf / 2, 0, 0});
    const Color steel(0.7f, 0.74f, 0.78f, 1), glass(0.55f, 0.7f, 0.8f, 1);
    for (auto* leafObject : {&left, &right}) {
        L044Prop("l044_door_leaf_steel", &leafObject->transform(), {0, kDoorHeight / 2, 0}, {leaf, kDoorHeight}, steel, -44);
        L044Prop("l044_door_glass_blue", &leafObject->transform(), {0, kWindowY - kDoorBottom + 0.6f, 0}, {leaf * 0.6f, 2.4f}, glass, -43);
    }
    // The wall pockets the leaves slide into.
    for (float x : {-2.4f, 2.4f}) L044Prop("l044_door_pocket_cream", car, {x, kDoorBottom + kDoorHeight / 2, 0}, {1.5f, kDoorHeight}, Color(0.88f, 0.86f, 0.78f, 1), -42);
    auto& doors = frame.AddComponent<DoorController>();
    doors.leftDoorTransform = &left.transform();
    doors.rightDoorTransform = &right.transform();
    return doors;
}

// The passengers' look templates: plain figures, two normal and one strange, each with the
// capsule collider the figure switches off.
std::shared_ptr<engine::Prefab> LookTemplate(const char* name, const Color& coat, const Color& head) {
    const std::string key = std::string("L044/") + name;
    if (auto found = engine::Prefab::Find(key)) return found;
    return engine::Prefab::Register(key, [name, coat, head](engine::GameObject& root) {
        L044Prop(std::string("l044_") + name + "_coat", &root.transform(), {0, 1.2f, 0}, {1.0f, 2.0f}, coat, -20);
        L044Prop(std::string("l044_") + name + "_head", &root.transform(), {0, 2.55f, 0}, {0.7f, 0.7f}, head, -19);
        auto& capsule = root.AddComponent<engine::CapsuleCollider2D>();
        capsule.SetSize({1.0f, 3.0f});
        capsule.SetOffset({0, 1.5f});
    });
}

std::shared_ptr<engine::Prefab> FigureTemplate() {
    constexpr const char* kName = "L044/Figure";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        // The figure itself: moved by its walks (a kinematic body), its trigger meets the door areas.
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& feet = root.AddComponent<engine::BoxCollider2D>();
        feet.SetIsTrigger(true);
        feet.SetSize({0.8f, 0.6f});
        feet.SetOffset({0, 0.3f});
        // The figure's spring to the car's body, on from its first walk. Both bodies are moved by
        // the level (the figure by its walks, the car standing still), so the spring holds
        // nothing; the jolts reach the figure through its force point below.
        auto& joint = root.AddComponent<engine::SpringJoint2D>();
        joint.SetFrequency(1.0f);
        joint.SetEnabled(false);
        // The body the jolts push: held to the figure by a soft spring, it carries the look.
        auto& point = Place("ForcePoint", &root.transform(), {0, 0, 0});
        auto& pointBody = point.AddComponent<engine::Rigidbody2D>();
        pointBody.SetGravityScale(0.0f);
        pointBody.SetDrag(3.0f);
        pointBody.SetFreezeRotation(true);
        auto& hold = point.AddComponent<engine::SpringJoint2D>();
        hold.SetConnectedBody(&body);
        hold.SetAutoConfigureConnectedAnchor(false);
        hold.SetConnectedAnchor({0, 0});
        hold.SetDistance(0.0f);
        hold.SetFrequency(1.5f);
        hold.SetDampingRatio(0.5f);
        auto& looks = Place("Looks", &point.transform(), {0, 0, 0});
        auto& swing = looks.AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
        swing.useLocalRotation = true;
        swing.rotateIntensity = {0, 0, 3.0f};
        swing.rotateFrequency = 6.0f;
        swing.randomPhase = true;
        auto& figure = root.AddComponent<FigureController>();
        figure.normalFigureRenderers = {LookTemplate("passenger_coat_green", Color(0.3f, 0.55f, 0.4f, 1), Color(0.95f, 0.8f, 0.65f, 1)),
                                        LookTemplate("passenger_coat_brown", Color(0.55f, 0.4f, 0.3f, 1), Color(0.9f, 0.75f, 0.6f, 1))};
        figure.strangeFigureRenderers = {LookTemplate("passenger_strange_violet", Color(0.6f, 0.3f, 0.75f, 1), Color(0.55f, 0.85f, 0.45f, 1))};
        figure.rendererContainer = &looks.transform();
        figure.swingControl = &swing;
        figure.springJoint = &joint;
        figure.forcePointRigidbody = &pointBody;
        figure.walkSpeedRange = {1.5f, 2.5f};
        // A walk stays inside this train's short cars: from either end it reaches the doors,
        // from the middle it stops short of the car's end.
        figure.walkDist = 3.5f;
    });
}

// A door area: its trigger in front of the car's doors (a still body of its own, so that the
// walking figures' triggers meet it), and two places in the doorway, where the passengers step
// out onto the platform; left behind there, they go behind the car wall with the station.
void DoorArea(engine::Transform* car, int index) {
    auto& area = Place("DoorArea" + std::to_string(index + 1), car, {0, kFloorBack - 0.4f, 0});
    auto& body = area.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize({2.0f, 1.6f});
    auto& walk = area.AddComponent<FigureWalkTriggerController>();
    walk.trigger = &box;
    for (float x : {-0.7f, 0.7f})
        walk.targets.emplace_back(&Place("PlatformTarget", car, {x, kDoorBottom + 0.1f, 0}).transform());
}

// The car's three standing zones (left end, middle, right end) and its crowd spawner.
void CarCrowd(engine::Transform* car, int index) {
    const EActiveCar cars[3] = {EActiveCar::First, EActiveCar::Second, EActiveCar::Third};
    const float third = kCarWidth / 3;
    const struct {
        const char* name;
        EAdamStandingPlace place;
        float x;
    } zones[3] = {{"Left", EAdamStandingPlace::Left, -third}, {"Center", EAdamStandingPlace::Center, 0}, {"Right", EAdamStandingPlace::Right, third}};
    for (const auto& z : zones) {
        // The Second car's zones keep the plain names the routes steer to.
        const std::string name = (index == 1 ? std::string("StandingPlace_") : "Car" + std::to_string(index + 1) + "StandingPlace_") + z.name;
        auto& zone = Scenes::Templates::Area(name, car, {z.x, (kFloorFront + kFloorBack) / 2, 0}, {third - 0.4f, kFloorBack - kFloorFront});
        auto& trigger = zone.gameObject().AddComponent<StandingPlaceTriggerController>();
        trigger.boxCollider = &zone;
        trigger.newStandingPlace = z.place;
    }
    auto& passengers = Place("Passengers", car, {0, 0, 0});
    auto& carBody = passengers.AddComponent<engine::Rigidbody2D>();
    carBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& spawner = passengers.AddComponent<CrowdSpawnerController>();
    spawner.figurePrefab = FigureTemplate();
    spawner.figureContainer = &passengers.transform();
    spawner.figureContainerRigidbody = &carBody;
    spawner.car = cars[index];
    auto points = [&](const char* zone, std::initializer_list<float> xs) {
        std::vector<engine::Ref<engine::Transform>> list;
        int i = 0;
        for (float x : xs)
            list.emplace_back(&Place(std::string("SpawnPoint") + zone + std::to_string(i++), car, {x, kFloorBack - 0.5f, 0}).transform());
        return list;
    };
    spawner.leftSpawnPoints = points("Left", {-3.9f, -2.9f});
    spawner.centerSpawnPoints = points("Center", {-1.2f, 0.9f});
    spawner.rightSpawnPoints = points("Right", {2.9f, 3.9f});
}

// The route map above the middle car's windows: four stations joined by three line pieces.
SubwayDisplayController& RouteDisplay() {
    auto& display = Place("RouteDisplay", nullptr, kRouteDisplay);
    auto* d = &display.transform();
    L044Prop("l044_route_board_dark", d, {0, 0, 0}, {8.4f, 1.3f}, Color(0.14f, 0.15f, 0.18f, 1), 10);
    auto& controller = display.AddComponent<SubwayDisplayController>();
    const Color unlit(0.85f, 0.85f, 0.88f, 1);
    for (int i = 0; i < 3; ++i)
        controller.connectionRenderers.emplace_back(
            &L044Prop("l044_route_line_piece", d, {-2.7f + 1.8f * static_cast<float>(i) + 0.9f, 0, 0}, {1.5f, 0.2f}, unlit, 11));
    for (int i = 0; i < 4; ++i)
        controller.stationRenderers.emplace_back(
            &L044Prop("l044_route_station_mark", d, {-2.7f + 1.8f * static_cast<float>(i), 0, 0}, {0.45f, 0.45f}, unlit, 12));
    return controller;
}

// The handle hanging from the middle car's ceiling: a body on a spring under its hook.
void Handle() {
    auto& hook = Place("HandleHook", nullptr, kHandle + Vector3{0, 1.4f, 0});
    auto& hookBody = hook.AddComponent<engine::Rigidbody2D>();
    hookBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& handle = Place("Handle", nullptr, kHandle);
    auto& body = handle.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(1.0f);
    body.SetDrag(1.0f);
    body.SetMass(0.5f);
    auto& rope = handle.AddComponent<engine::SpringJoint2D>();
    rope.SetConnectedBody(&hookBody);
    rope.SetAutoConfigureConnectedAnchor(false);
    rope.SetConnectedAnchor({0, 0});
    rope.SetDistance(1.4f);
    rope.SetFrequency(3.0f);
    rope.SetDampingRatio(0.3f);
    L044Prop("l044_handle_strap_grey", &handle.transform(), {0, 0.7f, 0}, {0.15f, 1.4f}, Color(0.4f, 0.4f, 0.45f, 1), 5);
    L044Prop("l044_handle_ring_white", &handle.transform(), {0, 0, 0}, {0.6f, 0.6f}, Color(0.96f, 0.96f, 0.92f, 1), 6);
    auto& controller = handle.AddComponent<HandleController>();
    controller.handleRigidbody = &body;
}

WaitInSubwayMainActorController& BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.45f);
    parts.collider.SetOffset({0, 0.3f});
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        adam, {.level = "L044", .skeleton = "AdamSubway_SkeletonData", .skin = "Adam_Young_Default", .sortingOrder = 30, .scale = 2.0f, .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    // His body, which meets the car's ends (on a layer of its own with them).
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::OnlySelfAndWater);
    auto& capsule = feet.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetSize({0.9f, 0.5f});
    capsule.SetDirection(engine::CapsuleDirection2D::Horizontal);
    L044Prop("l044_adam_shadow_dark", &adam.transform(), {0, 0, 0}, {1.4f, 0.3f}, Color(0.3f, 0.3f, 0.34f, 1), 2);
    // Adam seated: shown instead of the animated figure.
    auto& seated = Place("AdamSeated", nullptr, kSeat + Vector3{0, 0.1f, 0});
    L044Prop("l044_adam_seated_legs_blue", &seated.transform(), {0.3f, 0.5f, 0}, {1.1f, 0.5f}, Color(0.25f, 0.35f, 0.6f, 1), 31);
    L044Prop("l044_adam_seated_shirt_yellow", &seated.transform(), {0, 1.4f, 0}, {1.0f, 1.4f}, Color(0.95f, 0.8f, 0.3f, 1), 31);
    L044Prop("l044_adam_seated_head_skin", &seated.transform(), {0, 2.5f, 0}, {0.8f, 0.8f}, Color(0.98f, 0.82f, 0.66f, 1), 32);
    seated.SetActive(false);
    auto& actor = adam.AddComponent<WaitInSubwayMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.sitRenderer = &seated.transform();
    actor.capsuleCollider = &capsule;
    return actor;
}

// A small word beside a thing Adam can use, so that each of them says what it is.
void L044UseLabel(const std::string& name, engine::Transform* parent, const Vector3& at, const char* text) {
    Scenes::Templates::Label(name, parent, at, text, 4.5f, {3.6f, 0.8f}, 40, Color(0.12f, 0.12f, 0.16f, 1)).SetSortingLayerName(kMiddle);
}

void BuildInteractables() {
    // The money bag on the First car's floor.
    auto& bagObject = Place("MoneyBag", nullptr, kMoneyBag);
    bagObject.SetLayer(Layer::LayerId::Interactables);
    L044Prop("l044_money_bag_brown", &bagObject.transform(), {0, 0.35f, 0}, {0.8f, 0.7f}, Color(0.6f, 0.42f, 0.2f, 1), 20);
    L044Prop("l044_money_bag_coin_gold", &bagObject.transform(), {0, 0.8f, 0}, {0.35f, 0.2f}, Color(0.95f, 0.78f, 0.2f, 1), 21);
    Scenes::Templates::Trigger(bagObject, {1.2f, 1.2f}).SetOffset({0, 0.4f});
    L044UseLabel("MoneyBagLabel", &bagObject.transform(), {0, 1.35f, 0}, "Money bag");
    auto& bag = bagObject.AddComponent<MoneyBagInteractable>();
    bag.value = 5;
    bag.hintIconKeyName = "Grab";

    // The busker with his guitar and the box before him.
    auto& busker = Place("Busker", nullptr, kBusker + Vector3{0.9f, 0.1f, 0});
    L044Prop("l044_busker_coat_red", &busker.transform(), {0, 1.3f, 0}, {1.1f, 2.2f}, Color(0.75f, 0.25f, 0.22f, 1), 18);
    L044Prop("l044_busker_head_skin", &busker.transform(), {0, 2.8f, 0}, {0.75f, 0.75f}, Color(0.9f, 0.72f, 0.56f, 1), 19);
    L044Prop("l044_busker_guitar_wood", &busker.transform(), {0.3f, 1.2f, 0}, {1.2f, 0.5f}, Color(0.7f, 0.45f, 0.2f, 1), 20);
    auto& boxObject = Place("BuskerBox", nullptr, kBusker);
    boxObject.SetLayer(Layer::LayerId::Interactables);
    L044Prop("l044_busker_box_dark", &boxObject.transform(), {0, 0.2f, 0}, {1.0f, 0.4f}, Color(0.25f, 0.2f, 0.18f, 1), 20);
    Scenes::Templates::Trigger(boxObject, {1.3f, 1.0f}).SetOffset({0, 0.3f});
    L044UseLabel("BuskerBoxLabel", &boxObject.transform(), {0, -0.45f, 0}, "Busker's box");
    boxObject.AddComponent<BuskerBoxInteractable>().hintIconKeyName = "Grab";

    // The seat in the Second car, and the spot Adam walks to before he sits.
    auto& seatObject = Place("Seat", nullptr, kSeat);
    seatObject.SetLayer(Layer::LayerId::Interactables);
    L044Prop("l044_seat_back_blue", &seatObject.transform(), {0, 1.3f, 0}, {2.0f, 1.2f}, Color(0.22f, 0.38f, 0.68f, 1), -30);
    L044Prop("l044_seat_cushion_blue", &seatObject.transform(), {0, 0.55f, 0}, {2.0f, 0.45f}, Color(0.18f, 0.3f, 0.58f, 1), -29);
    Scenes::Templates::Trigger(seatObject, {2.0f, 1.2f}).SetOffset({0, -0.3f});
    // (Over the head of one who stands before the seat.)
    L044UseLabel("SeatLabel", &seatObject.transform(), {0, 4.5f, 0}, "Seat");
    auto& seat = seatObject.AddComponent<SeatInteractable>();
    seat.hintIconKeyName = "Grab";
    seat.interactableMoveTarget = &Scenes::Templates::WalkSpot("SeatSpot", kSeat + Vector3{0, -0.4f, 0}, {.speed = 5.0f});
}

// The top of a gangway's doorway, below the goal title along the top of the view (down to y 5.8).
constexpr float kGangwayTop = 5.2f;

void BuildGangways() {
    using Face = Scenes::Templates::WalkSpotOptions::Face;
    const struct {
        const char* name;
        float x;
        EActiveCar car;
    } gangways[2] = {{"Gangway_1_2", kGangwayX[0], EActiveCar::Second}, {"Gangway_2_3", kGangwayX[1], EActiveCar::Third}};
    for (const auto& g : gangways) {
        // The dark passage between the cars, up to the top of its doorway; above it the cars'
        // walls join, so the passage does not run up through the goal title (its dark letters
        // would vanish on it).
        L044Prop("l044_gangway_dark", nullptr, {g.x, (-7.5f + kGangwayTop) / 2, 0}, {0.6f, kGangwayTop + 7.5f}, Color(0.2f, 0.2f, 0.24f, 1), -45);
        L044Prop("l044_gangway_top_cream", nullptr, {g.x, (kGangwayTop + 8.5f) / 2, 0}, {0.6f, 8.5f - kGangwayTop}, Color(0.88f, 0.86f, 0.78f, 1), -45);
        auto& box = Scenes::Templates::Area(g.name, nullptr, {g.x - 0.2f, (kFloorFront + kFloorBack) / 2, 0}, {0.4f, kFloorBack - kFloorFront});
        auto& gangway = box.gameObject().AddComponent<CarSwitchTriggerController>();
        gangway.boxCollider = &box;
        gangway.newActiveCar = g.car;
        gangway.path = &Scenes::Templates::WalkSpot(std::string(g.name) + "Path", {g.x + 1.6f, -5.0f, 0},
                                                    {.face = Face::Right, .endFace = Face::Right, .speed = 4.0f});
    }
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    // ---- the flow and its graph: "End" 3 s after the ride has completed, "Exit" 4 s later
    auto& flowObject = engine::GameObject::Create("L044LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 4.0f});
    auto& flow = flowObject.AddComponent<L044LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L044_A0"});
    flow.subwayActionSequence.startDelay = 2.0f;
    for (const auto& [wait, state] : {std::tuple{1.0f, ESubwayState::Start}, std::tuple{12.0f, ESubwayState::Stop},
                                      std::tuple{4.5f, ESubwayState::OpenDoors}, std::tuple{5.0f, ESubwayState::CloseDoors},
                                      std::tuple{2.0f, ESubwayState::Start}, std::tuple{12.0f, ESubwayState::Stop},
                                      std::tuple{4.5f, ESubwayState::OpenDoors}, std::tuple{5.0f, ESubwayState::CloseDoors},
                                      std::tuple{2.0f, ESubwayState::Start}})
        flow.subwayActionSequence.nodes.push_back(std::make_shared<SubwayStop>(wait, state));
    {
        auto* interaction = states.interaction;
        engine::Ref<L044LevelFlow> ride(&flow);
        auto completedAt = std::make_shared<float>(-1.0f);
        flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph()->Connect(*states.interaction, *states.end)
            ->SetCondition(std::make_unique<engine::FunctionCondition>([interaction, ride, completedAt](engine::Component*, engine::Blackboard*) {
                if (!ride || !ride->subwayActionSequence.IsCompleted()) return false;
                if (*completedAt < 0) *completedAt = interaction->elapsedTime();
                return interaction->elapsedTime() + 1e-6f >= *completedAt + 3.0f;
            }));
    }

    // ---- the page and the camera, which judders with the train
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.95f, 0.94f, 0.9f, 1));
    auto& cam = Scenes::Templates::AddVirtualCamera(rig, "VcamSubway", {0, 0, -10}, 9.0f);
    auto profile = std::make_shared<engine::NoiseProfile>();
    profile->positionX = {{2.1f, 0.25f}, {5.3f, 0.1f}};
    profile->positionY = {{1.7f, 0.25f}, {4.9f, 0.1f}};
    auto& noise = cam.AddPipelineComponent<engine::MultiChannelNoise>();
    noise.SetProfile(profile);
    noise.SetAmplitudeGain(0.1f);
    noise.SetFrequencyGain(0.4f);
    auto& shakeObject = engine::GameObject::Create("ShakeCamera");
    shakeObject.AddComponent<ShakeCameraController>().vCam = &cam;

    // ---- outside and the ride
    auto& world = engine::GameObject::Create("Outside");
    auto& city = BuildCity(&world.transform());
    auto station = BuildStation(&world.transform());
    auto& background = world.AddComponent<BackgroundController>();
    background.cityScroll = &city;
    background.stationTransform = station.station;
    background.figureDisposalContainer = station.disposal;
    engine::GameObject::Create("Subway").AddComponent<SubwayController>();

    // ---- the cars
    auto& train = engine::GameObject::Create("Train");
    for (int i = 0; i < 3; ++i) {
        auto& car = Place("Car" + std::to_string(i + 1), &train.transform(), {kCarX[i], 0, 0});
        CarShell(&car.transform(), i);
        Doors(&car.transform());
        DoorArea(&car.transform(), i);
        CarCrowd(&car.transform(), i);
    }
    RouteDisplay();
    Handle();
    BuildGangways();
    BuildInteractables();
    BuildFightGame(BuildAdam());
    // The train's ends and the floor's edges, which Adam's body meets.
    const float midX = (kFloorLeft + kFloorRight) / 2, midY = (kFloorFront + kFloorBack) / 2;
    const float width = kFloorRight - kFloorLeft + 2, depth = kFloorBack - kFloorFront + 2;
    for (const auto& [name, at, size] : {std::tuple{"TrainEdgeBack", Vector3{midX, kFloorBack + 0.5f, 0}, Vector2{width, 1}},
                                         std::tuple{"TrainEdgeFront", Vector3{midX, kFloorFront - 0.5f, 0}, Vector2{width, 1}},
                                         std::tuple{"TrainEdgeLeft", Vector3{kFloorLeft - 0.5f, midY, 0}, Vector2{1, depth}},
                                         std::tuple{"TrainEdgeRight", Vector3{kFloorRight + 0.5f, midY, 0}, Vector2{1, depth}}}) {
        auto& w = Place(name, &train.transform(), at);
        w.SetLayer(Layer::LayerId::OnlySelfAndWater);
        w.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

}  // namespace

MOMENTS_LEVEL_SCENE("L044") { BuildLevel(); }
