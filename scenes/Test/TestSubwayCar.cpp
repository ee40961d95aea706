// "TestSubwayCar": the self-contained subway-car world. A car with two doors, six seats, six
// hand straps and two ends stands at y -11.5 to -6; the platform above it slides in and out as
// the conductor's schedule takes the car from station to station (a stop, departure, cruising and
// braking every 32 s). Passengers appear on the platform in groups of nine, queue at the doors,
// board, ride and get off again. The fixture of the world's run and reload tests.
//
// Layout (world units, the station at rest):
//   platform floor map: x -20..20, y -5.5..1; door cells on row 0 (y -5) at the car's doors,
//   queue cells on row 1 above the side lanes, spawn cells on row 4 (y -1);
//   car floor map: x -15..15, y -11.5..-6 with a corridor up to y -3 at each door; door lanes on
//   row 6 (y -5.5), seats on row 1, straps on row 3, ends at both sides.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/SubwayCarController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/ConductorController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/VirtualCameraController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/WorldController.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace {

using namespace Codes::Levels::Common::SubwayCar;
using namespace Codes::Levels::Common::SubwayCar::ViewController;
using Container::ESubwayCarState;

// The layer of the platform's edge collider, an obstacle of the platform map only.
constexpr int kPlatformEdgeLayer = 9;
// Shared by the station and the car so that their door cells line up. The order matters: doors are
// appended to the car in this order, while the cells take index 0 for a negative x and 1
// otherwise. The left door must therefore come first.
constexpr float kDoorX[2] = {-6.0f, 6.0f};

// The position is relative to the parent, so a part moves along with whatever it hangs under.
engine::GameObject& Child(const std::string& name, engine::Transform& parent, engine::Vector3 local = {}) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(local);
    return go;
}

// Column first, then row: column 14 on row 0 is "14_0".
std::string CellName(int column, int row) { return std::to_string(column) + "_" + std::to_string(row); }

// Creates a grid cell as an object whose name and position both give its column and row. One step
// is one unit, which must agree with the map's cellSize of 1. For the station, column 14 on row 0
// lands at x -20 + 14 = -6 and y -5, right at the left door.
template <class T>
T& Cell(engine::Transform& map, engine::Vector3 origin, int column, int row) {
    engine::GameObject& go = Child(CellName(column, row), map,
                                   origin + engine::Vector3(static_cast<float>(column), static_cast<float>(row), 0.0f));
    return go.AddComponent<T>();
}

// Corners run counter-clockwise from the lower left.
std::vector<engine::Vector2> Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// The function builds a passenger's parts and wires the controller to them, so that each passenger
// refers to its own agent, sprite and hands.
std::shared_ptr<engine::Prefab> PassengerTemplate(const std::string& name) {
    return std::make_shared<engine::Prefab>(name, [](engine::GameObject& root) {
        auto& agent = root.AddComponent<engine::NavAgent2D>();
        // The agent and both hands start switched off, and nothing in this scene's set-up turns
        // them on.
        agent.SetEnabled(false);
        engine::GameObject& body = Child("Body", root.transform(), {0.0f, 0.5f, 0.0f});
        auto& sprite = body.AddComponent<engine::SpriteRenderer>();
        engine::GameObject& left = Child("LeftHandIK", root.transform(), {-0.3f, 1.0f, 0.0f});
        engine::GameObject& right = Child("RightHandIK", root.transform(), {0.3f, 1.0f, 0.0f});
        left.SetActive(false);
        right.SetActive(false);
        auto& people = root.AddComponent<People::PeopleController>();
        people.navAgent = &agent;
        people.renderer = &sprite;
        people.leftHandIK = &left.transform();
        people.rightHandIK = &right.transform();
        people.sortingLayerName = "Background";
    });
}

