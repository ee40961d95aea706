// Level "L093"'s dominoes played headless: the pile's slides and lockout, the domino hand's hold,
// let-go, special domino and the way back, and the first domino's push and standing test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L093/Container/ViewController/DominoHandController.h"
#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"
#include "Codes/Levels/L093/Interaction/DominoInteractables.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L093;
using namespace Codes::Levels::L093::Container;
using namespace Codes::Levels::L093::Container::ViewController;
using namespace Codes::Levels::L093::Interaction;
namespace Command = Codes::Levels::L093::Container::Command;
using HandState = DominoHandController::EDominoHandState;

// One frame at 60 per second, about 0.0167 s. The slide test steps by it, so it can place the
// start of a slide no more finely than this.
constexpr double kDominoFrame = 1.0 / 60.0;

// Shares the way into the dominoes and short accessors between the tests. The accessors go through
// Find on each call instead of keeping references, so they have to be called after Load.
class L093DominoScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Into the dominoes, the entry tween over.
    void Load() {
        // Load returns void because ASSERT_TRUE leaves the function with a plain return. The order
        // matters: the flow has to reach "Introduction" before the command switches Adam to the
        // dominoes.
        LoadLevel("L093");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Introduction"); }, 2.0));
        User().Send<Command::SwitchAdamStateCommand>(EAdamState::PlayingDominoes);
        // The switch starts the hand's entry tween. Tests begin with the hand at rest, since a
        // let-go during a tween is buffered and ReturnToMahjong is ignored while one runs.
        ASSERT_TRUE(StepUntil([this] { return !Hand().inTween; }, 3.0));
    }
    DominoHandController& Hand() { return Find<DominoHandController>(); }
    DominoTilePileInteractable& Pile() { return Find<DominoTilePileInteractable>(); }
    InitialDominoTileInteractable& First() { return Find<InitialDominoTileInteractable>(); }
    // The hand seen as a container user, the type through which the tests send their commands.
    WaitForMahjongContainerUser& User() { return Hand(); }
    // Dereferences the live model at once, so it needs a loaded level.
    static Model::WaitForMahjongModel& M() { return *WaitForMahjongContainer::LiveModel(); }
};

