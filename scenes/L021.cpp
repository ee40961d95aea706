// "L021": the car park and the race. Seen from above: the player's small car waits in the
// middle of a car park among parked cars that now and then back out, drive off past the right
// edge and are replaced by new ones. Driving up into the zone on the top lane brings a police
// car in, and the race begins on an endless road far away (the view switches to it): a chasing
// car follows the player's racing car until it touches it (caught) or the player drives through
// an exit tile (escaped); either way the level goes back to the car park. Left alone in the car
// park for 20 s, the car drives itself into a space on the left and the level ends.
//
// The flow runs the five level states. No code moves "Introduction" to "Interaction" or "End"
// to "Exit": the graph does, after kIntroductionSeconds and kEndToExit. "Introduction" is kept
// short because the idle count runs from the car's start. Entering "Interaction" calls the
// flow's OnEnterInteractionState (the traffic starts to run). The racing car's controller is not
// the main actor (the parking car is). No achievements.
//
// Layout: see scenes/L021/L021Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/L021/Gameplay/ParkingGameCar.h"
#include "Codes/Levels/L021/Gameplay/ParkingTraffic.h"
#include "Codes/Levels/L021/Gameplay/RaceControllers.h"
#include "Codes/Levels/L021/Gameplay/RacingRoad.h"
#include "Codes/Levels/L021/L021LevelFlow.h"
#include "Codes/Levels/L021/ParkingGameCarController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/camera/CameraBrain.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/L021/L021Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L021;
using namespace Scenes::L021;
using namespace Scenes::Templates::BuilderNames;

constexpr engine::Vector2 kCarSize{1.2f, 2.2f};

void Turn(engine::GameObject& go, float z) { go.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, z)); }