// Fills the world controller's station, map and spawner references. The map, its edge and the
// passengers' spawner all hang under "Station", so moving that one transform slides the platform
// with everything on it.
void BuildStation(engine::Transform& world, World::WorldController& controller) {
    engine::GameObject& station = Child("Station", world);
    controller.stationTransform = &station.transform();

    engine::GameObject& mapObject = Child("StationMap", station.transform());
    auto& navMap = mapObject.AddComponent<engine::NavMap2D>();
    navMap.SetCellSize(0.25f);
    // Obstacle layers are a bit mask, hence the shift. The edge object below must be on the same
    // layer to count as an obstacle.
    navMap.SetObstacleLayers(1 << kPlatformEdgeLayer);
    navMap.SetOutline({Rect(-20.0f, -5.5f, 20.0f, 1.0f)});
    auto& map = mapObject.AddComponent<Map::StationMapController>();
    engine::GameObject& origin = Child("Origin", mapObject.transform(), {-20.0f, -5.0f, 0.0f});
    map.navMap = &navMap;
    map.mapOrigin = &origin.transform();
    // Cells sit on whole units with both ends included: 41 columns reach from x -20 to 20, and 6
    // rows from y -5 to 0.
    map.gridSizeX = 41;
    map.gridSizeY = 6;
    map.cellSize = 1.0f;

    // The strip is 0.3 high around y -5.35, so it covers -5.5 to -5.2: the lowest part of the
    // floor, just below the door cells at -5.
    engine::GameObject& edge = Child("PlatformEdge", mapObject.transform(), {0.0f, -5.35f, 0.0f});
    edge.SetLayer(kPlatformEdgeLayer);
    auto& box = edge.AddComponent<engine::BoxCollider2D>();
    box.SetSize({40.0f, 0.3f});
    map.mapCollision = &box;

    // Must equal the local position of "Origin" above; otherwise the cells would be placed from
    // one corner and the controller's grid counted from another.
    const engine::Vector3 o{-20.0f, -5.0f, 0.0f};
    for (float doorX : kDoorX) {
        // Gives column 14 for the door at -6 and 26 for the one at 6. The cast drops any fraction,
        // so door positions have to be whole numbers for the cells to sit exactly at the door.
        const int centre = static_cast<int>(doorX + 20.0f);
        const Map::EDirection lanes[3] = {Map::EDirection::Left, Map::EDirection::Center, Map::EDirection::Right};
        // Three lanes side by side: for the left door columns 13, 14 and 15 are Left, Center and
        // Right.
        for (int i = 0; i < 3; ++i) {
            auto& door = Cell<Map::SubwayDoorGridLocator>(mapObject.transform(), o, centre - 1 + i, 0);
            door.direction = lanes[i];
            door.doorIndex = doorX < 0.0f ? 0 : 1;
            // Only the side lanes get a queue cell, on the row above. That makes two for each door
            // and leaves the middle lane without one.
            if (lanes[i] != Map::EDirection::Center) Cell<Map::MapGridLocator>(mapObject.transform(), o, centre - 1 + i, 1);
        }
    }
    // Columns 4, 7, 10 and so on up to 34 make 11 spawn cells, more than the nine passengers of a
    // wave.
    for (int column = 4; column <= 36; column += 3) Cell<Map::StationSpawnGridLocator>(mapObject.transform(), o, column, 4);
    controller.stationMapController = &map;

    engine::GameObject& spawner = Child("Passengers", station.transform());
    auto& spawn = spawner.AddComponent<World::PeopleSpawnController>();
    spawn.peoplePrefabList = {PassengerTemplate("Commuter"), PassengerTemplate("Student")};
    // More than the four queue cells can take in three attempts at a crowded stop.
    spawn.spawnCountPerWave = 9.0f;
    controller.peopleSpawnController = &spawn;
}

