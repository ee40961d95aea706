// The pupil's hand at the L004 desk: taking up, putting down and swapping the pencil and the
// eraser (with the screenYRange rules), the views the hand moves between, and drawing: a stroke
// that joins the inner book's anchors turns its background green and unlocks "L004_A0".
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Codes/Levels/L004/Hands/InClassHandMainActorController.h"
#include "Codes/Levels/L004/Hands/PencilInteractable.h"
#include "DeskFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Codes::Levels::L004;
using Container::Model::EGameView;
using ECommandType = Container::Command::MiddleViewHandCommand::ECommandType;
using EHandState = Container::Model::WaitInClassModel::EHandState;
using Scenes::L004::DeskLayout;

class L004Hands : public ::testing::Test, public Tests::Levels::L004::DeskFixture {
protected:
    void SetUp() override { Seconds(1.2); }
    void Send(ECommandType type) {
        Container::Command::MiddleViewHandCommand command(type);
        Container::WaitInClassContainer::Container()->SendCommand(command);
    }
    void DrawingView(bool entering) {
        Container::Command::EnterDrawingAreaCommand command(entering);
        Container::WaitInClassContainer::Container()->SendCommand(command);
    }
    void HandAt(float x, float y) { Place(*desk.hand, {x, y, 0}); }
    float YMin() const { return desk.hand->screenYRange.Min; }
    float YMax() const { return desk.hand->screenYRange.Max; }
    bool PencilOnDesk() const { return desk.pencil->gameObject().activeSelf(); }
};

// At the start the hand comes down to where it already is, its input off for that second.
TEST(L004HandsStart, FrozenForOneSecond) {
    Tests::Levels::L004::DeskFixture f;
    f.Seconds(0.9);
    EXPECT_FALSE(f.InputLive(*f.desk.handInput));
    f.Seconds(0.2);
    EXPECT_TRUE(f.InputLive(*f.desk.handInput));
    EXPECT_EQ(f.desk.hand->transform().localPosition(), DeskLayout::kHandStart);
}

// One play through the tools, row by row: what the press does, the held tool, whether the
// pencil lies on the desk, and the vertical range of the hand.
TEST_F(L004Hands, PickUpPutDownAndSwap) {
    struct Row {
        const char* what;
        std::function<void()> act;
        EHandState state;
        bool pencilOnDesk;
        float yMin, yMax;
    };
    const engine::Vector3 pencil = DeskLayout::kPencilOnDesk, eraser = DeskLayout::kEraserOnDesk;
    const std::vector<Row> rows = {
        {"touch the pencil with the empty hand", [&] { HandAt(pencil.x, pencil.y); Tap(); }, EHandState::Pencil, false, -50, -20},
        {"press over the open desk: put down", [&] { HandAt(0, -40); Tap(); }, EHandState::Empty, true, -50, 0},
        {"take it up again", [&] { HandAt(desk.pencil->transform().position().x, desk.pencil->transform().position().y); Tap(); },
         EHandState::Pencil, false, -50, -20},
        {"the footprint on the desk border: only the NoInteraction shake", [&] { HandAt(-42, -40); Tap(); }, EHandState::Pencil, false, -50, -20},
        {"the footprint over the eraser: swap for it", [&] { HandAt(eraser.x, eraser.y - 2); Tap(); }, EHandState::Eraser, true, -50, -20},
        {"the eraser's footprint over the pencil just laid: swap back", [&] { Tap(); }, EHandState::Pencil, false, -50, -20},
        {"put the pencil down away from the eraser", [&] { HandAt(20, -44); Tap(); }, EHandState::Empty, true, -50, 0},
        {"the eraser taken up: no range change", [&] { Send(ECommandType::PickUpEraser); }, EHandState::Eraser, true, -50, 0},
        {"in the drawing view the eraser still goes down", [&] { HandAt(0, -30); DrawingView(true); Tap(); DrawingView(false); },
         EHandState::Empty, true, -50, 0},
    };
    for (const Row& row : rows) {
        row.act();
        Seconds(0.6);
        EXPECT_EQ(Model().HandState, row.state) << row.what;
        EXPECT_EQ(PencilOnDesk(), row.pencilOnDesk) << row.what;
        EXPECT_FLOAT_EQ(YMin(), row.yMin) << row.what;
        EXPECT_FLOAT_EQ(YMax(), row.yMax) << row.what;
        EXPECT_TRUE(InputLive(*desk.handInput)) << row.what << ": the input is back";
    }
    EXPECT_TRUE(desk.hand->NoInteractionTween().HasStarted()) << "the border press shook the hand";
}