// A driven car: its body (a dynamic body gravity leaves alone, a box), its picture, its front
// wheels (straight at 90 degrees), exhaust smoke, nitro flames, tyre smoke and tyre marks.
ParkingGameCar& DrivenCar(engine::GameObject& car, const std::string& colour) {
    Scenes::Templates::FloatingBody(car);
    car.AddComponent<engine::BoxCollider2D>().SetSize(kCarSize);
    Scenes::Templates::AddPicture(car, "l021_car_body_" + colour, kCarSize, 20);
    auto& body = car.AddComponent<ParkingGameCar>();
    auto wheel = [&](const char* name, float x) {
        auto& w = Place(name, &car.transform(), {x, 0.7f, 0});
        Turn(w, 90.0f);
        Scenes::Templates::AddPicture(w, "l021_wheel_tyre_black", {0.55f, 0.25f}, 19);
        return &w;
    };
    body.frontLeftWheel = wheel("FrontLeftWheel", -0.62f);
    body.frontRightWheel = wheel("FrontRightWheel", 0.62f);
    auto& exhaust = AddProp("l021_exhaust_smoke_grey", &car.transform(), {0.3f, -1.35f, 0}, {0.35f, 0.35f}, 18);
    body.exhaustSmoke = &exhaust.gameObject();
    body.nitroFlameL = &AddProp("l021_nitro_flame_orange", &car.transform(), {-0.3f, -1.45f, 0}, {0.3f, 0.6f}, 18).gameObject();
    body.nitroFlameR = &AddProp("l021_nitro_flame_orange", &car.transform(), {0.3f, -1.45f, 0}, {0.3f, 0.6f}, 18).gameObject();
    auto& smoke = Place("TyreSmoke", &car.transform(), {0, -0.8f, 0});
    auto& ps = smoke.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.startLifetime = 0.8f;
    ps.main.startSpeed = 0.5f;
    ps.main.startSize = 0.4f;
    ps.main.startColor = engine::Color(0.85f, 0.85f, 0.85f, 0.6f);
    ps.main.maxParticles = 40;
    ps.emission.rateOverTime = 20.0f;
    smoke.AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(21);
    body.tyreSmoke = &smoke;
    auto trail = [&](const char* name, float x) {
        auto& t = Place(name, &car.transform(), {x, -0.7f, 0});
        auto& r = t.AddComponent<engine::TrailRenderer>();
        r.SetTime(1.5f);
        r.SetStartWidth(0.2f);
        r.SetEndWidth(0.2f);
        r.SetStartColor(engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
        r.SetEndColor(engine::Color(0.1f, 0.1f, 0.1f, 0.0f));
        r.SetEmitting(false);
        r.SetSortingOrder(5);
        return &r;
    };
    body.leftWheelTyreMarks = trail("LeftTyreMarks", -0.5f);
    body.rightWheelTyreMarks = trail("RightTyreMarks", 0.5f);
    return body;
}

// An AI car of the car park: a kinematic body with a trigger a little larger than the car (the
// player's car standing in it blocks the car), and the picture.
void BuildAICar(engine::GameObject& car, const std::string& colour) {
    car.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    Scenes::Templates::Trigger(car, {1.6f, 3.0f});
    Scenes::Templates::AddPicture(car, "l021_parked_car_" + colour, kCarSize, 15);
    auto& ai = car.AddComponent<ParkingGameAICarController>();
    ai.speed = kAICarSpeed;
    ai.dockingTime = kDockingTime;
    ai.state = ParkCarState::Parking;
}

// A parking space at x on the top row (parked facing up) or the bottom row (facing down): its
// way in from the right end of its lane and its way out (backwards to the lane, then off).
ParkPath& Space(const std::string& name, engine::Transform& parent, float x, bool top, ParkingSpaceDirection side) {
    const float lane = top ? kTopLaneY : kBottomLaneY;
    const float row = top ? kTopRowY : kBottomRowY;
    auto& go = Place(name, &parent, {x, row, 0});
    auto& path = go.AddComponent<ParkPath>();
    path.direction = side;
    auto point = [&](const std::string& n, const Vector3& at) { return engine::Ref<engine::Transform>(&Place(name + n, &parent, at).transform()); };
    path.enterPath = {point("_In0", {x, lane, 0}), point("_In1", {x, row, 0})};
    path.leavePath = {point("_Out0", {x, lane, 0}), point("_Out1", {kLaneEndX, lane, 0})};
    auto& start = Place(name + "_Start", &parent, {kLaneEndX, lane, 0});
    Turn(start, 90.0f);
    path.startPoint = &start.transform();
    AddProp("l021_space_lines_white", &parent, {x, row, 0}, {1.8f, 3.0f}, 2).SetColor(engine::Color(0.95f, 0.95f, 0.9f, 1));
    AddProp("l021_space_asphalt_dark", &parent, {x, row, 0}, {1.6f, 2.8f}, 3).SetColor(engine::Color(0.36f, 0.37f, 0.4f, 1));
    return path;
}

ParkingGameAICarController& ParkedCar(engine::Transform& parent, ParkPath& path, bool top, float offset, const std::string& colour) {
    auto& car = Place(path.gameObject().name() + "_Car", &parent, path.gameObject().transform().localPosition());
    Turn(car, top ? 0.0f : 180.0f);
    BuildAICar(car, colour);
    auto& ai = *car.GetComponent<ParkingGameAICarController>();
    ai.path = &path;
    ai.autoTimerOffset = offset;
    return ai;
}

// A road tile: the asphalt square, its trigger, its verges on the sides no road crosses and its
// waypoints. A straight tile is entered and left going up; a turning tile is entered going one
// way and left going another, its verges on the two outer sides and a grass corner on the
// inside of the bend. The last waypoint lies past the tile's far end, so the chaser meets the
// next tile before it runs out of points.
struct TileShape {
    HighwayForward entrance;
    HighwayForward exit;
};

// Where a tile's road crosses its edge: the bottom edge for a way in going up, the right edge
// for one going left, the left edge for one going right; for a way out, the top, left or right
// edge.
engine::Vector3 Edge(HighwayForward side, bool in) {
    const float h = kTileLength / 2.0f;
    if (in) {
        if (side == HighwayForward::Left) return {h, 0, 0};
        if (side == HighwayForward::Right) return {-h, 0, 0};
        return {0, -h, 0};
    }
    if (side == HighwayForward::Left) return {-h, 0, 0};
    if (side == HighwayForward::Right) return {h, 0, 0};
    return {0, h, 0};
}

// A verge the player's racing car cannot drive through: the road keeps it on it. The chaser
// (on kChaserLayer) drives by its waypoints and passes the verges, as before.
void SolidVerge(engine::SpriteRenderer& verge, const engine::Vector2& size) {
    verge.gameObject().SetLayer(kVergeLayer);
    verge.gameObject().AddComponent<engine::BoxCollider2D>().SetSize(size);
}

void BuildTile(engine::GameObject& root, const std::string& picture, bool braking, TileShape shape = {HighwayForward::Up, HighwayForward::Up}) {
    auto& map = root.AddComponent<InfiniteMap>();
    map.entranceForward = shape.entrance;
    map.exitForward = shape.exit;
    auto& sprite = Scenes::Templates::AddPicture(root, picture, {kTileLength, kTileLength}, -30);
    map.sprite = &sprite;
    map.trigger = &Scenes::Templates::Trigger(root, {kTileLength, kTileLength});
    const float verge = kTileLength / 2.0f - 0.5f;
    const engine::Vector3 in = Edge(shape.entrance, true);
    const engine::Vector3 out = Edge(shape.exit, false);
    if (shape.entrance == shape.exit) {
        AddProp("l021_road_lane_mark_white", &root.transform(), {0, 0, 0}, {0.25f, 4.0f}, -29);
        SolidVerge(AddProp("l021_road_verge_grass", &root.transform(), {-verge, 0, 0}, {1.0f, kTileLength}, -28), {1.0f, kTileLength});
        SolidVerge(AddProp("l021_road_verge_grass", &root.transform(), {verge, 0, 0}, {1.0f, kTileLength}, -28), {1.0f, kTileLength});
    } else {
        // The outer verges face the way in and the way out; the inner corner lies between them.
        AddProp("l021_road_lane_mark_white", &root.transform(), in * (1.0f / 3.0f), in.x != 0 ? engine::Vector2{3.0f, 0.25f} : engine::Vector2{0.25f, 3.0f}, -29);
        AddProp("l021_road_lane_mark_white", &root.transform(), out * (1.0f / 3.0f), out.x != 0 ? engine::Vector2{3.0f, 0.25f} : engine::Vector2{0.25f, 3.0f}, -29);
        // The side opposite the way in and the side opposite the way out carry full verges.
        auto fullVerge = [&](const engine::Vector3& edge) {
            const engine::Vector3 opposite = edge * (-verge / (kTileLength / 2.0f));
            const bool alongY = edge.x != 0;
            const engine::Vector2 size = alongY ? engine::Vector2{1.0f, kTileLength} : engine::Vector2{kTileLength, 1.0f};
            SolidVerge(AddProp("l021_road_verge_grass", &root.transform(), opposite, size, -28), size);
        };
        fullVerge(out);  // e.g. up then left: the right side
        fullVerge(in);   // ... and the top
        const engine::Vector3 corner = (in + out) * (verge / (kTileLength / 2.0f));
        SolidVerge(AddProp("l021_road_bend_corner_grass", &root.transform(), corner, {1.0f, 1.0f}, -28), {1.0f, 1.0f});
    }
    auto& group = Place("Waypoints", &root.transform(), {0, 0, 0});
    group.AddComponent<WaypointGroup>();
    // Half way in from the way in, half way out to the way out, then past the far edge.
    const std::vector<Vector3> points = {in * 0.5f, out * 0.5f, out * (9.5f / (kTileLength / 2.0f))};
    for (size_t i = 0; i < points.size(); ++i) {
        auto& node = Place("Waypoint" + std::to_string(i), &group.transform(), points[i]).AddComponent<WaypointNode>();
        if (braking && i == 1) {
            node.slowDown = true;
            node.brakeDuration = 0.5f;
        }
    }
}

std::shared_ptr<engine::Prefab> TileTemplate(int index) {
    return engine::Prefab::Register("L021/RoadTile" + std::to_string(index), [index](engine::GameObject& root) {
        BuildTile(root, "l021_road_asphalt_tile_" + std::to_string(index), index == 1);
    });
}

// A turning tile; copy tells apart the two of each way in from the side.
std::shared_ptr<engine::Prefab> TurnTemplate(const char* name, TileShape shape) {
    return engine::Prefab::Register(std::string("L021/RoadTurn") + name, [name, shape](engine::GameObject& root) {
        BuildTile(root, std::string("l021_road_bend_tile_") + name, false, shape);
    });
}

// What the parts of the scene hand to each other while it is built.
struct L021Scene {
    L021LevelFlow* flow = nullptr;
    Scenes::Templates::LevelCameraRig rig;
    engine::GameObject* park = nullptr;
    engine::GameObject* player = nullptr;
    ParkingGameCarController* parking = nullptr;
    engine::VirtualCamera* cam1 = nullptr;
    engine::GameObject* roadObject = nullptr;
    engine::GameObject* racer = nullptr;
};

void BuildFlow(L021Scene& scene) {
    auto& flowObject = engine::GameObject::Create("L021LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L021LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L021LevelFlow>(&flow)] {
        if (f) f->OnEnterInteractionState();
    });
    scene.flow = &flow;
}

