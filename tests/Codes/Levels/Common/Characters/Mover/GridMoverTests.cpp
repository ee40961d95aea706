/*
 * Checks a mover that carries an object from point to point over a grid of transforms, one tweened
 * step at a time. The fixture lays out the points, activates the mover and gives it directions,
 * then runs fixed frames until the tween ends. A recording subclass notes the order of the hooks,
 * and the tests compare that record with the grid indices and the position. Indices change when a
 * step starts and the position follows, so a test must settle before it reads where the object
 * came to rest. The cases cover the input buffer, skipped and blocked points, leaving the grid,
 * uneven rows and indices out of range.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Levels::Common::Characters::Mover::GridMoverController;
using Dir = GridMoverController::EGridDirection;
using State = GridMoverController::EGridState;
using Type = GridMoverController::EGridPointType;
using engine::Vector2;
using engine::Vector3;

namespace {

// At 0.05 s a frame, the default step of 1 s takes 20 frames and its halfway point falls at frame
// 10.
constexpr double kFrame = 0.05;

// Records its hooks; may cancel the next over-the-edge step.
class RecordingGridMover : public GridMoverController {
public:
    // Hook names in call order, so a test can compare a whole sequence. Tests clear it to look at
    // one step alone.
    std::vector<std::string> hooks;
    bool cancelAtEdge = false;

protected:
    void OnMoveStarted(EGridDirection d) override { hooks.push_back("started " + engine::ToText(d)); }
    void OnMoveHalfway() override { hooks.push_back("halfway"); }
    void OnMoveCompleted() override { hooks.push_back("completed"); }
    void OnInvalidMoveStarted() override { hooks.push_back("bump"); }
    void OnInvalidMoveCompleted() override { hooks.push_back("bumped"); }
    void InitGridMover() override { hooks.push_back("init"); }
    // The base decides first, and the move is cancelled only when it refuses the step. With
    // cancelAtEdge off, a refused step bumps as usual.
    bool ValidateStep(EGridDirection d) override {
        const bool valid = GridMoverController::ValidateStep(d);
        if (!valid && cancelAtEdge) cancelMove = true;
        return valid;
    }
};

// One engine serves a whole test, so tests that build several movers destroy each one before the
// next.
struct Grid : ::testing::Test {
    engine::HeadlessEngine e;
    RecordingGridMover* mover = nullptr;
    std::vector<std::vector<engine::Transform*>> points;  // [row][column], at (column, row)

    // Rows bottom to top; each a list of point types.
    void Build(const std::vector<std::vector<Type>>& layout, const std::function<void(RecordingGridMover&)>& configure = {}) {
        auto& go = engine::GameObject::Create("Climber");
        // The object stays inactive while rows and settings are filled in, so the mover wakes with
        // a complete grid. Activating it earlier would let it place itself before its points
        // exist.
        go.SetActive(false);
        mover = &go.AddComponent<RecordingGridMover>();
        for (size_t r = 0; r < layout.size(); ++r) {
            GridMoverController::GridRow row;
            points.emplace_back();
            for (size_t c = 0; c < layout[r].size(); ++c) {
                auto& p = engine::GameObject::Create("P" + std::to_string(r) + std::to_string(c));
                // The position repeats the indices: row 1, column 2 lies at (2, 1), so an expected
                // position can be read straight from the coordinate.
                p.transform().SetPosition(Vector3(static_cast<float>(c), static_cast<float>(r), 0));
                row.columns.push_back({&p.transform(), layout[r][c]});
                points.back().push_back(&p.transform());
            }
            mover->rows.push_back(std::move(row));
        }
        // An empty function tests false, so a layout without special settings needs no callback.
        if (configure) configure(*mover);
        go.SetActive(true);
        // One frame lets the mover start and stand on its initial point before the test goes on.
        e.step(1, kFrame);
    }
    // A point that belongs to no row, used as the place the object goes to when it leaves the
    // grid.
    engine::Transform& Outside(const char* name, Vector3 at) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        return go.transform();
    }
    // Frames until the running step (and any queued one) has ended.
    void Settle() { ASSERT_TRUE(e.stepUntil([&] { return !mover->IsInTween(); }, 400)); }
    void Step(Vector2 input) {
        mover->TryMove(input);
        Settle();
    }
    Vector3 Position() const { return mover->transform().position(); }
    // The pair is (column, row), the reverse of SetGridPosition, which takes the row first.
    std::pair<int, int> Coord() const { return mover->GetCurrentCoord(); }
};

// Compares x and y only, with a tolerance for the rounding of the tween.
void ExpectAt(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

}  // namespace

TEST(GridDirection, OnlyExactAxesCount) {
    struct Case {
        Vector2 input;
        Dir dir;
    };
    // Size does not matter as long as the other axis is zero: (0, 5) is Up just like (0, 1), while
    // (0.9, 0.1) leans right but gives None. An input as small as 0.000001 counts as zero.
    for (const Case& c : {Case{{0, 1}, Dir::Up}, Case{{0, 5}, Dir::Up}, Case{{0, -0.3f}, Dir::Down},
                          Case{{-2, 0}, Dir::Left}, Case{{1, 0}, Dir::Right}, Case{{0.9f, 0.1f}, Dir::None},
                          Case{{1, 1}, Dir::None}, Case{{0, 0}, Dir::None}, Case{{0.000001f, 0}, Dir::None}}) {
        EXPECT_EQ(GridMoverController::GetDirection(c.input), c.dir) << c.input.x << ", " << c.input.y;
    }
}

TEST_F(Grid, StartPlacesAndAStepTweensToTheNeighbour) {
    Build({{Type::Default, Type::Default}, {Type::Default, Type::Default}},
          [](RecordingGridMover& m) { m.initialColumnIndex = 1; });
    ExpectAt(Position(), {1, 0, 0});
    EXPECT_EQ(mover->hooks, (std::vector<std::string>{"init"}));
    mover->TryMove({0.9f, 0.1f});
    EXPECT_FALSE(mover->IsInTween()) << "no direction, no step";
    mover->TryMove({0, 1});
    EXPECT_TRUE(mover->IsInTween());
    // The indices already name the target while the object is still on its way.
    EXPECT_EQ(Coord(), std::make_pair(1, 1)) << "(column, row), row 0 at the bottom";
    e.step(10, kFrame);  // the first half: 0.5 s
    ExpectAt(Position(), {1, 0.5f, 0});
    Settle();
    ExpectAt(Position(), {1, 1, 0});
    EXPECT_EQ(mover->hooks, (std::vector<std::string>{"init", "started Up", "halfway", "completed"}));
}

// With the defaults the last half of a step queues a direction (the last one wins) that plays
// right after the step; earlier ones are dropped.
TEST_F(Grid, BufferWindow) {
    struct Case {
        int framesIn;  // when the second direction is given
        std::pair<int, int> endsAt;
    };
    // The step runs 1 s and its window opens at 0.5 s. At 6 frames (0.3 s) both directions are
    // dropped and the object stays at (1, 0). At 12 and 18 frames (0.6 s and 0.9 s) Left is queued
    // and then replaced by Up, which ends at (1, 1); had Left won, it would end at (0, 0).
    for (const Case& c : {Case{6, {1, 0}}, Case{12, {1, 1}}, Case{18, {1, 1}}}) {
        SCOPED_TRACE(c.framesIn * kFrame);
        // Build appends to the list, so without this the lookup below would still find the points
        // of the first pass.
        points.clear();
        Build({{Type::Default, Type::Default}, {Type::Default, Type::Default}});
        mover->TryMove({1, 0});
        e.step(c.framesIn, kFrame);
        mover->TryMove({-1, 0});
        mover->TryMove({0, 1});
        Settle();
        EXPECT_EQ(Coord(), c.endsAt);
        ExpectAt(Position(), points[c.endsAt.second][c.endsAt.first]->position());
        engine::Destroy(mover->gameObject());
    }
}

TEST_F(Grid, SkipPointsAreCrossedAndBlockPointsBump) {
    // The bottom row comes first. From column 0, one step right passes the Skip point and lands on
    // column 2, where the Block point at column 3 is next.
    Build({{Type::Default, Type::Skip, Type::Default, Type::Block},
           {Type::Default, Type::Skip, Type::Block}});
    Step({1, 0});
    EXPECT_EQ(Coord(), std::make_pair(2, 0)) << "the Skip point crossed in one step";
    ExpectAt(Position(), {2, 0, 0});
    mover->hooks.clear();
    Step({1, 0});
    EXPECT_EQ(Coord(), std::make_pair(2, 0)) << "the Block point bumps";
    ExpectAt(Position(), {2, 0, 0});
    // A bump has its own pair of hooks; the started, halfway and completed hooks of a real step do
    // not run.
    EXPECT_EQ(mover->hooks, (std::vector<std::string>{"bump", "bumped"}));

    mover->SetGridPosition(1, 0);
    Step({1, 0});
    EXPECT_EQ(Coord(), std::make_pair(0, 1)) << "a Skip point in front of a Block point bumps too";
    ExpectAt(Position(), {0, 1, 0});
}

TEST_F(Grid, TheEdgeBumpsUnlessTheObjectMayLeave) {
    struct Case {
        bool canLeave;
        bool hasNorth;
        State state;
    };
    // Leaving takes both the permission and a target transform. With either one missing the step
    // bumps and the object returns to (0, 1).
    for (const Case& c : {Case{false, true, State::InGrid}, Case{true, false, State::InGrid},
                          Case{true, true, State::NorthOfGrid}}) {
        SCOPED_TRACE(std::to_string(c.canLeave) + std::to_string(c.hasNorth));
        points.clear();
        // Created before Build, because the callback hands it to the mover while the object is
        // still inactive.
        engine::Transform* north = c.hasNorth ? &Outside("North", {0, 5, 0}) : nullptr;
        Build({{Type::Default}, {Type::Default}}, [&](RecordingGridMover& m) {
            m.canLeaveGrid = c.canLeave;
            m.northOfGridPos = north;
            m.initialRowIndex = 1;
        });
        Step({0, 1});
        EXPECT_EQ(mover->gridState, c.state);
        EXPECT_EQ(Coord(), std::make_pair(0, 1)) << "the indices stay on the top row";
        ExpectAt(Position(), c.state == State::InGrid ? Vector3(0, 1, 0) : Vector3(0, 5, 0));
        engine::Destroy(mover->gameObject());
        if (north) engine::Destroy(north->gameObject());
        e.step(1, kFrame);
    }
}

TEST_F(Grid, OutsideOnlyTheWayBackInMoves) {
    Build({{Type::Default, Type::Default}, {Type::Default, Type::Default}}, [&](RecordingGridMover& m) {
        m.canLeaveGrid = true;
        // The outside point lies midway between the two columns, so coming back to column 1 shows
        // that the kept indices decide, not the position.
        m.northOfGridPos = &Outside("North", {0.5f, 5, 0});
        m.initialRowIndex = 1;
        m.initialColumnIndex = 1;
    });
    Step({0, 1});
    ASSERT_EQ(mover->gridState, State::NorthOfGrid);
    // North of the grid only Down leads back. Left, Right and Up each bump, and the object returns
    // to the outside point.
    for (Vector2 input : {Vector2(-1, 0), Vector2(1, 0), Vector2(0, 1)}) {
        mover->hooks.clear();
        Step(input);
        EXPECT_EQ(mover->gridState, State::NorthOfGrid);
        EXPECT_EQ(mover->hooks, (std::vector<std::string>{"bump", "bumped"}));
        ExpectAt(Position(), {0.5f, 5, 0});
    }
    mover->hooks.clear();
    Step({0, -1});
    EXPECT_EQ(mover->gridState, State::InGrid);
    EXPECT_EQ(Coord(), std::make_pair(1, 1)) << "back to the edge point it left from";
    ExpectAt(Position(), {1, 1, 0});
    EXPECT_EQ(mover->hooks.front(), "started Up") << "entering reports the direction that left the grid";
}

TEST_F(Grid, ShorterRowsAndTheLogicalColumn) {
    // Starting at column 3, the step up meets a row of two and lands on its last point, column 1.
    // With the row position preserved, the coordinate still says 3 and the next step up reaches
    // column 3 again; without it, column 1 is stored and the object stays in that column.
    for (bool preserve : {false, true}) {
        SCOPED_TRACE(preserve);
        points.clear();
        Build({{Type::Default, Type::Default, Type::Default, Type::Default},
               {Type::Default, Type::Default},
               {Type::Default, Type::Default, Type::Default, Type::Default}},
              [&](RecordingGridMover& m) {
                  m.preserveRowPosition = preserve;
                  m.initialColumnIndex = 3;
              });
        Step({0, 1});
        ExpectAt(Position(), {1, 1, 0});
        EXPECT_EQ(Coord(), std::make_pair(preserve ? 3 : 1, 1));
        Step({0, 1});
        ExpectAt(Position(), {preserve ? 3.0f : 1.0f, 2, 0});
        engine::Destroy(mover->gameObject());
        e.step(1, kFrame);
    }
}

TEST_F(Grid, SetGridPositionAndTheCoordinatePair) {
    // Three rows of six make the argument order visible: row 2, column 5 exists, but row 5 does
    // not.
    std::vector<Type> row(6, Type::Default);
    Build({row, row, row});
    mover->SetGridPosition(2, 5);
    EXPECT_EQ(Coord(), std::make_pair(5, 2));
    ExpectAt(Position(), {5, 2, 0});

    // During a step: placed at once, but the running tween goes on to its own target.
    mover->SetGridPosition(0, 0);
    mover->TryMove({1, 0});
    // Four frames are 0.2 s, well inside the 1 s step.
    e.step(4, kFrame);
    mover->SetGridPosition(2, 2);
    ExpectAt(Position(), {2, 2, 0});
    Settle();
    ExpectAt(Position(), {1, 0, 0});
    // The indices keep the value that was set, although the tween has carried the object to (1,
    // 0).
    EXPECT_EQ(Coord(), std::make_pair(2, 2));
}

// Indices outside the grid are refused instead of reading past the rows.
TEST_F(Grid, PointsOutsideTheGridAreRefused) {
    // Capturing starts before Build, since the bad start row is reported while the mover starts.
    engine::LogCapture log;
    Build({{Type::Default, Type::Default}, {}}, [](RecordingGridMover& m) { m.initialRowIndex = 4; });
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Climber : the grid has no point at (row 4, column 0)"));
    // A valid call first, so the refused ones below have a known place to leave unchanged.
    mover->SetGridPosition(0, 1);
    log.Clear();
    // Three ways to miss: a column past the end of a row of two, a negative row, and a row that
    // exists but has no columns.
    mover->SetGridPosition(0, 2);
    mover->SetGridPosition(-1, 0);
    mover->SetGridPosition(1, 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SetGridPosition (row 0, column 2) is not a point of the grid"));
    EXPECT_EQ(Coord(), std::make_pair(1, 0));
    ExpectAt(Position(), {1, 0, 0});

    // Up onto the empty row: reported, and the step bumps back.
    log.Clear();
    Step({0, 1});
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_EQ(Coord(), std::make_pair(1, 0));
    ExpectAt(Position(), {1, 0, 0});
    // An index that slipped through and threw would show up here as a logged exception.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

// A step that ends at once (a cancelled edge step) leaves no timer behind that would open the
// buffer window of the next step early.
TEST_F(Grid, EachStepOpensItsOwnBufferWindow) {
    Build({{Type::Default, Type::Default}}, [](RecordingGridMover& m) { m.cancelAtEdge = true; });
    // The object stands at column 0, so Left fails validation and the subclass sets cancelMove.
    mover->TryMove({-1, 0});  // over the edge: cancelled, the step ends at once
    EXPECT_FALSE(mover->IsInTween());
    e.step(2, kFrame);
    mover->TryMove({1, 0});  // a real step, 1 s long; its window opens 0.5 s in
    // Ten frames, 0.5 s, have passed since the cancelled step but only eight since the real one. A
    // leftover timer would have opened the window by now.
    e.step(8, kFrame);       // 0.4 s in: the cancelled step's timer would have fired by now
    EXPECT_FALSE(mover->canBuffer);
    // If the window were open, this Left would be queued and the object would end at (0, 0)
    // instead of (1, 0).
    mover->TryMove({-1, 0});
    Settle();
    EXPECT_EQ(Coord(), std::make_pair(1, 0)) << "the early direction was dropped";
}
