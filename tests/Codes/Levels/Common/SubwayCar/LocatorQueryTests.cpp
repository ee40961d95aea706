// The passengers' map look-ups: nearest cell with the tie kept by the earlier cell, filters, the
// side lane that is not retried when reserved, the checked queue cell and end cell, and the
// draw order from height with halves rounded to even.
#include <gtest/gtest.h>

#include <string>

#include "Codes/Levels/Common/SubwayCar/ViewController/AI/LocatorQueries.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleSorting.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::Common::SubwayCar::ViewController;
using namespace Codes::Levels::Common::SubwayCar::ViewController::Map;

namespace {

// Maps filled by hand (the engine is never stepped, so no map builds its own grid).
struct Queries : ::testing::Test {
    // Members are built in the order they are declared, so the engine exists before the two
    // initialisers below create objects in it, and it is destroyed after them.
    engine::HeadlessEngine e;
    SubwayMapController& car = engine::GameObject::Create("CarMap").AddComponent<SubwayMapController>();
    StationMapController& station = engine::GameObject::Create("StationMap").AddComponent<StationMapController>();

    // The cell gets a name and a position but is not initialised here, so a test that needs the
    // column and row from the name has to call Initialize itself.
    template <class T>
    T& At(const std::string& name, engine::Vector3 position) {
        auto& cell = engine::GameObject::Create(name).AddComponent<T>();
        cell.transform().SetPosition(position);
        return cell;
    }
    SubwayDoorGridLocator& Door(const std::string& name, engine::Vector3 p, EDirection d) {
        auto& door = At<SubwayDoorGridLocator>(name, p);
        door.direction = d;
        return door;
    }
};

}  // namespace

TEST_F(Queries, NearestTakesTheStrictlyNearerAndTiesKeepTheEarlierCell) {
    // Distances from the origin are 10 for far, 3 for both ties and 2.9 for depth, so the ties
    // decide the result until depth joins the list.
    auto& far = At<SubwaySitGridLocator>("0_0", {10, 0, 0});
    auto& tieA = At<SubwaySitGridLocator>("1_0", {0, 3, 0});
    auto& tieB = At<SubwaySitGridLocator>("2_0", {3, 0, 0});
    auto& depth = At<SubwaySitGridLocator>("3_0", {0, 0, 2.9f});  // nearer by z alone: three dimensions count
    car.subwaySitGrids = {&far, &tieA, &tieB};
    EXPECT_EQ(AI::FindNearestFreeSeatGrid(car, {0, 0, 0}), &tieA);
    // With the same cells and the ties swapped, the answer follows the order of the list, not the
    // order of creation or the position.
    car.subwaySitGrids = {&far, &tieB, &tieA};
    EXPECT_EQ(AI::FindNearestFreeSeatGrid(car, {0, 0, 0}), &tieB);
    car.subwaySitGrids.push_back(&depth);
    EXPECT_EQ(AI::FindNearestFreeSeatGrid(car, {0, 0, 0}), &depth);

    // Taken seats are skipped; all taken or none at all yields none.
    depth.isOccupy = tieB.isOccupy = true;
    // With depth and tieB taken, the free cells are tieA at 3 and far at 10.
    EXPECT_EQ(AI::FindNearestFreeSeatGrid(car, {0, 0, 0}), &tieA);
    tieA.isOccupy = far.isOccupy = true;
    EXPECT_EQ(AI::FindNearestFreeSeatGrid(car, {0, 0, 0}), nullptr);
    car.subwaySitGrids.clear();
    EXPECT_EQ(AI::FindNearestFreeSeatGrid(car, {0, 0, 0}), nullptr);
}

TEST_F(Queries, DoorLanesByDirectionAndAReservedNearestSideLaneIsNotRetried) {
    // The lanes lie on the x axis, so each distance below is a plain difference of x.
    auto& centre = Door("0_0", {0, 0, 0}, EDirection::Center);
    auto& left = Door("1_0", {1, 0, 0}, EDirection::Left);
    auto& right = Door("2_0", {5, 0, 0}, EDirection::Right);
    auto& farCentre = Door("3_0", {9, 0, 0}, EDirection::Center);
    car.subwayDoorGrids = {&centre, &left, &right, &farCentre};
    // From x = 8 the centre lanes are 8 and 1 away, so the farther one along the axis wins.
    EXPECT_EQ(AI::FindNearestCarCentreDoorGrid(car, {8, 0, 0}), &farCentre);
    // The centre lane at distance 0 is passed over for its direction, which leaves left at 1
    // against right at 5.
    EXPECT_EQ(AI::FindNearestCarSideDoorGrid(car, {0, 0, 0}), &left);
    left.isOccupy = true;
    // The reservation is looked at only after the nearest side lane is chosen: left at 1 still
    // wins and is then refused, unlike seats, where taken cells drop out before the comparison.
    EXPECT_EQ(AI::FindNearestCarSideDoorGrid(car, {0, 0, 0}), nullptr) << "the free right lane is not tried";
    // From x = 6 the right lane is 1 away and left is 5 away, so the reservation on left plays no
    // part.
    EXPECT_EQ(AI::FindNearestCarSideDoorGrid(car, {6, 0, 0}), &right);
}