// In the drawing view the pencil cannot be put down: a press off every drawable area only shakes.
TEST_F(L004Hands, PencilStaysInTheDrawingView) {
    HandAt(DeskLayout::kPencilOnDesk.x, DeskLayout::kPencilOnDesk.y);
    Tap();
    Seconds(0.6);
    ASSERT_EQ(Model().HandState, EHandState::Pencil);
    DrawingView(true);
    EXPECT_TRUE(desk.hand->IsInDrawingView());
    HandAt(30, -44);
    Tap();
    Seconds(0.6);
    EXPECT_EQ(Model().HandState, EHandState::Pencil);
    EXPECT_FALSE(desk.hand->IsDrawing());
    DrawingView(false);
    Tap();
    Seconds(0.6);
    EXPECT_EQ(Model().HandState, EHandState::Empty) << "out of the drawing view it goes down";
}

// Leaving the desk top with a tool: the model's hand is emptied, the pencil lies at its start
// place again, and the range stays as the pick-up left it until the next put-down. A pick-up
// still waiting when the hand leaves no longer hides the pencil afterwards.
TEST_F(L004Hands, LeavingTheDeskTopWithThePencil) {
    HandAt(DeskLayout::kPencilOnDesk.x, DeskLayout::kPencilOnDesk.y);
    Tap();
    Seconds(0.6);
    HandAt(20, -44);
    Tap();
    Seconds(0.6);
    HandAt(desk.pencil->transform().position().x, desk.pencil->transform().position().y);
    Tap();
    Seconds(0.6);
    ASSERT_EQ(Model().HandState, EHandState::Pencil);
    HandAt(-36, -48);
    Seconds(3);
    EXPECT_EQ(Model().HandState, EHandState::Empty);
    EXPECT_TRUE(PencilOnDesk());
    EXPECT_EQ(desk.pencil->transform().localPosition(), DeskLayout::kPencilOnDesk);
    EXPECT_FLOAT_EQ(YMax(), -20);

    Send(ECommandType::PickUpPencil);
    Send(ECommandType::ExitMiddleView);
    Seconds(0.5);
    EXPECT_TRUE(PencilOnDesk()) << "the pick-up timer was cancelled";
}

// The raised hand: Top raises it (ExitMiddleView at the end), the answer jump plays only there,
// and once the questions are finished Top is refused and the hand comes back with (-50, -20).
TEST_F(L004Hands, RaisedHandAndAnswers) {
    Container::Command::ChangeHandAreaCommand up(EGameView::Top);
    Container::WaitInClassContainer::Container()->SendCommand(up);
    Seconds(1.1);
    EXPECT_EQ(desk.hand->transform().localPosition(), desk.hand->raiseHandPosition);
    EXPECT_FALSE(desk.handAreaTriggers->activeSelf());
    EXPECT_TRUE(desk.hand->QuestionShakingTween().IsPlaying());
    Container::WaitInClassContainer::Container()->DispatchEvent(nullptr, Container::Events::NotifyAnswerConfirmedArgs(1, 0.2f));
    Seconds(0.2);
    EXPECT_NEAR(desk.hand->transform().localPosition().y, desk.hand->raiseHandPosition.y + 3, 0.05f);
    Seconds(0.5);
    EXPECT_EQ(desk.hand->transform().localPosition(), desk.hand->raiseHandPosition);

    Model().AreQuestionsFinished = true;
    Container::Command::ChangeHandAreaCommand down(EGameView::Middle);
    Container::WaitInClassContainer::Container()->SendCommand(down);
    Seconds(1.1);
    EXPECT_EQ(desk.hand->transform().localPosition(), DeskLayout::kHandStart);
    EXPECT_FLOAT_EQ(YMax(), -20);
    EXPECT_FALSE(desk.hand->QuestionShakingTween().IsPlaying());
    Container::WaitInClassContainer::Container()->DispatchEvent(nullptr, Container::Events::NotifyAnswerConfirmedArgs(1, 0.2f));
    Seconds(0.3);
    EXPECT_EQ(desk.hand->transform().localPosition(), DeskLayout::kHandStart) << "no jump in the middle view";
    // The Top trigger is out of reach now, and refused even when touched.
    desk.hand->transform().SetLocalPosition({0, -3, 0});
    e.step(2);
    EXPECT_EQ(Model().GameView.Value(), EGameView::Middle);
}