// The car park's ground: the asphalt, the driving aisle, the lane marks and the islands.
void BuildCarParkGround(L021Scene& scene) {
    auto& park = Place("CarPark", nullptr, {0, 0, 0});
    auto& lot = park.transform();
    // Light asphalt: the title and the page number are read on it.
    auto& asphalt = Place("l021_car_park_asphalt_light_grey", &lot, {0, 0, 0});
    asphalt.transform().SetLocalScale({32, 18, 1});
    auto& asphaltPicture = asphalt.AddComponent<engine::SpriteRenderer>();
    asphaltPicture.SetSprite(engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l021_car_park_asphalt_light_grey", 4, 4,
                                          [](int, int, int, int) { return engine::Color(0.8f, 0.8f, 0.78f, 1); }),
        {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f));
    asphaltPicture.SetSortingOrder(-40);
    // The driving aisle between the two rows of spaces, worn a shade darker than the spaces' asphalt.
    Scenes::Templates::PlainArea("l021_driving_aisle_worn_grey", &lot, {0, 0.5f * (kTopLaneY + kBottomLaneY), 0},
                                 {2 * kLotHalfWidth, kTopLaneY - kBottomLaneY}, engine::Color(0.7f, 0.7f, 0.68f, 1), -38);
    AddProp("l021_lane_mark_top_yellow", &lot, {0, kTopLaneY, 0}, {30, 0.12f}, -35).SetColor(engine::Color(0.95f, 0.85f, 0.3f, 1));
    AddProp("l021_lane_mark_bottom_yellow", &lot, {0, kBottomLaneY, 0}, {30, 0.12f}, -35).SetColor(engine::Color(0.95f, 0.85f, 0.3f, 1));
    AddProp("l021_middle_island_grass", &lot, {-6.0f, 0.5f, 0}, {5.0f, 1.2f}, -34).SetColor(engine::Color(0.45f, 0.7f, 0.4f, 1));
    AddProp("l021_middle_island_grass", &lot, {8.0f, 0.5f, 0}, {4.0f, 1.2f}, -34).SetColor(engine::Color(0.45f, 0.7f, 0.4f, 1));
    scene.park = &park;
}