TEST_F(Queries, TheQueueCellBehindAStationDoorIsChecked) {
    station.gridSizeX = 2;
    station.gridSizeY = 2;
    // The map is indexed by column first and then row, and it must be sized by hand before cells
    // are put into it.
    station.locatorMap.assign(2, std::vector<engine::Ref<MapGridLocator>>(2));
    auto& door = Door("1_0", {0, 0, 0}, EDirection::Right);
    auto& queue = At<MapGridLocator>("1_1", {0, 1, 0});
    // The queue look-up starts from the door's own column and row, so a failed Initialize would
    // make the rest of the test meaningless; hence ASSERT.
    ASSERT_TRUE(door.Initialize(EMapType::StationMap, {0, 0, 0}, 1.0f));
    ASSERT_TRUE(queue.Initialize(EMapType::StationMap, {0, 0, 0}, 1.0f));
    station.locatorMap[1][0] = &door;
    station.locatorMap[1][1] = &queue;
    station.subwayDoorGrids = {&door};
    // The door at column 1, row 0 leads to the cell one row up, locatorMap[1][1].
    EXPECT_EQ(AI::FindStationQueueGrid(station, {0, 0, 0}), &queue);

    // A door on the top row has no cell behind it: an error line naming it, and none.
    auto& top = Door("0_1", {0, -0.5f, 0}, EDirection::Left);
    // Row 1 is the last of two rows, so the queue cell would need row 2, which the grid does not
    // have.
    ASSERT_TRUE(top.Initialize(EMapType::StationMap, {0, 0, 0}, 1.0f));
    station.subwayDoorGrids = {&door, &top};
    engine::LogCapture log;
    // From y = -1 the top door is 0.5 away and the other one 1, so the door without a queue cell
    // is chosen, and the look-up does not fall back to the other.
    EXPECT_EQ(AI::FindStationQueueGrid(station, {0, -1, 0}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"0_1\" has no queue cell at 0_2"));
    station.subwayDoorGrids.clear();
    EXPECT_EQ(AI::FindStationQueueGrid(station, {0, 0, 0}), nullptr);
}

TEST_F(Queries, ACarWithoutEndCellsHasNoEndToPick) {
    engine::LogCapture log;
    EXPECT_EQ(AI::PickRandomEndGrid(car), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"CarMap\" has no end cells"));
    auto& a = At<SubwayEndGridLocator>("0_0", {0, 0, 0});
    auto& b = At<SubwayEndGridLocator>("1_0", {1, 0, 0});
    car.subwayEndGrids = {&a, &b};
    bool sawA = false, sawB = false;
    // The pick is random, so one call proves nothing. If both cells are equally likely, 100 draws
    // miss one of them with a chance of 2 in 2^100.
    for (int i = 0; i < 100; ++i) {
        SubwayEndGridLocator* end = AI::PickRandomEndGrid(car);
        sawA |= end == &a;
        sawB |= end == &b;
    }
    EXPECT_TRUE(sawA && sawB);
}

TEST(PeopleSorting, DrawOrderFromHeightRoundsHalvesToEven) {
    // Both orders come from the rounded height above the zero line. At y = -10.5 the height 2.5
    // rounds to 2, and at -9.5 the height 3.5 rounds to 4, each giving the negative order. Below
    // the line they differ: at -14.5 the height -1.5 rounds to -2, so standing gives 2 while
    // walking stays negative at -2.
    struct Case {
        float y;
        int standing;
        int walking;
    };
    // Heights above the zero line at -13.
    const Case cases[] = {
        {-13.0f, 0, 0},   {-10.5f, -2, -2}, {-9.5f, -4, -4}, {-12.5f, 0, 0},  {-11.5f, -2, -2},
        {-10.6f, -2, -2}, {-10.4f, -3, -3}, {-13.5f, 0, 0},  {-14.5f, 2, -2}, {-15.5f, 2, -2},
        {-16.5f, 4, -4},  {-20.0f, 7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(People::StandingOrderInLayer(c.y, -13.0f), c.standing);
        EXPECT_EQ(People::WalkingOrderInLayer(c.y, -13.0f), c.walking);
    }
}
