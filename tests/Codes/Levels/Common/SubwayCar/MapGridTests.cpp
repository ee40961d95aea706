// The grid cells and the two floor maps: reading column and row from a cell's name once, the
// checks on scene data (names and grid bounds), the reservation calls, the door handler's
// navigation rebuilds and the platform's dirty windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/SubwayCar/Command/SubwayCarCommands.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/FiftyHertz.h"

using namespace Codes::Levels::Common::SubwayCar;
using namespace Codes::Levels::Common::SubwayCar::ViewController::Map;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {

using testsupport::FiftyHertz;

struct Cells : ::testing::Test {
    // No container of this test's scenes outlives it (declared before the engine, it ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e{FiftyHertz()};

    template <class T = MapGridLocator>
    T& Cell(const std::string& name, engine::Transform* parent = nullptr, bool drawn = false) {
        auto& go = engine::GameObject::Create(name, parent);
        if (drawn) go.AddComponent<engine::SpriteRenderer>();
        return go.template AddComponent<T>();
    }
};

}  // namespace

TEST_F(Cells, ACellReadsItsPlaceFromItsNameOnce) {
    auto& cell = Cell("4_6");
    cell.transform().SetPosition({1, 2, 3});
    EXPECT_TRUE(cell.Initialize(EMapType::SubwayMap, {-5, -8, 0}, 0.5f));
    EXPECT_EQ(cell.X(), 4);
    EXPECT_EQ(cell.Y(), 6);
    EXPECT_EQ(cell.xy, (engine::Vector2{4, 6}));
    EXPECT_EQ(cell.mapType, EMapType::SubwayMap);
    EXPECT_EQ(cell.cellPosition, (engine::Vector3{-3, -5, 0}));
    EXPECT_EQ(cell.rawGlobalPosition, (engine::Vector3{1, 2, 3}));

    // Once only: a second call changes nothing, and a reservation stays.
    cell.isOccupy = true;
    cell.transform().SetPosition({9, 9, 9});
    EXPECT_TRUE(cell.Initialize(EMapType::StationMap, {0, 0, 7}, 1.0f));
    EXPECT_EQ(cell.mapType, EMapType::SubwayMap);
    EXPECT_EQ(cell.cellPosition, (engine::Vector3{-3, -5, 0}));
    EXPECT_TRUE(cell.isOccupy);

    auto& origin = Cell("0_0");
    EXPECT_TRUE(origin.Initialize(EMapType::StationMap, {1, 1, 2}, 2.0f));
    EXPECT_EQ(origin.cellPosition, (engine::Vector3{1, 1, 2}));  // z is the origin's
    EXPECT_TRUE(origin.Initialize(EMapType::SubwayMap, {0, 0, 0}, 1.0f));
    EXPECT_EQ(origin.mapType, EMapType::StationMap);
}

TEST_F(Cells, NamesOfAnotherFormAreReportedAndLeaveTheCellUnset) {
    struct Case {
        const char* name;
        bool ok;
        int x, y;
    };
    const Case cases[] = {
        {"12_3", true, 12, 3},   {"0_10", true, 0, 10}, {"-1_2", true, -1, 2},  // bounds are the map's
        {"Tile", false, 0, 0},   {"4-6", false, 0, 0},  {"4_", false, 0, 0},   {"_6", false, 0, 0},
        {"4_6(Clone)", false, 0, 0}, {"4_6_1", false, 0, 0}, {" 4_6", false, 0, 0}, {"99999999999_1", false, 0, 0},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        auto& cell = Cell(c.name);
        EXPECT_EQ(cell.Initialize(EMapType::StationMap, {}, 1.0f), c.ok) << c.name;
        EXPECT_EQ(cell.IsInitialized(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(cell.X(), c.x) << c.name;
            EXPECT_EQ(cell.Y(), c.y) << c.name;
            EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << c.name;
        } else {
            EXPECT_EQ(cell.xy, MapGridLocator::UnsetXY) << c.name;
            EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("\"") + c.name + "\"")) << c.name;
        }
    }
}

namespace {

// A platform map of 3 x 2 cells at origin (-5, -8) with cell size 0.5.
struct Maps : Cells {
    engine::GameObject& root = engine::GameObject::Create("StationMap");
    StationMapController* station = nullptr;