// The player's car and the zone in front of it.
void BuildPlayerCar(L021Scene& scene) {
    auto& lot = scene.park->transform();
    auto& player = Place("ParkingCar", &lot, kPlayerStart);
    auto& playerCar = DrivenCar(player, "player_red");
    auto& playerInput = player.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& parking = player.AddComponent<ParkingGameCarController>();
    parking.inputController = &playerInput;
    parking.parkingGameCar = &playerCar;
    parking.mode = GameMode::Parking;
    auto& penaltyAnchor = Place("PenaltyAnchor", &player.transform(), {0, 1.8f, 0});
    auto& penaltyObject = Place("PenaltyText", &penaltyAnchor.transform(), {0, 0, 0});
    auto& penalty = penaltyObject.AddComponent<engine::WorldText>();
    penalty.SetText("CAUGHT!");
    penalty.SetFontSize(10);
    // A deep red: it reads over the lot's and the road's greys and the islands' grass.
    penalty.SetColor(engine::Color(0.4f, 0.0f, 0.03f, 0.0f));
    penalty.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    penalty.SetRectSize({5.0f, 1.5f});
    penalty.SetSortingOrder(60);
    parking.penalty = &penalty;
    auto& zone = Place("RaceZone", &lot, kRaceZone);
    Scenes::Templates::Trigger(zone, {2.6f, 1.0f});
    zone.AddComponent<TriggerChangeMode>().targetMode = GameMode::RacingTransition;
    AddProp("l021_race_zone_checker_blue", &zone.transform(), {0, 0, 0}, {2.6f, 1.0f}, -20).SetColor(engine::Color(0.3f, 0.5f, 0.95f, 0.7f));
    scene.player = &player;
    scene.parking = &parking;
}

