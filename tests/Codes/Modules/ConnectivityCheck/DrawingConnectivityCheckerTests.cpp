#include <gtest/gtest.h>

#include "Codes/Modules/ConnectivityCheck/DrawingConnectivityChecker.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Modules::ConnectivityCheck::DrawingConnectivityChecker;
using Cell = DrawingConnectivityChecker::Cell;
using engine::Vector2;

namespace {

// Anchors at (-5, 0) and (5, 0): the grid origin is (0, 0); cells of 1; anchor areas 2 wide
// (radius 1 cell).
struct Board {
    engine::HeadlessEngine e;
    DrawingConnectivityChecker* checker = nullptr;

    explicit Board(float cellLength = 1.0f) {
        auto& start = engine::GameObject::Create("Start");
        start.transform().SetPosition({-5, 0, 0});
        auto& end = engine::GameObject::Create("End");
        end.transform().SetPosition({5, 0, 0});
        checker = &engine::GameObject::Create("Checker").AddComponent<DrawingConnectivityChecker>();
        checker->startingPoint = &start.transform();
        checker->endPoint = &end.transform();
        checker->startingAndEndAreaLength = 2;
        checker->cellLength = cellLength;
        e.step(1);
    }
};

}  // namespace

// A stroke from the start area to the end area connects them, and only once it gets there.
TEST(DrawingConnectivityChecker, StrokeFromStartToEnd) {
    Board b;
    EXPECT_EQ(b.checker->areaRadius(), 1);
    EXPECT_EQ(b.checker->startCell(), (Cell{-5, 0}));
    EXPECT_FALSE(b.checker->IsConnected());
    b.checker->StartDrawingAt({-5, 0.5f});
    b.checker->DrawWaypointAt({0, 0.5f});
    EXPECT_FALSE(b.checker->IsConnected());
    b.checker->DrawWaypointAt({3, 0.5f});
    EXPECT_TRUE(b.checker->IsConnected()) << "the pen's 3-cell width reaches the end area's edge at x = 4";
    b.checker->StartDrawingAt({0, 8});
    EXPECT_TRUE(b.checker->IsConnected()) << "stays true";
}

// Strokes in free space get new set ids; touching an earlier stroke diagonally merges the sets
// into the smaller id; starting on a drawn cell continues that cell's set.
TEST(DrawingConnectivityChecker, DiagonalTouchMergesSets) {
    Board b;
    b.checker->StartDrawingAt({0.5f, 3.5f});  // cell (0, 3), marks x -1..1, y 2..4
    EXPECT_EQ(b.checker->CellSetId({0, 3}), 2);
    b.checker->StartDrawingAt({3.5f, 6.5f});  // cell (3, 6), marks x 2..4, y 5..7: (2, 5) meets (1, 4) diagonally
    EXPECT_EQ(b.checker->CellSetId({4, 7}), 2);
    EXPECT_EQ(b.checker->nextSetId(), 4);
    b.checker->StartDrawingAt({-6.5f, 6.5f});  // far away: a set of its own
    EXPECT_EQ(b.checker->CellSetId({-7, 6}), 4);

    // Starting on a drawn cell marks nothing and continues its set; the waypoint marks onwards.
    b.checker->StartDrawingAt({4.5f, 7.5f});
    EXPECT_FALSE(b.checker->HasCell({5, 8}));
    b.checker->DrawWaypointAt({4.5f, 9.5f});
    EXPECT_EQ(b.checker->CellSetId({5, 10}), 2);
}

// Cells are rounded down (a column either side of the origin is one cell wide); waypoint steps
// are whole cell lengths; a non-positive cell length is refused.
TEST(DrawingConnectivityChecker, CellsStepsAndBadCellLength) {
    Board b;
    struct Case {
        Vector2 p;
        Cell c;
    };
    const Case cases[] = {{{0.5f, 0}, {0, 0}}, {{-0.5f, 0}, {-1, 0}}, {{1, 0}, {1, 0}}, {{-1, -1}, {-1, -1}},
                          {{-1.01f, 2.99f}, {-2, 2}}};
    for (const Case& k : cases) EXPECT_EQ(b.checker->GetCellOf(k.p), k.c) << k.p.x << "," << k.p.y;

    b.checker->StartDrawingAt({0.5f, 10.5f});
    b.checker->DrawWaypointAt({0.5f, 10.5f});
    EXPECT_EQ(b.checker->lastDrawPosition(), Vector2(0.5f, 10.5f)) << "no step";
    b.checker->DrawWaypointAt({3.0f, 10.5f});  // 2.5 cells: three steps
    EXPECT_NEAR(b.checker->lastDrawPosition().x, 3.5f, 1e-5f);

    engine::LogCapture log;
    Board zero(0.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cellLength must be above 0"));
    zero.checker->StartDrawingAt({0, 0});
    zero.checker->DrawWaypointAt({100, 0});  // would never end with a step of 0
    EXPECT_FALSE(zero.checker->IsConnected());
    EXPECT_FALSE(zero.checker->HasCell({0, 0}));
}

// A cell inside both anchor areas joins the start set only.
TEST(DrawingConnectivityChecker, OverlappingAreasFavourTheStart) {
    engine::HeadlessEngine e;
    auto& start = engine::GameObject::Create("Start");
    start.transform().SetPosition({-1, 0, 0});
    auto& end = engine::GameObject::Create("End");
    end.transform().SetPosition({1, 0, 0});
    auto& checker = engine::GameObject::Create("Checker").AddComponent<DrawingConnectivityChecker>();
    checker.startingPoint = &start.transform();
    checker.endPoint = &end.transform();
    checker.startingAndEndAreaLength = 4;
    checker.cellLength = 1;
    e.step(1);
    // Origin (0, 0): start cell (-1, 0), end cell (1, 0), radius 2: start area x -3..1, end -1..3.
    checker.StartDrawingAt({0.5f, 0.5f});  // cell (0, 0): in both areas
    EXPECT_EQ(checker.CellSetId({0, 0}), 0);
    EXPECT_FALSE(checker.IsConnected()) << "every cell marked lies in the start area (x up to 1)";
    checker.DrawWaypointAt({1.5f, 0.5f});  // marks x = 2, in the end area only
    EXPECT_TRUE(checker.IsConnected());
}