    void Build(std::function<void(engine::Transform&)> fill) {
        root.SetActive(false);
        auto& origin = engine::GameObject::Create("Origin", &root.transform());
        origin.transform().SetPosition({-5, -8, 0});
        fill(root.transform());
        station = &root.AddComponent<StationMapController>();
        station->mapOrigin = &origin.transform();
        station->gridSizeX = 3;
        station->gridSizeY = 2;
        station->cellSize = 0.5f;
        root.SetActive(true);
        e.step(1);  // start: the grid is built
    }
};

}  // namespace

TEST_F(Maps, TheGridTakesEveryTileAndLeavesOutWhatTheSceneGotWrong) {
    engine::LogCapture log;
    Build([&](engine::Transform& map) {
        Cell<MapGridLocator>("9_9", &map);                    // (not drawn: no cell is added; its own is used)
        map.gameObject().AddComponent<engine::SpriteRenderer>();  // the map's own drawing: a cell too, badly named
        engine::GameObject::Create("0_0", &map).AddComponent<engine::SpriteRenderer>();
        Cell<SubwayDoorGridLocator>("1_1", &map, true).direction = EDirection::Center;
        Cell<SubwaySitGridLocator>("0_1", &map);
        Cell<SubwaySitGridLocator>("3_0", &map);               // column 3 of 3: outside
        Cell<StationSpawnGridLocator>("2_1", &map, true);
        auto& hidden = engine::GameObject::Create("2_0", &map);  // inactive: not part of the grid
        hidden.AddComponent<engine::SpriteRenderer>();
        hidden.SetActive(false);
    });

    MapGridLocator* tile = station->GetGridLocator(0, 0);
    ASSERT_NE(tile, nullptr) << "a drawn tile without a cell got one";
    EXPECT_EQ(tile->gameObject().name(), "0_0");
    EXPECT_EQ(tile->mapType, EMapType::StationMap);
    EXPECT_EQ(station->GetGridLocator(1, 1)->gameObject().name(), "1_1");
    EXPECT_EQ(station->GetGridLocator(2, 0), nullptr);
    EXPECT_EQ(station->GetGridLocator(2, 1)->cellPosition, (engine::Vector3{-4, -7.5f, 0}));

    ASSERT_EQ(station->subwayDoorGrids.size(), 1u);
    ASSERT_EQ(station->subwaySitGrids.size(), 1u) << "the cell outside the grid is left out of its list too";
    EXPECT_EQ(station->subwaySitGrids[0]->gameObject().name(), "0_1");
    ASSERT_EQ(station->stationSpawnGrids.size(), 1u);
    EXPECT_TRUE(station->subwayEndGrids.empty());

    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"StationMap\" is not named column_row"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"9_9\" lies outside the grid of 3 x 2"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"3_0\" lies outside the grid of 3 x 2"));
}

TEST_F(Maps, ReservationsInsideTheGridAndOutside) {
    Build([&](engine::Transform& map) {
        Cell("0_0", &map);
        Cell("2_1", &map);
    });
    // Outside: nothing changes, and outside counts as taken.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{3, 0}, std::pair{0, 2}}) {
        station->OccupyGrid(x, y);
        station->UnOccupiedGrid(x, y);
        EXPECT_TRUE(station->IsGridOccupied(x, y)) << x << "," << y;
        EXPECT_EQ(station->GetGridLocator(x, y), nullptr);
    }
    EXPECT_EQ(station->GetGridLocator(station->gridSizeX, 0), nullptr);

    MapGridLocator* cell = station->GetGridLocator(2, 1);
    EXPECT_FALSE(station->IsGridOccupied(2, 1));
    station->OccupyGrid(2, 1);
    EXPECT_TRUE(cell->isOccupy);
    EXPECT_TRUE(station->occupiedMap[2][1]);
    EXPECT_TRUE(station->IsGridOccupied(2, 1));
    station->UnOccupiedGrid(2, 1);
    EXPECT_FALSE(cell->isOccupy);
    EXPECT_FALSE(station->occupiedMap[2][1]);
    EXPECT_FLOAT_EQ(station->GetCellSize(), 0.5f);
}