TEST_F(L093DominoScenarioTest, ThePileSlidesOneAfterTheOtherAndIsTouchableAgainAfterTheLastSlide) {
    Load();
    auto& pile = Pile();
    ASSERT_EQ(pile.dominoes.size(), 5u);
    std::vector<DominoTileInteractable*> before;
    // Raw pointers in the order before the take: before[i] keeps naming the same domino when the
    // pile's own list shrinks.
    for (auto& d : pile.dominoes) before.push_back(d.get());
    auto* taken = pile.TakeTopDomino();
    EXPECT_EQ(taken, before[4]) << "the domino in the last slot";
    EXPECT_TRUE(pile.lockout);
    // Each remaining domino i goes to slot i + 1; domino 3 starts first, domino 0 0.06 s later.
    std::vector<double> started(4, -1);
    // The starting x of the four dominoes that stay. A slide counts as started in the first frame
    // where x differs from this value at all.
    std::vector<float> x0;
    for (int i = 0; i < 4; ++i) x0.push_back(before[static_cast<size_t>(i)]->transform().localPosition().x);
    double t = 0;
    while (t < 0.5) {
        StepSeconds(kDominoFrame);
        t += kDominoFrame;
        for (int i = 0; i < 4; ++i)
            if (started[static_cast<size_t>(i)] < 0 && before[static_cast<size_t>(i)]->transform().localPosition().x != x0[static_cast<size_t>(i)])
                started[static_cast<size_t>(i)] = t;
        // Looks at the lock shortly before the last slide ends. The 19th frame, at about 0.317 s,
        // falls inside this window, while the unlocking is due at 0.36 s.
        if (t > 0.3 && t < 0.33) {
            EXPECT_TRUE(pile.lockout) << "still sliding";
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Domino 3 is due at 0 s and domino 0 at 0.02 * 3 = 0.06 s. A start is seen a frame later
        // at the soonest, so 0.0767 s is expected for domino 0, give or take one frame.
        EXPECT_NEAR(started[static_cast<size_t>(i)], 0.02 * (3 - i) + kDominoFrame, kDominoFrame + 1e-3) << i;
        EXPECT_NEAR(before[static_cast<size_t>(i)]->transform().localPosition().x, pile.dominoPositions[static_cast<size_t>(i + 1)]->localPosition().x,
                    1e-4f);
    }
    EXPECT_FALSE(pile.lockout) << "touchable again 0.36 s after the take";
    // The last take starts no slide and the pile stays locked.
    while (pile.dominoes.size() > 1) {
        // Half a second outlasts the 0.36 s lockout, so the next take finds the pile at rest. Four
        // dominoes are left here, so the loop takes three and leaves one.
        pile.TakeTopDomino();
        StepSeconds(0.5);
    }
    pile.TakeTopDomino();
    StepSeconds(0.5);
    EXPECT_TRUE(pile.dominoes.empty());
    EXPECT_TRUE(pile.lockout);
    EXPECT_EQ(pile.TakeTopDomino(), nullptr);
}

TEST_F(L093DominoScenarioTest, AHeldDominoRisesMovesSidewaysAndStandsWhereItIsLetGo) {
    Load();
    auto& hand = Hand();
    auto& pile = Pile();
    // A press on the pile: the hand goes to the last slot, takes the top domino, rises.
    hand.transform().SetPosition(pile.dominoPositions.back()->position());
    // The argument tells a press (true) from a let-go (false). The state becomes HoldingDomino
    // before the rise is over, which is why the tween is awaited separately further down.
    hand.OnStartPerformInteraction(true);
    ASSERT_TRUE(hand.inTween);
    ASSERT_TRUE(StepUntil([&] { return hand.handState == HandState::HoldingDomino; }, 2.0));
    // Kept apart from hand.heldDomino so that the same domino can still be checked after the hand
    // has let it go.
    auto* held = hand.heldDomino.get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->tileState, DominoTileInteractable::EDominoTileState::Standing);
    // Physics is off for a domino in the hand and back on once it is dropped, as checked below.
    EXPECT_FALSE(held->tileRigidbody->simulated());
    // A let-go during the rise is kept for its end.
    hand.OnStartPerformInteraction(false);
    // The let-go only sets bufferDrop while the tween runs; the state stays HoldingDomino until
    // the rise ends and the drop is carried out.
    EXPECT_TRUE(hand.bufferDrop);
    EXPECT_EQ(hand.handState, HandState::HoldingDomino);
    ASSERT_TRUE(StepUntil([&] { return !hand.inTween; }, 2.0));
    EXPECT_NEAR(hand.transform().position().y, hand.yValHoldingTile, 1e-3f);
    EXPECT_EQ(hand.handState, HandState::EmptyHanded) << "dropped at the rise's end";
    EXPECT_TRUE(held->tileRigidbody->simulated());
    // A dropped domino hangs under the world container, so it no longer follows the hand.
    EXPECT_EQ(held->transform().parent(), hand.worldTileContainer.get());

    // Holding: the vertical part of a move is dropped.
    hand.transform().SetPosition(pile.dominoPositions.back()->position());
    // Longer than the pile's 0.36 s lockout, so the second press finds the pile touchable.
    StepSeconds(0.5);
    hand.OnStartPerformInteraction(true);
    // Both conditions are needed: with the state alone the hand could still be rising, and the
    // let-go at the end would be buffered instead of dropping the domino at once.
    ASSERT_TRUE(StepUntil([&] { return hand.handState == HandState::HoldingDomino && !hand.inTween; }, 3.0));
    hand.OnPerformMove({-1.0f, 1.0f});
    EXPECT_EQ(hand.smoothMover->moveVector.y, 0.0f);
    EXPECT_EQ(hand.smoothMover->moveVector.x, -1.0f);
    hand.OnStartPerformInteraction(true);
    EXPECT_EQ(hand.handState, HandState::HoldingDomino) << "a press does not drop a plain domino";
    hand.OnStartPerformInteraction(false);
    EXPECT_EQ(hand.handState, HandState::EmptyHanded);
}

TEST_F(L093DominoScenarioTest, APileGoneWhileTheHandMovesToItGivesTheHandNothing) {
    Load();
    auto& hand = Hand();
    auto& pile = Pile();
    // Three units to the left and one up from the last slot, so the hand has a way to travel and
    // the pile can vanish before it arrives.
    hand.transform().SetPosition(pile.dominoPositions.back()->position() + engine::Vector3{-3.0f, 1.0f, 0});
    // Calls the pile directly with an empty hit, so no raycast has to find it.
    pile.InteractWith(engine::RaycastHit2D{}, hand.interactable.get());
    ASSERT_TRUE(hand.inTween) << "on its way to the pile";
    engine::Destroy(pile.gameObject());
    ASSERT_TRUE(StepUntil([&] { return !hand.inTween; }, 3.0));
    // Half a second more, to catch a take that would come late, after the tween has ended.
    StepSeconds(0.5);
    EXPECT_EQ(hand.handState, HandState::EmptyHanded);
    EXPECT_EQ(hand.heldDomino.get(), nullptr);
}

TEST_F(L093DominoScenarioTest, ASpecialDominoDropsOnAPressNotOnALetGo) {
    Load();
    auto& hand = Hand();
    // The command takes effect within the Send: the state is checked with no frame stepped in
    // between.
    User().Send<Command::SpecialTakeDominoCommand>();
    ASSERT_EQ(hand.handState, HandState::HoldingSpecialDomino);
    ASSERT_NE(hand.heldDomino.get(), nullptr);
    EXPECT_EQ(hand.heldDomino->transform().parent(), hand.dominoContainer.get());
    // The reverse of a plain domino, which drops on a let-go and is kept on a press.
    hand.OnStartPerformInteraction(false);
    EXPECT_EQ(hand.handState, HandState::HoldingSpecialDomino);
    hand.OnStartPerformInteraction(true);
    EXPECT_EQ(hand.handState, HandState::EmptyHanded);
}