// The spaces and their cars, and the traffic.
void BuildSpacesAndTraffic(L021Scene& scene) {
    auto& flow = *scene.flow;
    auto& park = *scene.park;
    auto& lot = park.transform();
    auto& carsParent = Place("AICars", &lot, {0, 0, 0});
    auto& leftBottomPath = Space("LeftBottomPath", lot, kLeftSpace.x, false, ParkingSpaceDirection::Left);
    auto& leftTopPath = Space("LeftTopPath", lot, 9.0f, true, ParkingSpaceDirection::Left);
    // (Named after the traffic's field; it lies in the bottom row, as the top row keeps clear of
    // the title.)
    auto& rightTopPath = Space("RightTopPath", lot, kRightSpace.x, false, ParkingSpaceDirection::Right);
    auto& rightBottomPath = Space("RightBottomPath", lot, -9.0f, false, ParkingSpaceDirection::Right);
    auto& centerTopPath = Space("CenterTopPath", lot, 4.5f, true, ParkingSpaceDirection::Center);
    auto& centerBottomPath = Space("CenterBottomPath", lot, -4.5f, false, ParkingSpaceDirection::Center);
    ParkedCar(carsParent.transform(), leftBottomPath, false, 0.0f, "green");
    ParkedCar(carsParent.transform(), leftTopPath, true, 2.0f, "yellow");
    ParkedCar(carsParent.transform(), rightTopPath, false, 1.0f, "blue");
    ParkedCar(carsParent.transform(), rightBottomPath, false, 3.0f, "purple");
    // The middle spaces' cars leave in turn while the player's car waits in the middle: the top one
    // once the traffic runs, the bottom one as soon as the top one's swap is over.
    ParkedCar(carsParent.transform(), centerTopPath, true, 8.0f, "white");
    ParkedCar(carsParent.transform(), centerBottomPath, false, 3.0f, "brown");
    auto& traffic = park.AddComponent<ParkingCarsController>();
    traffic.prefab = engine::Prefab::Register("L021/ParkedCar", [](engine::GameObject& root) { BuildAICar(root, "teal"); });
    traffic.aiCarsParent = &carsParent.transform();
    traffic.mainActor = scene.parking;
    traffic.leftButtomPath = &leftBottomPath;
    traffic.rightTopPath = &rightTopPath;
    traffic.leftTop = &Place("EndingLeftTop", &lot, kLeftTop).transform();
    traffic.leftBottom = &Place("EndingLeftBottom", &lot, kLeftBottom).transform();
    traffic.rightTop = &Place("EndingRightTop", &lot, kRightTop).transform();
    traffic.rightBottom = &Place("EndingRightBottom", &lot, kRightBottom).transform();
    traffic.leftParkingPoints = {&Place("EndingLeftSpace", &lot, kLeftSpace).transform()};
    traffic.rightParkingPoints = {&Place("EndingRightSpace", &lot, kRightSpace).transform()};
    flow.parkingCarsController = &traffic;
}

