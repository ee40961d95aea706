// The desk puzzle of the real "L004" played by keys, as a player plays it: the pupil's hand goes
// down into the desk, the desk hand is steered by W A S D onto a block, takes it with Space,
// carries it along its row and lets it go. Nothing is placed by the test: the hands move only
// by their input, so the bodies, the carried block's collider and the input switches all take
// part as in the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L004/Desk/MovableObjectsManager.h"
#include "Codes/Levels/L004/Desk/TetrisHandController.h"
#include "Codes/Levels/L004/Desk/TetrisObjectInteractable.h"
#include "Codes/Levels/L004/L004LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "support/FreshContainer.h"

namespace {

using namespace Codes::Levels::L004;
using Container::Model::EGameView;
using Container::WaitInClassContainer;
using Desk::MovableObjectsManager;
using Desk::TetrisHandController;
using Desk::TetrisObjectInteractable;

class L004DeskByKeys : public Tests::Levels::LevelScenarioFixture {
protected:
    static void Play(const std::string& script) {
        engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "desk keys test"));
    }
    void Hold(const std::string& key) {
        Play("0 key " + key + " down");
        e.step(1);
    }
    void Let(const std::string& key) {
        Play("0 key " + key + " up");
        e.step(1);
    }
    void Tap(const std::string& key = "space") {
        Play("0 key " + key + " down\n2 key " + key + " up");
        e.step(3);
    }
    // Holds the key until the predicate holds (at most `seconds`), then lets it go.
    bool HoldUntil(const std::string& key, const std::function<bool()>& predicate, double seconds) {
        Hold(key);
        const bool held = StepUntil(predicate, seconds);
        Let(key);
        return held;
    }
    bool InputLive() const {
        const auto* input = hand->inputController.get();
        return input && input->PlayerInputActions() && input->PlayerInputActions()->enabled();
    }
    TetrisObjectInteractable* Block(const std::string& name) const {
        for (auto* b : engine::FindObjectsOfType<TetrisObjectInteractable>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    engine::Vector3 HandAt() const { return hand->transform().position(); }

    // The level up to the live desk hand: the pupil's hand held down (S) into the desk, then the
    // desk hand's 2 s wait.
    void EnterDesk() {
        testsupport::ForgetContainer<WaitInClassContainer>();
        LoadLevel("L004");
        auto* flow = &Find<L004LevelFlow>();
        hand = &Find<TetrisHandController>();
        grid = hand->movableObjectsManager.get();
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
        StepSeconds(1.2);  // the pupil's hand comes down to the desk, its input on
        auto* model = WaitInClassContainer::Container()->GetModel<Container::Model::WaitInClassModel>();
        ASSERT_TRUE(HoldUntil("s", [&] { return model->GameView.Value() == EGameView::Down; }, 10)) << "the desk was not entered";
        ASSERT_TRUE(StepUntil([&] { return InputLive() && hand->canInteract; }, 3)) << "the desk hand did not come live";
    }

    // Steers the desk hand by keys over the middle of the block's bottom row and takes it.
    void Take(TetrisObjectInteractable& block) {
        const engine::Vector2 grab = grid->FindHandGrabbingPositionOn(block);
        const float x = grab.x, y = grab.y + 1.15f - (block.sizeY - 1) * 0.9f;  // the bottom row's middle
        if (HandAt().x > x) {
            ASSERT_TRUE(HoldUntil("a", [&] { return HandAt().x <= x; }, 10));
        } else {
            ASSERT_TRUE(HoldUntil("d", [&] { return HandAt().x >= x; }, 10));
        }
        if (HandAt().y > y) {
            ASSERT_TRUE(HoldUntil("s", [&] { return HandAt().y <= y; }, 10));
        } else {
            ASSERT_TRUE(HoldUntil("w", [&] { return HandAt().y >= y; }, 10));
        }
        StepSeconds(0.3);
        Tap();
        ASSERT_EQ(hand->objectInHand.get(), &block) << block.gameObject().name() << " was not taken";
        ASSERT_TRUE(StepUntil([&] { return InputLive(); }, 2)) << "the grab never gave the input back";
    }

    // The ghost's column: where the carried block would be let go.
    int GhostColumn(const TetrisObjectInteractable& block) const {
        const float local = block.ghost->localPosition().x;
        for (int c = 0; c <= grid->xUnitNumber; ++c)
            if (std::abs(grid->CoordToLocalPosition({c, 0}).x - local) < 1e-3f) return c;
        return -1;
    }

    TetrisHandController* hand = nullptr;
    MovableObjectsManager* grid = nullptr;
};

// The one-cell block of the first wave, carried by D from column 4 along row 1: it passes
// column 5 into column 6, with the input live on every frame (it touches nothing on its way over
// the bottom row), and let go there it falls into the bottom row's gap, which fills and vanishes.
TEST_F(L004DeskByKeys, TheCarriedEraserCrossesToColumnSixAndFillsTheBottomRow) {
    EnterDesk();
    TetrisObjectInteractable* eraser = Block("Wave0Eraser");
    ASSERT_NE(eraser, nullptr);
    Take(*eraser);
    EXPECT_TRUE(Logged("Grabbed tetris object: Wave0Eraser, coordinate: int2(4, 1)"));

    std::vector<int> columns{eraser->bottomLeftCoordinate.x};
    int inputOffFrames = 0;
    Hold("d");
    for (int frame = 0; frame < 300 && eraser->bottomLeftCoordinate.x < 6; ++frame) {
        e.step(1);
        if (!InputLive()) ++inputOffFrames;
        if (eraser->bottomLeftCoordinate.x != columns.back()) columns.push_back(eraser->bottomLeftCoordinate.x);
        ASSERT_EQ(eraser->bottomLeftCoordinate.y, 1) << "a carried block keeps its row";
    }
    Let("d");
    EXPECT_EQ(columns, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(inputOffFrames, 0) << "the carried block bumped into something on its way";
    EXPECT_EQ(GhostColumn(*eraser), 6) << "the ghost shows the landing column";

    Tap();
    ASSERT_TRUE(StepUntil([&] { return hand->objectInHand.get() == nullptr; }, 1));
    StepSeconds(2);
    EXPECT_TRUE(Logged("Wave0Eraser is released, coordinate: int2(6, 0)"));
    EXPECT_TRUE(Logged("0 row check: (0,3)(3,6)(6,7)(7,10)"));
    EXPECT_TRUE(Logged("Row 0 is filled!"));
    EXPECT_EQ(grid->CurrentGroupIndex(), 1) << "the first wave is cleared";
}

// The atlas carried left by A runs into the notebook: the hand shakes ("InvalidGrab") and its
// input pauses, the atlas stays in column 6 however long A is held, the input comes back (D
// carries it away again) and it can be let go in the column it stopped in.
TEST_F(L004DeskByKeys, ACarriedBlockThatBumpsIntoAnotherShakesTheHandAndStopsThere) {
    EnterDesk();
    TetrisObjectInteractable* atlas = Block("Wave0Atlas");
    ASSERT_NE(atlas, nullptr);
    Take(*atlas);

    engine::Transform& picture = hand->handSpriteRenderer->transform();
    const engine::Vector3 rest = picture.localPosition();
    Hold("a");
    ASSERT_TRUE(StepUntil([&] { return !InputLive(); }, 4)) << "the atlas never met the notebook";
    EXPECT_EQ(atlas->bottomLeftCoordinate.x, 6);
    bool shook = false;
    ASSERT_TRUE(StepUntil([&] {
        shook = shook || (picture.localPosition() - rest).magnitude() > 0.01f;
        return InputLive();
    }, 1)) << "the bump's pause never ended";
    EXPECT_TRUE(shook) << "the hand's picture did not shake";
    const float stoppedAt = atlas->transform().position().x;
    StepSeconds(1);
    EXPECT_NEAR(atlas->transform().position().x, stoppedAt, 0.05f) << "pushed into the notebook";
    EXPECT_EQ(atlas->bottomLeftCoordinate.x, 6);
    Let("a");

    Hold("d");
    StepSeconds(0.5);
    Let("d");
    EXPECT_GT(atlas->transform().position().x, stoppedAt + 0.3f) << "the input came back after the bump";
    Hold("a");
    ASSERT_TRUE(StepUntil([&] { return atlas->bottomLeftCoordinate.x == 6; }, 2));
    Let("a");
    StepSeconds(0.6);

    Tap();
    ASSERT_TRUE(StepUntil([&] { return hand->objectInHand.get() == nullptr; }, 1));
    StepSeconds(1.5);
    EXPECT_TRUE(Logged("Wave0Atlas is released, coordinate: int2(6, 0)"));
    EXPECT_TRUE(Logged("0 row check: (0,3)(3,6)(6,9)"));
    EXPECT_FALSE(Logged("Row 0 is filled!")) << "column 9 is open now";
}

}  // namespace
