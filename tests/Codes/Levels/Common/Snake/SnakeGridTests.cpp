/*
 * Checks a snake board's cell layout and apple placement, and a cubic curve's points, against
 * values worked out by hand. The board tests build a grid object with an apple as its child, set
 * the size, call InitGrid and then draw apples with GenApple; one test leaves InitGrid out on
 * purpose. Positions are compared in the grid's local space, so where the board stands in the
 * world plays no part.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Codes/Levels/Common/Geometry/BezierCurve.h"
#include "Codes/Levels/Common/Snake/SnakeGrid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using engine::Vector3;

namespace {

struct Board {
    SnakeGrid* grid = nullptr;
    engine::GameObject* apple = nullptr;
};

// The board stands away from the origin, at (100, 50, 0), so a mix-up of world and local positions
// shows in the comparisons. InitGrid is left to the caller.
Board MakeBoard(int columns, int rows, float unit) {
    auto& go = engine::GameObject::Create("SnakeGrid");
    go.transform().SetPosition({100, 50, 0});
    Board b;
    b.grid = &go.AddComponent<SnakeGrid>();
    b.grid->gridPrefab = std::make_shared<engine::Prefab>("GridCell", [](engine::GameObject&) {});
    b.apple = &engine::GameObject::Create("Apple", &go.transform());
    b.grid->apple = b.apple;
    b.grid->gridX = columns;
    b.grid->gridY = rows;
    b.grid->gridUnit = unit;
    return b;
}

std::vector<Vector3> CellObjects(const SnakeGrid& grid) {
    std::vector<Vector3> out;
    for (int i = 0; i < grid.transform().childCount(); ++i) {
        const engine::Transform* child = grid.transform().GetChild(i);
        // The apple is a child of the grid too; the name picks out the cell clones alone.
        if (child->gameObject().name() == "GridCell(Clone)") out.push_back(child->localPosition());
    }
    return out;
}

}  // namespace

TEST(SnakeGrid, CellsAreCentredOnTheGrid) {
    engine::HeadlessEngine e;
    struct Case {
        int columns, rows;
        float unit;
        std::vector<Vector3> cells;  // column by column, rows within
    };
    // A cell's centre is (index - (count - 1) / 2) * unit: three columns of unit 1 give -1, 0 and
    // 1, two columns of unit 3 give -1.5 and 1.5. With no columns there are no cells, whatever the
    // rows.
    const Case cases[] = {
        {3, 2, 1, {{-1, -0.5f, 0}, {-1, 0.5f, 0}, {0, -0.5f, 0}, {0, 0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}}},
        {1, 1, 2, {{0, 0, 0}}},
        {2, 1, 3, {{-1.5f, 0, 0}, {1.5f, 0, 0}}},
        {0, 4, 1, {}},
    };
    for (const Case& c : cases) {
        Board b = MakeBoard(c.columns, c.rows, c.unit);
        b.grid->InitGrid();
        EXPECT_EQ(CellObjects(*b.grid), c.cells) << c.columns << "x" << c.rows;
        std::vector<Vector3> matrix;
        for (auto& column : b.grid->gridMatrix) matrix.insert(matrix.end(), column.begin(), column.end());
        EXPECT_EQ(matrix, c.cells) << c.columns << "x" << c.rows;
    }
}

TEST(SnakeGrid, TheAppleLandsOnARandomCell) {
    engine::HeadlessEngine e;
    Board b = MakeBoard(3, 2, 1);
    b.grid->InitGrid();
    engine::Random::InitState(7);
    std::vector<int> seen(6, 0);
    for (int n = 0; n < 200; ++n) {
        b.grid->GenApple();
        const int x = b.grid->appleX, y = b.grid->appleY;
        // ASSERT, because x and y index two vectors below; a value out of range must end the test
        // first.
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 3);
        ASSERT_GE(y, 0);
        ASSERT_LT(y, 2);
        // Two rows to a column: cell (2, 1) counts in slot 5, the last of the six.
        ++seen[static_cast<size_t>(x * 2 + y)];
        EXPECT_EQ(b.apple->transform().localPosition(), b.grid->gridMatrix[static_cast<size_t>(x)][static_cast<size_t>(y)]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j) EXPECT_EQ(b.grid->isAppleHere(i, j), i == x && j == y);
    }
    for (int count : seen) EXPECT_GT(count, 0) << "every cell can get the apple";

    Board one = MakeBoard(1, 1, 1);
    one.grid->InitGrid();
    one.grid->GenApple();
    EXPECT_TRUE(one.grid->isAppleHere(0, 0));
    EXPECT_EQ(one.apple->transform().localPosition(), Vector3::zero());
}

TEST(SnakeGrid, GenAppleBeforeInitGridLeavesTheAppleAndSaysSo) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    Board b = MakeBoard(3, 2, 1);
    // (4, 4) is no cell of this board, whose centres end at x 1, so a move onto a cell would show.
    b.apple->transform().SetLocalPosition({4, 4, 0});
    b.grid->GenApple();
    EXPECT_EQ(b.apple->transform().localPosition(), Vector3(4, 4, 0));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GenApple before InitGrid"));
}

TEST(BezierCurve, PointsAlongTheCurveAndItsEnds) {
    auto points = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    BezierCurve curve(points);
    struct Case {
        float t;
        Vector3 want;
    };
    // At t 0.5 the weights are 1/8, 3/8, 3/8, 1/8: x = (3 * 4 + 4) / 8 = 2 and y = (12 + 12) / 8 =
    // 3. A t below 0 or above 1 gives the nearer end.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{1, {4, 0, 0}}, Case{0.5f, {2, 3, 0}}, Case{0.25f, {0.625f, 2.25f, 0}},
                          Case{-1, {0, 0, 0}}, Case{7, {4, 0, 0}}})
        EXPECT_EQ(curve.GetPoint(c.t), c.want) << c.t;
    EXPECT_EQ(curve.StartPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(curve.EndPosition(), Vector3(4, 0, 0));
    (*points)[3] = {8, 0, 0};  // shared, not copied
    EXPECT_EQ(curve.EndPosition(), Vector3(8, 0, 0));
    BezierCurve empty;
    EXPECT_EQ(empty.Points->size(), 4u);
    EXPECT_EQ(empty.GetPoint(0.3f), Vector3::zero());
    // Two points are too few for a cubic, and the call throws instead of reading past the end.
    BezierCurve shortCurve(std::make_shared<std::vector<Vector3>>(2));
    EXPECT_THROW(shortCurve.GetPoint(0.5f), std::out_of_range);
}