TEST_F(L093DominoScenarioTest, TheWayBackIsIgnoredDuringATweenAndTheEntryReplaysFromItsStart) {
    Load();
    auto& hand = Hand();
    EXPECT_TRUE(hand.dominoArmGameInput->IsInGameInputEnabled());
    // Sets the flag by hand to stand for a running tween; ReturnToMahjong must then leave Adam's
    // state as it is.
    hand.inTween = true;
    hand.ReturnToMahjong();
    EXPECT_EQ(M().AdamState.Value(), EAdamState::PlayingDominoes);
    hand.inTween = false;
    hand.ReturnToMahjong();
    EXPECT_EQ(M().AdamState.Value(), EAdamState::PlayingMahjong);
    EXPECT_FALSE(hand.dominoArmGameInput->IsInGameInputEnabled());
    // Puts the hand at the origin so a replay from enterTweenStart can be told from one starting
    // where the hand was. That works while enterTweenStart lies more than about one unit from the
    // origin.
    hand.transform().SetPosition({0, 0, 0});
    User().Send<Command::SwitchAdamStateCommand>(EAdamState::PlayingDominoes);
    EXPECT_TRUE(hand.inTween);
    StepSeconds(kDominoFrame);
    const auto start = hand.enterTweenStart->position();
    EXPECT_LT((hand.transform().position() - start).magnitude(), 1.0f) << "from enterTweenStart, not where the hand was";
}

TEST_F(L093DominoScenarioTest, TheFirstDominoStandsWithinTheRangeFoldedAndIsPushedOnlyOnceUntilItStandsAgain) {
    struct AngleCase {
        float rotation;
        bool upright;
    };
    // Folding brings an angle into (-180, 180]: 355 and -365 both become -5, -355 becomes 5, -270
    // becomes 90 and 720 becomes 0, while 180 stays. Both limits of 10 degrees count as upright;
    // 10.5 does not.
    const AngleCase angles[] = {{-365.0f, true}, {355.0f, true}, {-355.0f, true}, {10.0f, true}, {-10.0f, true},
                                {10.5f, false},  {90.0f, false}, {-270.0f, false}, {720.0f, true}, {180.0f, false}};
    for (const auto& a : angles) {
        const float folded = InitialDominoTileInteractable::FoldAngle(a.rotation);
        EXPECT_GT(folded, -180.0f) << a.rotation;
        EXPECT_LE(folded, 180.0f) << a.rotation;
        EXPECT_EQ(folded >= -10.0f && folded <= 10.0f, a.upright) << a.rotation;
    }
    Load();
    auto& first = First();
    EXPECT_EQ(first.tileState, InitialDominoTileInteractable::EInitialTileState::Standing);
    first.PushTile();
    EXPECT_EQ(first.tileState, InitialDominoTileInteractable::EInitialTileState::Activated);
    // Turning and moving are added up, so a push that shows in either of them is enough.
    EXPECT_GT(std::abs(first.tileRigidbody->angularVelocity()) + first.tileRigidbody->velocity().magnitude(), 0.0f);
    // Upright and still again (+355 degrees after a spin): it can be pushed anew.
    first.tileRigidbody->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    first.tileRigidbody->SetAngularVelocity(0);
    first.tileRigidbody->SetRotation(355.0f);
    // Called directly with no frame stepped after the body is set up, so the simulation cannot
    // change the rotation first. 355 folds to -5, within the range.
    first.CheckStanding();
    EXPECT_EQ(first.tileState, InitialDominoTileInteractable::EInitialTileState::Standing);
    // Lying on its side it stays pushed until the player comes back to the dominoes.
    first.tileState = InitialDominoTileInteractable::EInitialTileState::Activated;
    first.tileRigidbody->SetRotation(-90.0f);
    first.CheckStanding();
    EXPECT_EQ(first.tileState, InitialDominoTileInteractable::EInitialTileState::Activated);
    // Leaving for the mahjong and coming back puts the domino up again at its start position, even
    // though it was lying at -90 degrees.
    User().Send<Command::SwitchAdamStateCommand>(EAdamState::PlayingMahjong);
    User().Send<Command::SwitchAdamStateCommand>(EAdamState::PlayingDominoes);
    EXPECT_EQ(first.tileState, InitialDominoTileInteractable::EInitialTileState::Standing);
    EXPECT_NEAR(first.transform().localPosition().x, first.startLocalPosition.x, 1e-4f);
}

}  // namespace
