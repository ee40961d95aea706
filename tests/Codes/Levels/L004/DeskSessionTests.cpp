// A scripted session inside the L004 desk: the pupil's hand goes into the desk, the desk hand
// clears both waves of blocks, the phone shows, its press lights the screen and "L004_A2" comes
// when it goes dark; and the desk hand's own rules (the 2 s wait, sideways carrying, the
// invalid grab, the way back to the desk top).
#include <gtest/gtest.h>

#include "Codes/Levels/L004/Desk/MovableObjectsManager.h"
#include "Codes/Levels/L004/Desk/TetrisHandController.h"
#include "Codes/Levels/L004/Desk/TetrisObjectInteractable.h"
#include "DeskFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Codes::Levels::L004;
using Container::Model::EGameView;
using Desk::int2;
using Desk::MovableObjectsManager;
using Desk::TetrisObjectInteractable;
using Scenes::L004::DeskLayout;

class L004DeskSession : public ::testing::Test, public Tests::Levels::L004::DeskFixture {
protected:
    TetrisObjectInteractable* Block(const std::string& name) {
        for (auto* b : engine::FindObjectsOfType<TetrisObjectInteractable>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    // The world centre of a block's cells.
    engine::Vector3 Centre(const TetrisObjectInteractable& b) {
        const auto p = desk.grid->CoordToLocalPosition(b.bottomLeftCoordinate);
        const auto g = desk.grid->transform().position();
        return {g.x + p.x + b.sizeX * 1.025f, g.y + p.y + b.sizeY * 0.9f, 0};
    }
    // Into the desk through its opening on the desk top, and the 2 s until the desk hand is live.
    void EnterDesk() {
        Seconds(1.2);  // the hand comes down to the desk at the start
        Place(*desk.hand, {-36, -48, 0});
        ASSERT_EQ(Model().GameView.Value(), EGameView::Down);
        Seconds(2.1);
        ASSERT_TRUE(desk.deskHand->canInteract);
        ASSERT_TRUE(InputLive(*desk.deskHandInput));
    }
    // Grabs the block with the desk hand, carries it `columns` to the right and lets it go.
    void MoveBlock(const std::string& name, int columns) {
        TetrisObjectInteractable* b = Block(name);
        ASSERT_NE(b, nullptr) << name;
        Place(*desk.deskHand, Centre(*b));
        Tap();
        ASSERT_EQ(desk.deskHand->objectInHand.get(), b) << name;
        Seconds(1);
        const auto p = desk.deskHand->transform().position();
        Place(*desk.deskHand, {p.x + columns * MovableObjectsManager::X_UNIT_LENGTH, p.y, 0});
        Tap();
        Seconds(0.5);
        ASSERT_EQ(desk.deskHand->objectInHand.get(), nullptr) << name << " let go";
    }
};

TEST_F(L004DeskSession, ClearingEveryWaveShowsThePhoneAndItsPressUnlocksL004A2) {
    EnterDesk();
    auto* grid = desk.grid;
    ASSERT_EQ(grid->MovableObjects().size(), 4u);

    // Wave 0: the one-cell block fills the gap at column 6 of row 0.
    MoveBlock("Wave0Eraser", 2);
    Seconds(2);
    EXPECT_TRUE(Logged("Grabbed tetris object: Wave0Eraser, coordinate: int2(4, 1)"));
    EXPECT_TRUE(Logged("Wave0Eraser is released, coordinate: int2(6, 0)"));
    EXPECT_TRUE(Logged("0 row check: (0,3)(3,6)(6,7)(7,10)"));
    EXPECT_TRUE(Logged("Row 0 is filled!"));
    EXPECT_TRUE(Logged("All rows cleared, load next wave"));
    EXPECT_EQ(grid->CurrentGroupIndex(), 1);
    Seconds(1);
    ASSERT_EQ(grid->MovableObjects().size(), 5u);
    EXPECT_TRUE(desk.deskHand->canInteract) << "after the next wave slid in";
    EXPECT_FALSE(desk.phone->gameObject().activeSelf());

    // Wave 1: the four-wide block fills row 1 over the tall lunch box; both rows go at once.
    MoveBlock("Wave1PencilCase", 3);
    Seconds(2.5);
    EXPECT_TRUE(Logged("Wave1PencilCase is released, coordinate: int2(6, 1)"));
    EXPECT_EQ(Count("A row has been cleared"), 2);
    EXPECT_EQ(grid->CurrentGroupIndex(), 2);
    EXPECT_TRUE(grid->MovableObjects().empty());
    ASSERT_TRUE(desk.phone->gameObject().activeInHierarchy()) << "the phone lies free";
    EXPECT_TRUE(desk.bookView->mobilePhone->gameObject().activeSelf()) << "and the desk's book picture turned into it";
    EXPECT_TRUE(desk.deskHand->canInteract);

    // The press: the fingertip goes to the button, the screen lights up, then goes dark.
    Place(*desk.deskHand, desk.phone->transform().position());
    Tap();
    EXPECT_FALSE(InputLive(*desk.deskHandInput)) << "the press sequence runs";
    Seconds(1.1);
    EXPECT_TRUE(desk.phone->isTurnedOn) << "pressed after the move (0.5 s), the pause (0.2 s) and the press (0.3 s)";
    Seconds(0.5);
    EXPECT_EQ(desk.phone->gameObject().GetComponent<engine::SpriteRenderer>()->sprite(), desk.phone->screenOnSprite);
    EXPECT_FALSE(Logged("Achievements: L004_A2 is unlocked!"));
    Seconds(2.1);
    EXPECT_FALSE(desk.phone->isTurnedOn);
    EXPECT_EQ(desk.phone->gameObject().GetComponent<engine::SpriteRenderer>()->sprite(), desk.phone->screenOffSprite);
    EXPECT_EQ(Count("Achievements: L004_A2 is unlocked!"), 1);
}

// Pressing the phone while its screen sequence runs does nothing; once dark it works again.
TEST_F(L004DeskSession, ThePhoneCanBePressedAgainOnceDark) {
    EnterDesk();
    desk.phone->gameObject().SetActive(true);
    Place(*desk.deskHand, desk.phone->transform().position());
    Tap();
    Seconds(1.6);
    ASSERT_TRUE(desk.phone->isTurnedOn);
    Place(*desk.deskHand, desk.phone->transform().position());
    Tap();
    Seconds(2.5);
    EXPECT_EQ(Count("Achievements: L004_A2 is unlocked!"), 1) << "the second press came while the screen was on";
    Place(*desk.deskHand, desk.phone->transform().position());
    Tap();
    Seconds(4);
    EXPECT_EQ(Count("Achievements: L004_A2 is unlocked!"), 2);
}

// The desk hand waits 2 s in the Down view; a carried block moves only sideways; a grab at
// nothing shakes the hand and pauses its input; a second grab while carrying is refused; the
// trigger at the top of the desk brings the level back to the Middle view.
TEST_F(L004DeskSession, DeskHandRules) {
    Seconds(1.2);
    Place(*desk.hand, {-36, -48, 0});
    Seconds(1.5);
    EXPECT_FALSE(InputLive(*desk.deskHandInput)) << "still within the first 2 s";
    Place(*desk.deskHand, Centre(*Block("Wave0Eraser")));
    Tap();
    EXPECT_EQ(desk.deskHand->objectInHand.get(), nullptr) << "a press then does nothing";
    Seconds(0.7);
    ASSERT_TRUE(desk.deskHand->canInteract);
    ASSERT_TRUE(InputLive(*desk.deskHandInput));

    // A grab at nothing.
    Place(*desk.deskHand, {9, -95, 0});
    Tap();
    EXPECT_FALSE(InputLive(*desk.deskHandInput));
    EXPECT_EQ(desk.deskHand->handSpriteRenderer->sprite(), desk.deskHand->grabHandSprite);
    Seconds(0.5);
    EXPECT_TRUE(InputLive(*desk.deskHandInput));
    EXPECT_EQ(desk.deskHand->handSpriteRenderer->sprite(), desk.deskHand->defaultHandSprite);

    // Carrying: vertical input is dropped.
    TetrisObjectInteractable* b = Block("Wave0Eraser");
    Place(*desk.deskHand, Centre(*b));
    Tap();
    Seconds(1);
    ASSERT_EQ(desk.deskHand->objectInHand.get(), b);
    const float y = desk.deskHand->transform().position().y;
    Hold("w");
    Seconds(0.5);
    Let("w");
    EXPECT_NEAR(desk.deskHand->transform().position().y, y, 1e-3f) << "no vertical move while carrying";
    const float x = desk.deskHand->transform().position().x;
    Hold("a");
    Seconds(0.3);
    Let("a");
    EXPECT_LT(desk.deskHand->transform().position().x, x - 0.1f) << "sideways it moves";
    desk.deskHand->GrabObject(Block("Wave0Atlas"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Trying to grab an object while already holding one"));
    EXPECT_EQ(desk.deskHand->objectInHand.get(), b);

    // Let go where the place is free, then up to the top of the desk.
    Seconds(1);
    Tap();
    Seconds(3);
    ASSERT_EQ(desk.deskHand->objectInHand.get(), nullptr);
    Place(*desk.deskHand, {0, -92, 0});
    EXPECT_EQ(Model().GameView.Value(), EGameView::Middle);
    EXPECT_FALSE(InputLive(*desk.deskHandInput));
    Seconds(1.5);
    EXPECT_EQ(desk.hand->transform().localPosition(), DeskLayout::kHandStart) << "the pupil's hand is back on the desk top";
    EXPECT_TRUE(InputLive(*desk.handInput));
    EXPECT_TRUE(desk.handAreaTriggers->activeSelf());
}

// Leaving the Down view before its 2 s timer fires does not switch the desk hand's input on in
// the Middle view.
TEST_F(L004DeskSession, LeavingDownEarlyKeepsTheDeskHandOff) {
    Seconds(1.2);
    Place(*desk.hand, {-36, -48, 0});
    Seconds(0.5);
    Container::Command::ChangeHandAreaCommand back(EGameView::Middle);
    Container::WaitInClassContainer::Container()->SendCommand(back);
    Seconds(2);
    EXPECT_FALSE(InputLive(*desk.deskHandInput));
}

}  // namespace