// The car is a separate branch from the station, so the platform can slide while the car stays in
// place. The controller is returned for the conductor to use.
Car::SubwayCarController& BuildCar(engine::Transform& world) {
    engine::GameObject& carObject = Child("SubwayCar", world);
    auto& car = carObject.AddComponent<Car::SubwayCarController>();
    car.carPeoplesTransform = &Child("Riders", carObject.transform()).transform();

    for (float doorX : kDoorX) {
        engine::GameObject& doorObject = Child("Door", carObject.transform(), {doorX, -5.5f, 0.0f});
        auto& door = doorObject.AddComponent<Car::DoorController>();
        // The two leaves start at equal distances from the door's middle, taken from the
        // controller's own closeX.
        engine::GameObject& left = Child("DoorLeft", doorObject.transform(), {-door.closeX, 0.0f, 0.0f});
        engine::GameObject& right = Child("DoorRight", doorObject.transform(), {door.closeX, 0.0f, 0.0f});
        Child("CollisionItem", left.transform());
        Child("CollisionItem", right.transform());
        door.doorLeft = &left.transform();
        door.doorRight = &right.transform();
        car.doors.emplace_back(&door);
    }

    engine::GameObject& mapObject = Child("CarMap", carObject.transform());
    auto& navMap = mapObject.AddComponent<engine::NavMap2D>();
    navMap.SetCellSize(0.25f);
    // One outline (overlapping paths would cut holes): the floor with a corridor out of each door.
    std::vector<engine::Vector2> outline{{-15.0f, -11.5f}, {15.0f, -11.5f}, {15.0f, -6.0f}};
    // Runs from the right door to the left because the outline has come up the right side and now
    // follows the top edge leftwards. The right door adds (7.6, -6), (7.6, -3), (4.4, -3) and
    // (4.4, -6). In the other order the outline would cross itself.
    for (int i = 1; i >= 0; --i) {
        const float x = kDoorX[i];
        for (engine::Vector2 corner : {engine::Vector2{x + 1.6f, -6.0f}, engine::Vector2{x + 1.6f, -3.0f},
                                       engine::Vector2{x - 1.6f, -3.0f}, engine::Vector2{x - 1.6f, -6.0f}})
            outline.push_back(corner);
    }
    outline.push_back({-15.0f, -6.0f});
    navMap.SetOutline({outline});
    auto& map = mapObject.AddComponent<Map::SubwayMapController>();
    engine::GameObject& origin = Child("Origin", mapObject.transform(), {-15.0f, -11.5f, 0.0f});
    map.navMap = &navMap;
    map.mapOrigin = &origin.transform();
    map.gridSizeX = 31;
    // Seven rows reach from y -11.5 to -5.5. The last lies above the floor's edge at -6, inside
    // the door corridors.
    map.gridSizeY = 7;
    map.cellSize = 1.0f;

    // The same point as "Origin" above, and the two must change together.
    const engine::Vector3 o{-15.0f, -11.5f, 0.0f};
    for (float doorX : kDoorX) {
        // The car's grid starts at -15, so the doors fall on columns 9 and 21 and their lanes on 8
        // to 10 and 20 to 22. For the left door that is x -7 to -5, within the corridor's -7.6 to
        // -4.4.
        const int centre = static_cast<int>(doorX + 15.0f);
        const Map::EDirection lanes[3] = {Map::EDirection::Left, Map::EDirection::Center, Map::EDirection::Right};
        for (int i = 0; i < 3; ++i) {
            auto& door = Cell<Map::SubwayDoorGridLocator>(mapObject.transform(), o, centre - 1 + i, 6);
            door.direction = lanes[i];
            door.doorIndex = doorX < 0.0f ? 0 : 1;
        }
    }
    // The seats mirror each other about the middle column 15: 3 with 27, 6 with 24 and 12 with 18.
    for (int column : {3, 6, 12, 18, 24, 27}) Cell<Map::SubwaySitGridLocator>(mapObject.transform(), o, column, 1);
    int strapIndex = 0;
    for (int column : {5, 10, 13, 17, 20, 25}) {
        auto& cell = Cell<Map::SubwayHandleGridLocator>(mapObject.transform(), o, column, 3);
        // The index equals the strap's place in car.standHandles, because both advance once in
        // each pass. Adding a cell without its strap would shift all the later pairs.
        cell.handleIndex = strapIndex++;
        // The strap hangs at the x of its cell but higher up: column 5 gives x -10, with the cell
        // at y -8.5 and the strap at -6.5.
        engine::GameObject& strapObject =
            Child("Strap", carObject.transform(), {static_cast<float>(column) - 15.0f, -6.5f, 0.0f});
        engine::GameObject& point = Child("HandlePoint", strapObject.transform(), {0.0f, -0.8f, 0.0f});
        auto& body = point.AddComponent<engine::Rigidbody2D>();
        // Without gravity the handle does not fall, and the drag makes any swing die away.
        body.SetGravityScale(0.0f);
        body.SetDrag(8.0f);
        car.standHandles.emplace_back(&strapObject.AddComponent<Car::StandHandleController>());
    }
    // One unit in from each end of the floor, at x -14 and 14.
    Cell<Map::SubwayEndGridLocator>(mapObject.transform(), o, 1, 3);
    Cell<Map::SubwayEndGridLocator>(mapObject.transform(), o, 29, 3);
    return car;
}

