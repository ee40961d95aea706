/*
 * Drives a snake's head over a 10 by 10 board and checks turning, wrapping at the edges, growth
 * and collision. Moves come about in two ways: frames run through step(), where the head's own
 * timer moves it, or direct calls of MoveToNextStep, which need no time to pass. Key presses take
 * effect only when a frame runs, so a test queues a key, steps once and then looks at the
 * direction or the cell. The grid's gridMatrix is the common measure for the places of head, body
 * and apple.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/Common/Snake/SnakeGrid.h"
#include "Codes/Levels/Common/Snake/SnakeHeadControl.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using engine::Vector3;
using Cell = std::pair<int, int>;

namespace {

// 0.125 is exact in binary, so four frames add up to 0.5 without a rounding error that could delay
// a move by a frame.
constexpr double kFrame = 0.125;  // a step every 4 frames at the default 0.5 s

struct Snake : ::testing::Test {
    engine::HeadlessEngine e;
    SnakeGrid* grid = nullptr;
    SnakeHeadControl* head = nullptr;

    // Runs no frame itself: the tests call step() once before they read a cell or gridMatrix.
    void SetUp() override {
        engine::Random::InitState(3);
        auto& board = engine::GameObject::Create("Board");
        grid = &board.AddComponent<SnakeGrid>();
        grid->gridX = 10;
        grid->gridY = 10;
        grid->gridPrefab = std::make_shared<engine::Prefab>("Cell", [](engine::GameObject&) {});
        auto& apple = engine::GameObject::Create("Apple", &board.transform());
        grid->apple = &apple;
        auto& h = engine::GameObject::Create("Head", &board.transform());
        head = &h.AddComponent<SnakeHeadControl>();
        head->grid = grid;
        head->snakeBody = std::make_shared<engine::Prefab>("Body", [](engine::GameObject&) {});
    }
    void step(int n = 1) { e.step(n, kFrame); }
    Cell cell() const { return {head->cellX(), head->cellY()}; }
    // Keeps the apple off the way of the test.
    void AppleAt(int x, int y) {
        // Only the coordinates change; the apple's object stays where it was.
        grid->appleX = x;
        grid->appleY = y;
    }
    // Appends a segment at the tail end of the body. It hangs under the grid, so `at` can be taken
    // straight from gridMatrix.
    engine::GameObject& Segment(Vector3 at) {
        auto& s = engine::GameObject::Create("Seg", &grid->transform());
        s.transform().SetLocalPosition(at);
        head->snakeBodyList.emplace_back(&s);
        return s;
    }
};

}  // namespace

TEST_F(Snake, AScriptedRunTurnsByTheArrowKeysAgainstTheLastStepsDirection) {
    auto script = engine::InputScript::Parse(
        "6 key leftArrow down\n"     // turn left
        "7 key leftArrow up\n"
        "10 key rightArrow down\n"   // straight back: skipped
        "11 key rightArrow up\n"
        "13 key downArrow down\n"    // accepted ...
        "14 key downArrow up\n"
        "15 key rightArrow down\n"   // ... and this is still tested against left: skipped
        "16 key rightArrow up\n"
        "17 key upArrow down\n"      // Up and Right in one frame while going down: Up is
        "17 key rightArrow down\n"   // straight back, Right is taken
        "18 key upArrow up\n"
        "18 key rightArrow up\n");
    auto player = engine::PlayScript(engine::InputSystem::Current(), std::move(script));
    step();
    AppleAt(0, 0);
    EXPECT_EQ(cell(), Cell(5, 5)) << "the middle cell";
    EXPECT_EQ(head->transform().localPosition(), grid->gridMatrix[5][5]);
    std::vector<Cell> trace;
    for (int i = 0; i < 5; ++i) {
        step(4);
        trace.push_back(cell());
    }
    // One entry per four frames: up to (5, 6), left twice to (3, 6), down to (3, 5), right to (4,
    // 5). A reversal that got through would break the run at the third entry.
    EXPECT_EQ(trace, (std::vector<Cell>{{5, 6}, {4, 6}, {3, 6}, {3, 5}, {4, 5}}));
    EXPECT_EQ(head->transform().localPosition(), grid->gridMatrix[4][5]);
}

TEST_F(Snake, StepsWrapAroundTheEdges) {
    step();
    // The walk below passes through (0, 0), where other tests put the apple; (9, 9) stays off its
    // path.
    AppleAt(9, 9);
    // The head's own cells are private; walk it there through steps from the middle.
    head->MoveToNextStep();  // (5, 6)
    for (int i = 0; i < 3; ++i) head->MoveToNextStep();
    EXPECT_EQ(cell(), Cell(5, 9));
    head->MoveToNextStep();
    EXPECT_EQ(cell(), Cell(5, 0)) << "up from the top row leads to row 0";

    engine::InputSystem::Current().QueueKey(engine::Key::LeftArrow, true);
    // The frame lets the head read the key. With the first one it makes 0.25 s, short of the 0.5 s
    // at which the timer would add a move of its own.
    step();
    engine::InputSystem::Current().QueueKey(engine::Key::LeftArrow, false);
    for (int i = 0; i < 5; ++i) head->MoveToNextStep();
    EXPECT_EQ(cell(), Cell(0, 0));
    head->MoveToNextStep();
    EXPECT_EQ(cell(), Cell(9, 0)) << "left from column 0 leads to the last column";
}

TEST_F(Snake, MovingUpPressingDownAloneDoesNothingAndDownWithLeftTurnsLeft) {
    step();
    AppleAt(0, 0);
    auto& input = engine::InputSystem::Current();
    input.QueueKey(engine::Key::DownArrow, true);
    step();
    input.QueueKey(engine::Key::DownArrow, false);
    EXPECT_EQ(head->nextDirection(), Vector3(0, 1, 0));
    // This frame takes in the release of Down; without it the next Down would be a key still held,
    // not a new press.
    step();
    input.QueueKey(engine::Key::DownArrow, true);
    input.QueueKey(engine::Key::LeftArrow, true);
    step();
    EXPECT_EQ(head->nextDirection(), Vector3(-1, 0, 0));
    step();  // a held key is not pressed again
    EXPECT_EQ(head->nextDirection(), Vector3(-1, 0, 0));
}

TEST_F(Snake, TheAppleGrowsASegmentWhereTheHeadWasAndANewAppleIsPlaced) {
    step();
    AppleAt(5, 6);
    // The head goes from (5, 5) to the apple in (5, 6), and the new segment fills the cell it
    // left.
    head->MoveToNextStep();
    ASSERT_EQ(head->snakeBodyList.size(), 1u);
    EXPECT_EQ(head->snakeBodyList[0]->transform().localPosition(), grid->gridMatrix[5][5]);
    EXPECT_EQ(&head->snakeBodyList[0]->transform().parent()->gameObject(), &grid->gameObject());
    // AppleAt moved the coordinates alone, so object and coordinates agree again through a fresh
    // placement.
    EXPECT_EQ(grid->apple->transform().localPosition(), grid->gridMatrix[grid->appleX][grid->appleY]);

    AppleAt(5, 7);
    // The head reaches (5, 7), the first segment follows to (5, 6), and the new one takes (5, 5),
    // which that segment has just left.
    head->MoveToNextStep();
    ASSERT_EQ(head->snakeBodyList.size(), 2u);
    EXPECT_EQ(head->snakeBodyList[0]->transform().localPosition(), grid->gridMatrix[5][6]);
    EXPECT_EQ(head->snakeBodyList[1]->transform().localPosition(), grid->gridMatrix[5][5]) << "at the old tail";
}

TEST_F(Snake, AStepOntoTheBodyLogsDeadOncePerSegmentThereAndGoesOn) {
    step();
    AppleAt(0, 0);
    // Two segments ahead of the head in (5, 6), a third behind: after the body moves, the
    // first takes (5, 5) and the other two (5, 6), where the head arrives.
    Segment(grid->gridMatrix[5][6]);
    Segment(grid->gridMatrix[5][6]);
    Segment(grid->gridMatrix[5][4]);
    engine::LogCapture log;
    head->MoveToNextStep();
    int dead = 0;
    for (const auto& line : log.Texts()) dead += line == "dead" ? 1 : 0;
    EXPECT_EQ(dead, 2);
    // The collision neither stops the head nor turns it: one more move up takes it from (5, 6) to
    // (5, 7).
    head->MoveToNextStep();
    EXPECT_EQ(cell(), Cell(5, 7)) << "the game goes on";
}
