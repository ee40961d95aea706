// Level "L097" played headless: the photo board (its fall, the board on the desk, the keepsakes'
// snap into their places, the drawing order and names, the pick's punch, the close-up hand) and
// the duster with the dust on the family photo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "Codes/Levels/L097/Gameplay/Duster.h"
#include "Codes/Levels/L097/Gameplay/PhotoBoard.h"
#include "Codes/Levels/L097/Interaction/NewspaperInteractable.h"
#include "Codes/Levels/L097/L097LevelFlow.h"
#include "Codes/Levels/L097/WaitJuliaVisitMainActorController.h"
#include "Codes/Levels/L097/L097Fixture.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/CaseName.h"

namespace {

using namespace Codes::Levels::L097;
using namespace Codes::Levels::L097::Gameplay;
using Container::WaitJuliaVisitContainer;
using Container::Model::WaitJuliaVisitModel;
using Item = PhotoBoardItemInteractable;

// The tests reach their starting points by writing the model and the objects' fields, and call the
// touch handlers directly. Steps are added only where time or physics has to act.
class L097BoardTest : public Tests::Levels::L097::L097Fixture {
protected:
    // The scene numbers its places from 0, and the number is part of the object's name.
    PhotoBoardItemSlot& Slot(int i) { return Named<PhotoBoardItemSlot>("BoardSlot" + std::to_string(i)); }
    // Searches the tracker's list of loose keepsakes. It returns a reference and so cannot use
    // ASSERT, which needs a void function; a type that is not found throws, and the test fails
    // with its name.
    Item& Keepsake(EPhotoBoardItem type) {
        for (auto& ref : Find<PhotoBoardItemsTracker>().itemList)
            if (ref && ref->GetItemType() == type) return *ref;
        throw std::runtime_error("no loose keepsake " + std::string(PhotoBoardItemName(type)));
    }
    // Opens the close-up as the board's touch does and waits for the close-up hand.
    void OpenBoard() {
        // Written in the order of play: first the board lies on the desk, then the hand's state
        // opens the close-up. Its input comes on later, hence the wait.
        Model().PhotoBoardCondition.SetValue(EPhotoBoardCondition::OnDesk);
        Model().HandState.SetValue(EHandState::PhotoBoard);
        ASSERT_TRUE(StepUntil([this] { return Find<PhotoBoardHandController>().IsInputOn(); }, 2.0));
    }
    // Puts the keepsake `by` (x, y) off the place's centre, turned to `angle`, with no velocity.
    static void PutNear(Item& item, PhotoBoardItemSlot& slot, float dx, float dy, float angle) {
        item.transform().SetPosition(slot.transform().position() + engine::Vector3(dx, dy, 0));
        item.transform().SetLocalEulerAngles({0, 0, angle});
        // A speed left over from the fall or from an earlier hold would carry the keepsake off its
        // set distance during the steps that follow. An item without a body needs no such care.
        if (auto* body = item.itemBody.get()) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0.0f);
        }
    }
};

// ---------------------------------------------------------------- the snap into a place

struct SnapCase {
    // Distance is in units along x and angle in degrees; the name becomes the test's name.
    const char* name;
    float distance;
    float angle;
    bool snaps;
};

class L097BoardSnapTest : public L097BoardTest, public ::testing::WithParamInterface<SnapCase> {};