// The car park's view follows the player's car (and the police car's lead-in).
// The lot is one view: the view keeps to it (held at its middle), and walls round its edges
// keep the player's car in it (the traffic and the police are kinematic and pass them).
void BuildCarParkView(L021Scene& scene) {
    auto& flow = *scene.flow;
    auto& lot = scene.park->transform();
    auto& cam1 = Scenes::Templates::AddVirtualCamera(scene.rig, "VcamCarPark", {0, 0, -10}, 9.0f, &scene.player->transform(), {0, 1.0f, -10});
    auto& lotLock = cam1.gameObject().AddComponent<Codes::Levels::Common::LockCinemachineCameraRange>();
    lotLock.lockX = true;
    lotLock.lockY = true;
    lotLock.lockXPositionRange = {0.0f, 0.0f};
    lotLock.lockYPositionRange = {0.0f, 0.0f};
    for (const auto& [name, at, size] : {std::tuple{"LotWallLeft", Vector3{-kLotHalfWidth - 0.5f, 0, 0}, engine::Vector2{1.0f, 2 * kLotHalfHeight + 2}},
                                         std::tuple{"LotWallRight", Vector3{kLotHalfWidth + 0.5f, 0, 0}, engine::Vector2{1.0f, 2 * kLotHalfHeight + 2}},
                                         std::tuple{"LotWallBottom", Vector3{0, -kLotHalfHeight - 0.5f, 0}, engine::Vector2{2 * kLotHalfWidth + 2, 1.0f}},
                                         std::tuple{"LotWallTop", Vector3{0, kLotHalfHeight + 0.5f, 0}, engine::Vector2{2 * kLotHalfWidth + 2, 1.0f}}})
        Place(name, &lot, at).AddComponent<engine::BoxCollider2D>().SetSize(size);
    flow.cam1 = &cam1.gameObject();
    scene.cam1 = &cam1;
}

// The police car, waiting below the car park until its first lead-in.
void BuildPoliceCar(L021Scene& scene) {
    auto& lot = scene.park->transform();
    auto& police = Place("PoliceCar", &lot, kPoliceWaiting);
    Scenes::Templates::AddPicture(police, "l021_police_car_black_white", kCarSize, 25);
    AddProp("l021_police_light_blue", &police.transform(), {-0.3f, 0.1f, 0}, {0.35f, 0.3f}, 26);
    AddProp("l021_police_light_red", &police.transform(), {0.3f, 0.1f, 0}, {0.35f, 0.3f}, 26);
    auto& lead = police.AddComponent<ParkingGamePoliceCarController>();
    lead.virtualCamera = &scene.cam1->gameObject();
    lead.player = &scene.player->transform();
    lead.leftTop = &Place("PoliceLeftTop", &lot, kPoliceLeftTop).transform();
    lead.rightTop = &Place("PoliceRightTop", &lot, kPoliceRightTop).transform();
    lead.leftBottom = &Place("PoliceLeftBottom", &lot, kPoliceLeftBottom).transform();
    lead.rightBottom = &Place("PoliceRightBottom", &lot, kPoliceRightBottom).transform();
}

// The race's endless road: the start tile, the exit tile and the pool of straights and bends.
void BuildRoad(L021Scene& scene) {
    auto& roadObject = Place("Road", nullptr, kRoad);
    auto& road = roadObject.transform();
    auto& startTile = Place("StartTile", &road, {0, 0, 0});
    BuildTile(startTile, "l021_road_start_tile_checker", false);
    auto& exitTile = Place("ExitTile", &road, {0, 0, 0});
    auto& exitMap = exitTile.AddComponent<ExitMap>();
    exitMap.sprite = &Scenes::Templates::AddPicture(exitTile, "l021_road_exit_tile_green", {kTileLength, kTileLength}, -30);
    exitMap.trigger = &Scenes::Templates::Trigger(exitTile, {kTileLength, kTileLength});
    AddProp("l021_exit_sign_green", &exitTile.transform(), {4.0f, 0, 0}, {2.0f, 1.0f}, -27);
    auto& finish = Place("EndTrigger", &exitTile.transform(), {0, 3.0f, 0});
    exitMap.endTrigger = &Scenes::Templates::Trigger(finish, {kTileLength, 1.0f});
    AddProp("l021_finish_line_white", &finish.transform(), {0, 0, 0}, {kTileLength, 0.4f}, -26);
    // Hidden until the road picks it (it sets itself up when first shown).
    exitTile.SetActive(false);
    auto& mapController = roadObject.AddComponent<RacingGameMapController>();
    mapController.startMap = startTile.GetComponent<InfiniteMap>();
    mapController.exitMap = &exitMap;
    mapController.probabilityOfShowExitMap = kExitProbability;
    for (int i = 0; i < kStraightTiles; ++i) mapController.mapPrefabs.push_back(TileTemplate(i));
    // The bends: up into a turn to either side, and back up from either side. Two of each way
    // back up, so a bend's way back is in the pool while the previous one is still in use.
    using F = HighwayForward;
    for (auto [name, shape] : {std::pair{"UpLeft", TileShape{F::Up, F::Left}}, std::pair{"UpRight", TileShape{F::Up, F::Right}},
                               std::pair{"LeftUpA", TileShape{F::Left, F::Up}}, std::pair{"LeftUpB", TileShape{F::Left, F::Up}},
                               std::pair{"RightUpA", TileShape{F::Right, F::Up}}, std::pair{"RightUpB", TileShape{F::Right, F::Up}}})
        mapController.mapPrefabs.push_back(TurnTemplate(name, shape));
    scene.roadObject = &roadObject;
}