namespace {

constexpr int kObstacleLayer = 9;

// The platform's walkable strip with the edge collider in the middle, and the car's map.
struct Floors : Cells {
    StationMapController* station = nullptr;
    SubwayMapController* car = nullptr;
    engine::NavMap2D* platformNav = nullptr;
    engine::NavMap2D* carNav = nullptr;
    engine::GameObject* edge = nullptr;

    void SetUp() override {
        auto& platform = engine::GameObject::Create("Platform");
        platformNav = &platform.AddComponent<engine::NavMap2D>();
        platformNav->SetOutline({{{-5, -2}, {5, -2}, {5, 2}, {-5, 2}}});
        platformNav->SetCellSize(0.1f);
        platformNav->SetAgentRadius(0.1f);
        platformNav->SetObstacleLayers(1 << kObstacleLayer);
        edge = &engine::GameObject::Create("Edge");
        edge->SetLayer(kObstacleLayer);
        auto& box = edge->AddComponent<engine::BoxCollider2D>();
        box.SetSize({2, 2});
        station = &platform.AddComponent<StationMapController>();
        station->navMap = platformNav;
        station->mapCollision = &box;
        station->mapOrigin = &platform.transform();

        auto& floor = engine::GameObject::Create("CarFloor");
        carNav = &floor.AddComponent<engine::NavMap2D>();
        carNav->SetOutline({{{-5, -1}, {5, -1}, {5, 1}, {-5, 1}}});
        car = &floor.AddComponent<SubwayMapController>();
        car->navMap = carNav;
        car->mapOrigin = &floor.transform();
        e.step(1);
    }
    void Doors(bool open) {
        ModelViewControllerExtension::SendCommand(*station, Command::SubwayCarDoorChangeCommand(open));
    }
};

}  // namespace

TEST_F(Floors, DoorChangesToggleThePlatformEdgeAndRebuildBothMaps) {
    EXPECT_FALSE(platformNav->PointIsValid({0, 0})) << "doors shut: the edge closes the platform";
    int platformBuilds = platformNav->buildCount();
    int carBuilds = carNav->buildCount();

    Doors(true);
    EXPECT_FALSE(edge->activeSelf());
    EXPECT_EQ(platformNav->buildCount(), platformBuilds + 1) << "rebuilt at once";
    EXPECT_EQ(carNav->buildCount(), carBuilds + 1);
    EXPECT_TRUE(platformNav->PointIsValid({0, 0}));

    Doors(false);
    EXPECT_TRUE(edge->activeSelf());
    EXPECT_EQ(platformNav->buildCount(), platformBuilds + 2);
    EXPECT_EQ(carNav->buildCount(), carBuilds + 2);
    EXPECT_FALSE(platformNav->PointIsValid({0, 0}));

    // Between door changes and outside dirty windows nothing is rebuilt.
    e.step(20);
    EXPECT_EQ(platformNav->buildCount(), platformBuilds + 2);

    // A destroyed map hears no more door changes.
    engine::Destroy(&car->gameObject());
    e.step(1);
    Doors(true);
    EXPECT_EQ(platformNav->buildCount(), platformBuilds + 3);
}

TEST_F(Floors, ThePlatformRebuildsEveryFrameUntilItsLastDirtyWindowEnds) {
    // Seconds after the first call at which the map is still dirty, and at which it is clean.
    station->SetDirty(2.0f);
    e.step(50);  // 1 s later, a second window of 2 s
    station->SetDirty(2.0f);
    int before = platformNav->buildCount();
    e.step(10);
    EXPECT_EQ(platformNav->buildCount(), before + 10) << "one rebuild a frame while dirty";

    e.step(50);  // 2.2 s: the first window is over, the second one still runs
    EXPECT_TRUE(station->isDirty) << "the earlier end does not clear a later window";
    e.step(45);  // 3.1 s
    EXPECT_FALSE(station->isDirty);
    int after = platformNav->buildCount();
    e.step(10);
    EXPECT_EQ(platformNav->buildCount(), after) << "clean: no more rebuilds";

    // A single short window.
    station->SetDirty(0.5f);
    EXPECT_TRUE(station->isDirty);
    e.step(24);
    EXPECT_TRUE(station->isDirty);
    e.step(2);
    EXPECT_FALSE(station->isDirty);
}