// A stroke on the upright inner book from one anchor to the other: the background turns green
// and "L004_A0" is unlocked, once for the stroke; the stroke ends on the release.
TEST_F(L004Hands, StrokeJoiningTheAnchorsUnlocksL004A0) {
    HandAt(DeskLayout::kPencilOnDesk.x, DeskLayout::kPencilOnDesk.y);
    Tap();
    Seconds(0.6);
    ASSERT_EQ(Model().HandState, EHandState::Pencil);
    const engine::Vector3 tip = DeskLayout::kPencilTipOffset;
    HandAt(DeskLayout::kStartAnchor.x - tip.x, DeskLayout::kStartAnchor.y - tip.y);
    DrawingView(true);
    Hold("space");
    Seconds(0.3);
    ASSERT_TRUE(desk.hand->IsDrawing());
    EXPECT_TRUE(desk.innerBookCanvas->canvas->isPainting);
    const unsigned long before = desk.innerBookCanvas->canvas->maskVersion();
    for (float x = DeskLayout::kStartAnchor.x; x <= DeskLayout::kEndAnchor.x; x += 0.5f) {
        desk.hand->transform().SetPosition({x - tip.x, DeskLayout::kStartAnchor.y - tip.y, 0});
        e.step(1);
    }
    e.step(2);
    EXPECT_EQ(desk.drawingBackground->color(), engine::Color(0, 0.5f, 0, 1));
    EXPECT_EQ(Count("Achievements: L004_A0 is unlocked!"), 1);
    EXPECT_GT(desk.innerBookCanvas->canvas->maskVersion(), before) << "the stroke went onto the inner book's page";
    Let("space");
    e.step(2);
    EXPECT_FALSE(desk.hand->IsDrawing());
    EXPECT_FALSE(desk.innerBookCanvas->canvas->isPainting);
}

// With the inner book covered the pencil draws on the text book: no connectivity, no achievement.
TEST_F(L004Hands, CoveredBookDrawsOnTheTextBook) {
    HandAt(DeskLayout::kPencilOnDesk.x, DeskLayout::kPencilOnDesk.y);
    Tap();
    Seconds(0.6);
    Model().IsInnerBookUpright = false;
    desk.innerBookDrawableArea->SetActive(false);
    desk.textBookDrawableArea->SetActive(true);
    const engine::Vector3 tip = DeskLayout::kPencilTipOffset;
    HandAt(DeskLayout::kStartAnchor.x - tip.x, DeskLayout::kStartAnchor.y - tip.y);
    DrawingView(true);
    Hold("space");
    Seconds(0.3);
    ASSERT_TRUE(desk.hand->IsDrawing());
    EXPECT_TRUE(desk.textBookCanvas->canvas->isPainting);
    EXPECT_FALSE(desk.innerBookCanvas->canvas->isPainting);
    for (float x = DeskLayout::kStartAnchor.x; x <= DeskLayout::kEndAnchor.x; x += 0.5f) {
        desk.hand->transform().SetPosition({x - tip.x, DeskLayout::kStartAnchor.y - tip.y, 0});
        e.step(1);
    }
    EXPECT_FALSE(Logged("Achievements: L004_A0 is unlocked!"));
    Let("space");
}

// A stroke left open when the pencil leaves the hand (the hand goes into the desk) is ended.
TEST_F(L004Hands, OpenStrokeEndsWhenThePencilLeavesTheHand) {
    HandAt(DeskLayout::kPencilOnDesk.x, DeskLayout::kPencilOnDesk.y);
    Tap();
    Seconds(0.6);
    const engine::Vector3 tip = DeskLayout::kPencilTipOffset;
    HandAt(DeskLayout::kStartAnchor.x - tip.x, DeskLayout::kStartAnchor.y - tip.y);
    DrawingView(true);
    Hold("space");
    Seconds(0.3);
    ASSERT_TRUE(desk.hand->IsDrawing());
    Send(ECommandType::ExitMiddleView);
    e.step(2);
    EXPECT_FALSE(desk.hand->IsDrawing());
    EXPECT_FALSE(desk.innerBookCanvas->canvas->isPainting);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    Let("space");
}

}  // namespace