// The racing car, the chaser and the race between them.
void BuildRace(L021Scene& scene) {
    auto& roadObject = *scene.roadObject;
    auto& racer = Place("RacingCar", nullptr, kRacingCarStart);
    auto& racerCar = DrivenCar(racer, "player_red");
    auto& racerInput = racer.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& racing = racer.AddComponent<ParkingGameCarController>();
    racing.isSetMainActor = false;
    racing.inputController = &racerInput;
    racing.parkingGameCar = &racerCar;
    racing.mode = GameMode::Racing;

    auto& chaser = Place("ChasingCar", nullptr, kChaserStart);
    auto& chaserCar = DrivenCar(chaser, "chaser_dark_grey");
    for (auto* part : chaser.GetComponentsInChildren<engine::Transform>(true)) part->gameObject().SetLayer(kChaserLayer);
    engine::Physics2D::IgnoreLayerCollision(kVergeLayer, kChaserLayer, true);
    chaserCar.isParked = true;
    auto& driver = chaser.AddComponent<ParkingGameAIDrivingBehaviour>();
    driver.carController = &chaserCar;
    driver.collider = chaser.GetComponent<engine::BoxCollider2D>();

    auto& race = roadObject.AddComponent<RacingGameController>();
    race.racingMainActor = &racer.transform();
    race.aiCar = &driver;
    race.racingMainActorStartPoint = &Place("RacingCarStart", nullptr, kRacingCarStart).transform();
    race.aiCarStartPoint = &Place("ChaserStart", nullptr, kChaserStart).transform();
    scene.racer = &racer;
}

// The race's view, behind it the countryside, and the cut between the two views.
void BuildRaceView(L021Scene& scene) {
    auto& flow = *scene.flow;
    auto& rig = scene.rig;
    auto& cam2 = Scenes::Templates::AddVirtualCamera(rig, "VcamRace", kRoad + Vector3{0, 0, -10}, 9.0f, &scene.racer->transform(), {0, 3.0f, -10});
    // The countryside the endless road runs through, hung before the camera under everything, so
    // the race's view shows fields round the road wherever it goes (the car park covers it).
    Scenes::Templates::PlainArea("l021_countryside_fields_green", &rig.camera->transform(), {0, 0, 20}, {40.0f, 24.0f},
                                 engine::Color(0.72f, 0.86f, 0.6f, 1), -60);
    flow.cam2 = &cam2.gameObject();
    // The two views are far apart: switching between them cuts.
    if (auto* brain = rig.camera->GetComponent<engine::CameraBrain>()) {
        const engine::CameraBlendDefinition cut(engine::CameraBlendStyle::Cut, 0.0f);
        brain->SetCustomBlend("VcamCarPark", "VcamRace", cut);
        brain->SetCustomBlend("VcamRace", "VcamCarPark", cut);
    }
}

}  // namespace

MOMENTS_LEVEL_SCENE("L021") {
    L021Scene parts;
    BuildFlow(parts);
    // ---- the camera, the page and the two views
    parts.rig = Scenes::Templates::AddOnePanelPage(*parts.flow, engine::Color(0.93f, 0.92f, 0.88f, 1));
    // ---- the car park
    BuildCarParkGround(parts);
    BuildPlayerCar(parts);
    BuildSpacesAndTraffic(parts);
    BuildCarParkView(parts);
    BuildPoliceCar(parts);
    // ---- the race: the road, the racing car and the chaser
    BuildRoad(parts);
    BuildRace(parts);
    BuildRaceView(parts);
}