// Stopped, Starting, Moving, Stopping for each station in turn.
void FillSchedule(World::SubwayScheduleSequence& schedule, int stations) {
    schedule.startDelay = 1.0f;
    for (int s = 0; s < stations; ++s) {
        // The times of a round add up to 4 + 8 + 6 + 14 = 32 s. The first stop has 0 in place of
        // 4, so the first round is 28 s.
        schedule.nodes.push_back(std::make_shared<World::SubwayScheduleItem>(s == 0 ? 0.0f : 4.0f, s, ESubwayCarState::Stopped));
        schedule.nodes.push_back(std::make_shared<World::SubwayScheduleItem>(8.0f, s, ESubwayCarState::Starting));
        // From here on the nodes carry the next station's number, which the following round's
        // Stopped node repeats. The last round ends with Stopping at number `stations`, with no
        // Stopped node after it.
        schedule.nodes.push_back(std::make_shared<World::SubwayScheduleItem>(6.0f, s + 1, ESubwayCarState::Moving));
        schedule.nodes.push_back(std::make_shared<World::SubwayScheduleItem>(14.0f, s + 1, ESubwayCarState::Stopping));
    }
}

}  // namespace

ENGINE_SCENE("TestSubwayCar") {
    engine::GameObject& root = engine::GameObject::Create("SubwayCarWorld");

    engine::GameObject& far = Child("FarBackground", root.transform());
    auto& scroll = far.AddComponent<Codes::Levels::Common::RepeatScroll>();
    // Three segments of 60 placed at -60, 0 and 60 fill the 180 units between the boundaries of
    // -90 and 90. The two lists run in parallel, one width for each segment.
    for (int i = 0; i < 3; ++i) {
        scroll.mapSegList.emplace_back(&Child("Segment", far.transform(), {-60.0f + 60.0f * i, 5.0f, 10.0f}).transform());
        scroll.mapWidthList.push_back(60.0f);
    }
    scroll.leftBoundary = -90.0f;
    scroll.rightBoundary = 90.0f;
    scroll.scrollSpeed = 27.0f;

    engine::GameObject& worldObject = Child("World", root.transform());
    auto& world = worldObject.AddComponent<World::WorldController>();
    world.backgroundFarScroll = &scroll;
    BuildStation(worldObject.transform(), world);

    Car::SubwayCarController& car = BuildCar(root.transform());

    engine::GameObject& cameraObject = Child("VirtualCamera", root.transform(), {0.0f, -4.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::VirtualCamera>();
    // Added before the controller that is given this camera, so the noise is already in the
    // pipeline.
    camera.AddPipelineComponent<engine::MultiChannelNoise>();
    auto& shake = cameraObject.AddComponent<World::VirtualCameraController>();
    shake.vCamInteraction = &camera;

    // Comes last because it needs references to the camera controller, the world and the car built
    // above.
    auto& conductor = Child("Conductor", root.transform()).AddComponent<World::ConductorController>();
    conductor.virtualCamera = &shake;
    conductor.world = &world;
    conductor.subwayCar = &car;
    // Six stations with four nodes each give a schedule of 24 nodes.
    FillSchedule(conductor.subwayScheduleSequence, 6);
}