// The place's test by itself: its own keepsake, let go, at the distance and angle of the case.
TEST_P(L097BoardSnapTest, SnapsOnlyNearerThanOneUnitAndWithinThreeDegrees) {
    Load();
    const auto& c = GetParam();
    auto& slot = Slot(0);
    auto& item = Keepsake(slot.itemType);
    PutNear(item, slot, c.distance, 0.0f, c.angle);
    // The target is set by hand instead of waiting for an overlap, so only the distance and the
    // angle decide.
    slot.targetItem = &item;
    slot.CheckTargetItem();
    EXPECT_EQ(item.currentState == Item::EItemState::InSlot, c.snaps);
    // The distance is judged apart from the angle: at 0.99 units and 357 degrees it is valid and
    // the keepsake still does not snap.
    EXPECT_EQ(slot.isDistanceValid, c.distance < 1.0f);
    if (c.snaps) {
        // Parent and collider are checked before any step, so they must change within the call
        // that snaps. Only the slide and the fades take time.
        EXPECT_EQ(item.transform().parent(), &slot.transform());
        EXPECT_FALSE(item.itemCollider->enabled());
        // Covers the keepsake's slide to the centre, its fade to half and the place's fade to
        // nothing.
        StepSeconds(0.35);
        EXPECT_NEAR(item.transform().localPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(item.itemRenderer->color().a, 0.5f, 1e-3f);
        EXPECT_NEAR(slot.slotRenderer->color().a, 0.0f, 1e-3f);
    }
}

// Both limits are strict: 0.99 units is near enough and 1.0 is not. Angles go the short way round,
// so 357 is 360 - 357 = 3 degrees off and fails, while 358 is 2 off and snaps. Comparing the raw
// 358 with 3 would wrongly refuse it.
INSTANTIATE_TEST_SUITE_P(Cases, L097BoardSnapTest,
                         ::testing::Values(SnapCase{"Near357DegreesIsThreeOff", 0.99f, 357.0f, false},
                                           SnapCase{"Near358DegreesIsTwoOff", 0.99f, 358.0f, true},
                                           SnapCase{"NearTurnedTwoTheOtherWay", 0.99f, 2.0f, true},
                                           SnapCase{"ExactlyOneUnit", 1.0f, 0.0f, false},
                                           SnapCase{"OnThePlaceTurnedTen", 0.0f, 10.0f, false}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

TEST_F(L097BoardTest, AnotherTypeIsRecordedButNeverSnapsAndAHeldKeepsakeWaitsForItsRelease) {
    Load();
    auto& slot = Slot(0);
    // Another type lying right on the place: recorded in currentItems, never its target.
    auto& other = Keepsake(Slot(1).itemType);
    PutNear(other, slot, 0.0f, 0.0f, 0.0f);
    // The place notices what lies on it while the level runs, so the steps come before its lists
    // are read.
    StepSeconds(0.2);
    ASSERT_EQ(slot.currentItems.size(), 1u);
    EXPECT_EQ(slot.currentItems[0].get(), &other);
    EXPECT_EQ(slot.targetItem.get(), nullptr);
    EXPECT_TRUE(other.IsFree());
    // Taken away again: it leaves the list.
    PutNear(other, slot, 0.0f, -4.0f, 0.0f);
    StepSeconds(0.2);
    EXPECT_TRUE(slot.currentItems.empty());

    // Its own keepsake held over the place: no snap until it is let go.
    auto& own = Keepsake(slot.itemType);
    // Only the state is set, and no hand really holds it. The state alone must keep the place from
    // taking it.
    own.currentState = Item::EItemState::Picked;
    PutNear(own, slot, 0.0f, 0.0f, 0.0f);
    StepSeconds(0.2);
    // A held keepsake already becomes the target, so after the release it needs no new approach to
    // snap.
    EXPECT_EQ(slot.targetItem.get(), &own);
    EXPECT_EQ(own.currentState, Item::EItemState::Picked);
    own.BeReleased();
    StepSeconds(0.05);
    EXPECT_EQ(own.currentState, Item::EItemState::InSlot);
    // In its place it ignores touches and sends nothing, also with the close-up open.
    Model().HandState.SetValue(EHandState::PhotoBoard);
    // The close-up is open here, so the touch cannot be refused for that reason. An unchanged
    // order and an empty hand show that it ended before the raise and before the pick.
    const auto order = own.GetSortingOrder();
    own.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(own.GetSortingOrder(), order);
    EXPECT_EQ(Find<PhotoBoardHandController>().heldItem.get(), nullptr);
}

// ---------------------------------------------------------------- the drawing order

TEST_F(L097BoardTest, RaisesGiveTheNextOrderAndPastFortyTheLooseOnesAreRenumberedStably) {
    Load();
    auto& tracker = Find<PhotoBoardItemsTracker>();
    const int n = static_cast<int>(tracker.itemList.size());
    ASSERT_EQ(n, 3);
    // The orders start as 1 to 3, so the highest equals the number of keepsakes.
    EXPECT_EQ(tracker.GetHighestOrder(), n);
    for (auto& ref : tracker.itemList)
        EXPECT_EQ(ref->gameObject().name(), "INT_" + std::string(PhotoBoardItemName(ref->GetItemType())) + ", order: " +
                                                std::to_string(ref->GetSortingOrder()));
    // Each keepsake touched (and let go) in turn comes to the front with the next order.
    Model().HandState.SetValue(EHandState::PhotoBoard);
    auto& hand = Find<PhotoBoardHandController>();
    // The hand holds one keepsake at a time, so each touch is followed by a release. Otherwise the
    // next touch would find the hand full.
    auto raise = [&](Item& item) {
        item.InteractWith(engine::RaycastHit2D{}, nullptr);
        hand.ReleaseHeldItem();
    };
    auto& first = *tracker.itemList[0];
    raise(first);
    EXPECT_EQ(first.GetSortingOrder(), n + 1);
    EXPECT_EQ(first.gameObject().name(), "INT_" + std::string(PhotoBoardItemName(first.GetItemType())) + ", order: 4");
    // The depth follows the order, so order 4 lies at four times depthPerOrder, and what is drawn
    // in front also lies in front.
    EXPECT_FLOAT_EQ(first.transform().localPosition().z, first.depthPerOrder * 4.0f);
    // Up to 40 the orders only grow; the raise that would give 41 renumbers 1..N by the orders
    // they had, the raised one on top.
    tracker.highestSortingOrder = 39;
    auto& a = *tracker.itemList[1];
    raise(a);
    // 39 + 1 = 40 is still allowed, so nothing is renumbered yet.
    EXPECT_EQ(a.GetSortingOrder(), 40);
    EXPECT_EQ(tracker.GetHighestOrder(), 40);
    auto& d = *tracker.itemList[2];
    raise(d);
    // The raise would give 41. The orders 4, 40 and the raised one on top become 1, 2 and 3, so
    // the highest falls back to 3.
    EXPECT_EQ(tracker.GetHighestOrder(), n);
    // The list is now in drawing order, 1..N.
    for (int i = 0; i < n; ++i) EXPECT_EQ(tracker.itemList[static_cast<size_t>(i)]->GetSortingOrder(), i + 1);
    EXPECT_EQ(d.GetSortingOrder(), n);
    EXPECT_EQ(a.GetSortingOrder(), n - 1);
}

// A board with all twelve keepsakes (the scene's three and the other nine added before its first
// frame): the first raise gives 13.
TEST_F(L097BoardTest, WithTwelveKeepsakesTheFirstRaiseGivesThirteen) {
    // Added in the callback, the nine are there when the tracker gathers its list, and no test
    // code has to register them.
    LoadLevel("L097", [] {
        auto* items = engine::GameObject::Find("PhotoBoardItems");
        ASSERT_NE(items, nullptr);
        const EPhotoBoardItem more[] = {EPhotoBoardItem::ParkTicket,    EPhotoBoardItem::WeddingPhoto, EPhotoBoardItem::BoardingPass,
                                        EPhotoBoardItem::DriverLicense, EPhotoBoardItem::AwardPhoto,   EPhotoBoardItem::EmployeeCard,
                                        EPhotoBoardItem::GraduationPhoto, EPhotoBoardItem::JohnnyPhoto, EPhotoBoardItem::StoryBook};
        for (auto type : more) {
            auto& go = engine::GameObject::Create(std::string(PhotoBoardItemName(type)));
            go.transform().SetParent(&items->transform(), false);
            go.AddComponent<engine::SpriteRenderer>();
            // The type is set after the component is added but still before the first frame, so
            // the tracker reads the right one.
            go.AddComponent<Item>().itemType = type;
        }
    });
    auto& tracker = Find<PhotoBoardItemsTracker>();
    ASSERT_EQ(tracker.itemList.size(), 12u);
    EXPECT_EQ(tracker.GetHighestOrder(), 12);
    Model().HandState.SetValue(EHandState::PhotoBoard);
    // Any keepsake would do. One raise takes 12 to 13, far from the 40 at which the orders are
    // renumbered.
    auto& item = *tracker.itemList[5];
    item.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(item.GetSortingOrder(), 13);
    EXPECT_EQ(item.gameObject().name(), "INT_" + std::string(PhotoBoardItemName(item.GetItemType())) + ", order: 13");
}

TEST_F(L097BoardTest, TheStableRenumberingKeepsTheListOrderOfEqualOrders) {
    Load();
    auto& tracker = Find<PhotoBoardItemsTracker>();
    auto* x = tracker.itemList[0].get();
    auto* y = tracker.itemList[1].get();
    auto* z = tracker.itemList[2].get();
    x->SetSortingOrder(7);
    y->SetSortingOrder(7);
    z->SetSortingOrder(3);
    // Orders 7, 7 and 3 sort to z, x, y and become 1, 2 and 3. x stays before y because it stood
    // first in the list; a sort that is not stable could swap the two and change which one covers
    // the other.
    tracker.NormaliseSortingOrders();
    ASSERT_EQ(tracker.itemList.size(), 3u);
    EXPECT_EQ(tracker.itemList[0].get(), z);
    EXPECT_EQ(tracker.itemList[1].get(), x);
    EXPECT_EQ(tracker.itemList[2].get(), y);
    EXPECT_EQ(y->GetSortingOrder(), 3);
}

struct PunchCase {
    const char* name;
    // The keepsake's local x before the touch, the only value that differs between the cases.
    float localX;
    bool punches;
};

class L097BoardPunchTest : public L097BoardTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(L097BoardPunchTest, ThePickPunchesOnlyRightOf097) {
    Load();
    auto& item = *Find<PhotoBoardItemsTracker>().itemList[0];
    // Only x is replaced, so the keepsake keeps its height and its depth.
    auto p = item.transform().localPosition();
    p.x = GetParam().localX;
    item.transform().SetLocalPosition(p);
    Model().HandState.SetValue(EHandState::PhotoBoard);
    // Any motion still running on the keepsake would count as tweening too, so it is ended first
    // and the last check sees only the pick's punch.
    engine::tween::Kill(item.transform());
    item.InteractWith(engine::RaycastHit2D{}, nullptr);
    // The pick itself succeeds in each case; the position decides only about the punch.
    EXPECT_EQ(item.currentState, Item::EItemState::Picked);
    EXPECT_EQ(engine::tween::IsTweening(item.transform()), GetParam().punches);
}

// The limit is strict: 0.97 itself does not punch and 0.98 does.
INSTANTIATE_TEST_SUITE_P(Cases, L097BoardPunchTest,
                         ::testing::Values(PunchCase{"At097", 0.97f, false}, PunchCase{"At098", 0.98f, true},
                                           PunchCase{"FarLeft", -3.0f, false}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

// ---------------------------------------------------------------- the close-up hand

TEST_F(L097BoardTest, TheHandReachesReturnsHoldsOneAndKeepsItWhenLeaving) {
    Load();
    OpenBoard();
    auto& hand = Find<PhotoBoardHandController>();
    auto* pivot = hand.hand.get();
    ASSERT_NE(pivot, nullptr);
    const float reachZ = hand.handPickRotation.z;
    // Turns the engine's 0 to 360 degrees into a signed angle, so 350 reads as -10 and can be
    // compared with the reach's own z.
    auto pivotZ = [&] {
        float z = pivot->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    // A press over the empty board: the reach, then back over 0.2 s; nothing held.
    hand.transform().SetLocalPosition({0, 5.5f, 0});
    StepSeconds(0.1);
    hand.PerformInteraction(true);
    // The reach is over after 0.22 s, and the further 0.25 s leaves room for the 0.2 s way back.
    StepSeconds(0.22);
    EXPECT_EQ(hand.heldItem.get(), nullptr);
    StepSeconds(0.25);
    EXPECT_NEAR(pivotZ(), 0.0f, 0.5f);

    // Released during the reach: no pick even over a keepsake, and the hand turns back.
    auto& item = *Find<PhotoBoardItemsTracker>().itemList[0];
    hand.transform().SetPosition(item.transform().position());
    // The hand has been moved without physics, so a short step lets it find the keepsake under it
    // before the press.
    StepSeconds(0.1);
    hand.PerformInteraction(true);
    StepSeconds(0.1);
    // The pick comes at the end of the reach. A release at 0.1 s is before that, so the press must
    // be forgotten although a keepsake is in range.
    hand.PerformInteraction(false);
    StepSeconds(0.4);
    EXPECT_EQ(hand.heldItem.get(), nullptr);
    EXPECT_TRUE(item.IsFree());
    EXPECT_NEAR(pivotZ(), 0.0f, 0.5f);

    // A press over it: held by a hinge, the hand stays in the reach pose.
    hand.PerformInteraction(true);
    StepSeconds(0.3);
    ASSERT_EQ(hand.heldItem.get(), &item);
    EXPECT_NE(item.gameObject().GetComponent<engine::HingeJoint2D>(), nullptr);
    // An empty hand has turned back to 0 by this time, so an angle still at reachZ shows that the
    // hold keeps the pose.
    EXPECT_NEAR(pivotZ(), reachZ, 0.5f);
    // A second press while holding neither takes another nor lets go.
    hand.PerformInteraction(true);
    StepSeconds(0.3);
    EXPECT_EQ(hand.heldItem.get(), &item);
    EXPECT_EQ(item.currentState, Item::EItemState::Picked);

    // Leaving the close-up at the bottom edge keeps the hold; the next release lets go.
    auto p = hand.transform().localPosition();
    // The lower limit of the hand's own range is the way out: reaching it empties the hand's state
    // and switches the input off within a few frames.
    p.y = hand.screenYRange.Min;
    hand.transform().SetLocalPosition(p);
    StepSeconds(0.05);
    EXPECT_EQ(Model().HandState.Value(), EHandState::Empty);
    EXPECT_FALSE(hand.IsInputOn());
    EXPECT_EQ(hand.heldItem.get(), &item);
    // The input is already off, so the release is passed to the handler directly. It must still
    // take effect, or the keepsake would stay hinged to a hand that is no longer in use.
    hand.PerformInteraction(false);
    StepSeconds(0.05);
    EXPECT_EQ(hand.heldItem.get(), nullptr);
    EXPECT_TRUE(item.IsFree());
    EXPECT_EQ(item.gameObject().GetComponent<engine::HingeJoint2D>(), nullptr);
}

// The close-up keeps its place in the right panel after it closes, where the room's right half
// lies: the room hand over a loose keepsake there must not pick it. Reopened, the board works.
TEST_F(L097BoardTest, ARoomTouchNeverPicksAKeepsakeOfTheClosedCloseUp) {
    Load();
    OpenBoard();
    auto& boardHand = Find<PhotoBoardHandController>();
    // Closes the close-up through the model alone, so the board's objects stay where they are and
    // can still be touched.
    Model().HandState.SetValue(EHandState::Empty);
    auto& item = *Find<PhotoBoardItemsTracker>().itemList[0];
    const int order = item.GetSortingOrder();
    auto& room = Find<WaitJuliaVisitMainActorController>();
    item.InteractWith(engine::RaycastHit2D{}, room.interactableActor.get());
    EXPECT_TRUE(item.IsFree());
    // The order would have grown if the touch had got as far as the raise, so the refusal comes
    // before any change to the keepsake.
    EXPECT_EQ(item.GetSortingOrder(), order);
    EXPECT_EQ(boardHand.heldItem.get(), nullptr);
    EXPECT_EQ(item.gameObject().GetComponent<engine::HingeJoint2D>(), nullptr);
    EXPECT_FALSE(Logged("is picked"));
    // The same keepsake is touched once more with the close-up open, which shows that the refusal
    // left nothing behind.
    OpenBoard();
    item.InteractWith(engine::RaycastHit2D{}, boardHand.interactableActor.get());
    EXPECT_EQ(boardHand.heldItem.get(), &item);
}

TEST_F(L097BoardTest, TheArmTiltsMaxAtTheLeftEndAndMinAtTheRight) {
    Load();
    auto& hand = Find<PhotoBoardHandController>();
    // Places the hand at x and calls TiltArm at once, so no frame can move the hand before the
    // angle is read.
    auto angleAt = [&](float x) {
        auto p = hand.transform().localPosition();
        p.x = x;
        hand.transform().SetLocalPosition(p);
        hand.TiltArm();
        float z = hand.transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    EXPECT_NEAR(angleAt(hand.screenXRange.Min), hand.armRotateRange.Max, 1e-3f);
    EXPECT_NEAR(angleAt(hand.screenXRange.Max), hand.armRotateRange.Min, 1e-3f);
    // Halfway between the ends the tilt is the mean of its two limits, as it is when the angle
    // runs evenly along the range.
    EXPECT_NEAR(angleAt((hand.screenXRange.Min + hand.screenXRange.Max) * 0.5f), (hand.armRotateRange.Min + hand.armRotateRange.Max) * 0.5f,
                1e-3f);
}

TEST_F(L097BoardTest, TheLastKeepsakeInItsPlaceRepairsTheBoardWhenItsMoveEnds) {
    Load();
    OpenBoard();
    // No step lies between the three snaps, so their slides run side by side and end together.
    for (int i = 0; i < 3; ++i) {
        auto& slot = Slot(i);
        auto& item = Keepsake(slot.itemType);
        PutNear(item, slot, 0.0f, 0.0f, 0.0f);
        slot.targetItem = &item;
        slot.CheckTargetItem();
        ASSERT_EQ(item.currentState, Item::EItemState::InSlot);
    }
    // The last keepsake is in its place from the start, yet the board is still unrepaired at 0.25
    // s and repaired at 0.35 s. The repair waits for the slide and not for the snap.
    StepSeconds(0.25);
    EXPECT_EQ(Model().PhotoBoardCondition.Value(), EPhotoBoardCondition::OnDesk);
    StepSeconds(0.1);
    EXPECT_EQ(Model().PhotoBoardCondition.Value(), EPhotoBoardCondition::Repaired);
    // The repair also closes the close-up, so the player is not left in it with nothing to do.
    EXPECT_EQ(Model().HandState.Value(), EHandState::Empty);
    auto& desk = Find<PhotoBoardInteractable>();
    EXPECT_EQ(desk.photoBoardRenderer->sprite(), desk.photoBoardRepairedSprite);
}

// ---------------------------------------------------------------- the board's fall and its touch

TEST_F(L097BoardTest, TheBoardTakesFourSecondsFromShakeToTheDeskAndShowsOnlyThere) {
    Load();
    auto& desk = Find<PhotoBoardInteractable>();
    EXPECT_FLOAT_EQ(desk.photoBoardRenderer->color().a, 0.0f);
    Model().PhotoBoardCondition.SetValue(EPhotoBoardCondition::Shake);
    const double shake = Now();
    ASSERT_TRUE(StepUntil([&] { return Model().PhotoBoardCondition.Value() == EPhotoBoardCondition::Dropped; }, 2.0));
    // The tolerance allows for the length of a frame, since a change is seen only at the end of a
    // step.
    EXPECT_NEAR(Now() - shake, 1.0, 0.02);
    EXPECT_FLOAT_EQ(desk.photoBoardRenderer->color().a, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return Model().PhotoBoardCondition.Value() == EPhotoBoardCondition::OnDesk; }, 4.0));
    // Still counted from the shake: 1 s of shaking and 3 s of falling make 4 s.
    EXPECT_NEAR(Now() - shake, 4.0, 0.03);
    auto& wall = Find<PhotoBoardOnWallController>();
    EXPECT_NEAR(wall.photoBoardPivot->localPosition().y, wall.photoBoardTargetY, 1e-3f);
    // The desk's picture fades in over a second: partly visible at 0.5 s and full at 1.05 s.
    StepSeconds(0.5);
    EXPECT_GT(desk.photoBoardRenderer->color().a, 0.1f);
    EXPECT_LT(desk.photoBoardRenderer->color().a, 0.9f);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(desk.photoBoardRenderer->color().a, 1.0f);
    // The room hand moves again once the board lies on the desk.
    EXPECT_TRUE(Find<WaitJuliaVisitMainActorController>().IsInputOn());
}

// A row gives the three model values that a touch depends on and whether it opens the close-up.
struct TouchCase {
    const char* name;
    EPhotoBoardCondition condition;
    EHandState hand;
    ESeason season;
    bool opens;
};

class L097BoardTouchTest : public L097BoardTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(L097BoardTouchTest, OpensOnlyOnTheDeskWithAnEmptyHandBeforeWinter3) {
    Load();
    const auto& c = GetParam();
    Model().PhotoBoardCondition.SetValue(c.condition);
    Model().Season.SetValue(c.season);
    Model().HandState.SetValue(c.hand);
    Find<PhotoBoardInteractable>().InteractWith(engine::RaycastHit2D{}, nullptr);
    // A refused touch must leave the hand's state as it was, so the state before the touch is the
    // expected value.
    EXPECT_EQ(Model().HandState.Value(), c.opens ? EHandState::PhotoBoard : c.hand);
}

// Each refusing row differs from the opening one in a single value, so a failure points to the
// condition that was missed.
INSTANTIATE_TEST_SUITE_P(
    Cases, L097BoardTouchTest,
    ::testing::Values(TouchCase{"OnDeskEmpty", EPhotoBoardCondition::OnDesk, EHandState::Empty, ESeason::Summer2, true},
                      TouchCase{"OnDeskWithTheDuster", EPhotoBoardCondition::OnDesk, EHandState::Duster, ESeason::Summer2, false},
                      TouchCase{"OnDeskReading", EPhotoBoardCondition::OnDesk, EHandState::Newspaper, ESeason::Summer2, false},
                      TouchCase{"OnDeskInWinter3", EPhotoBoardCondition::OnDesk, EHandState::Empty, ESeason::Winter3, false},
                      TouchCase{"Falling", EPhotoBoardCondition::Dropped, EHandState::Empty, ESeason::Summer2, false},
                      TouchCase{"Repaired", EPhotoBoardCondition::Repaired, EHandState::Empty, ESeason::Summer2, false}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

// ---------------------------------------------------------------- the duster and the dust

struct DusterCase {
    // before and after are the hand's states around one touch; dusterShown tells whether the
    // duster then lies in its place.
    const char* name;
    EHandState before;
    EHandState after;
    bool dusterShown;
};

class L097DusterTest : public L097BoardTest, public ::testing::WithParamInterface<DusterCase> {};

TEST_P(L097DusterTest, ATouchTakesOrPutsBackTheDusterOnlyWithAnEmptyOrDusterHand) {
    Load();
    const auto& c = GetParam();
    Model().HandState.SetValue(c.before);
    auto& duster = Find<DusterInteractable>();
    duster.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(Model().HandState.Value(), c.after);
    // The duster in its place is hidden while it is in the hand, so it must not be seen twice.
    EXPECT_EQ(duster.dusterPivot->gameObject().activeSelf(), c.dusterShown);
}

// The first two rows undo each other. In the last two the hand is busy, so the state stays and the
// duster remains in view.
INSTANTIATE_TEST_SUITE_P(Cases, L097DusterTest,
                         ::testing::Values(DusterCase{"Taken", EHandState::Empty, EHandState::Duster, false},
                                           DusterCase{"PutBack", EHandState::Duster, EHandState::Empty, true},
                                           DusterCase{"Reading", EHandState::Newspaper, EHandState::Newspaper, true},
                                           DusterCase{"AtTheBoard", EHandState::PhotoBoard, EHandState::PhotoBoard, true}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

TEST_F(L097BoardTest, HalfRubbedOffChangesNothingAndMoreClearsTheDustInOneSecond) {
    Load();
    auto& dust = Find<FamilyPhotoDustScratch>();
    auto* canvas = dust.scratchManager->canvas.get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FLOAT_EQ(canvas->brushScale.x, 3.0f);
    // Exactly half is not enough; the dust clears only above 0.5, as the call with 0.51 shows.
    dust.OnDustProgress(0.5f);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(canvas->brushScale.x, 3.0f);
    EXPECT_FLOAT_EQ(dust.dustRenderer->color().a, 1.0f);
    dust.OnDustProgress(0.51f);
    // The brush shrinks to nothing at once, before the fade has begun, so further strokes cannot
    // rub at dust that is already clearing.
    EXPECT_FLOAT_EQ(canvas->brushScale.x, 0.0f);
    EXPECT_FLOAT_EQ(canvas->brushScale.y, 0.0f);
    StepSeconds(0.5);
    EXPECT_GT(dust.dustRenderer->color().a, 0.1f);
    EXPECT_LT(dust.dustRenderer->color().a, 0.9f);
    EXPECT_FALSE(Logged("L097: the family photo is clean"));
    // 0.5 + 0.55 = 1.05 s covers the fade of one second. The log line must come at its end, since
    // it was still missing halfway.
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(dust.dustRenderer->color().a, 0.0f);
    EXPECT_TRUE(Logged("L097: the family photo is clean"));
}

// With the duster in hand only the duster's place is touched by a press; a press over another
// interactable (the newspaper) is a stroke.
TEST_F(L097BoardTest, WithTheDusterAPressOverAnotherInteractableRubs) {
    Load();
    auto& adam = Find<WaitJuliaVisitMainActorController>();
    Model().HandState.SetValue(EHandState::Duster);
    StepSeconds(0.1);
    auto* actor = adam.interactableActor.get();
    ASSERT_NE(actor, nullptr);
    // The list of touched objects is filled by hand, and no step follows before the press that
    // could find the real ones again.
    actor->actorInteractableItems.clear();
    actor->actorInteractableItems.emplace_back(&Find<Interaction::NewspaperInteractable>());
    adam.PerformInteraction(true);
    // The swing marks a stroke. Had the press gone to the newspaper, the hand would have begun to
    // read instead.
    EXPECT_TRUE(adam.handPivotSwingControl->enabled());
    // The stroke is ended first, so the next press counts as a new one.
    adam.PerformInteraction(false);
    // Over the duster's place the press puts the duster back.
    actor->actorInteractableItems.clear();
    actor->actorInteractableItems.emplace_back(&Find<DusterInteractable>());
    adam.PerformInteraction(true);
    EXPECT_EQ(Model().HandState.Value(), EHandState::Empty);
}

}  // namespace
