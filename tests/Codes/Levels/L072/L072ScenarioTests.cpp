// Level "L072" played headless and seeded: the counters' clock (unanswered calls, the frozen
// counters at the end, counter 1 waiting at 89, the answer rule, the checks of their scene data),
// the customers' walks and facing, the stand-ups (the fake one's timings, the pen lifted first),
// the flow's split rules, the arm's angle, the form boxes and the form filler, the no-draw zones,
// the form check and a second visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/Levels/L072/Container/ViewController/FormControllers.h"
#include "Codes/Levels/L072/Container/ViewController/InServiceManager.h"
#include "Codes/Levels/L072/Container/ViewController/NoDrawZoneControllers.h"
#include "Codes/Levels/L072/Container/WaitInDMVContainer.h"
#include "Codes/Levels/L072/Gameplay/CustomerInServiceControl.h"
#include "Codes/Levels/L072/L072LevelFlow.h"
#include "Codes/Levels/L072/WaitInDMVMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L072;
using namespace Codes::Levels::L072::Container;
using namespace Codes::Levels::L072::Container::ViewController;
using Gameplay::CustomerInServiceControl;
using Model::WaitInDMVModel;
using Direction = Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction;

// The level is loaded and stepped into "Interaction" before the body of each case, so a body
// starts with the counters already running. Cases that need a fixed situation overwrite the
// manager's public arrays or the model's values themselves.
class L072ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The wait is bounded: a flow that does not reach "Interaction" within 5 s fails here, and
    // GoogleTest then skips the test body, so no case runs in the wrong state.
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L072");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    // The live model is looked up on every call and not kept, because some cases load the level a
    // second time. It is dereferenced unchecked, so a level must be loaded when this is called.
    WaitInDMVModel& Model() { return *WaitInDMVContainer::LiveModel(); }
    L072LevelFlow& LevelFlow() { return Find<L072LevelFlow>(); }
    // A hand without an input controller counts as having its input off.
    static bool InputOn(WaitInDMVMainActorController& hand) {
        auto* input = hand.GetInputController();
        return input && input->IsInGameInputEnabled();
    }
    // The counters set for one case: every counter calling, answered, its clock at 0.
    void ResetCounters(InServiceManager& m) {
        // The time limits are left alone, so a case that sets a counter to Processing gives its
        // own limit. Clearing a customer slot here only empties the slot; it does not destroy the
        // customer that stood in it.
        for (int i = 0; i < 3; ++i) {
            m.counterStatusList[i] = CounterStatus::Calling;
            m.countersTimeCurrent[i] = 0;
            m.willCounterHaveCustomer[i] = true;
            m.customers[i] = nullptr;
        }
    }
    CustomerInServiceControl& MakeCustomer() {
        // A bare customer without outfits. It does not go through the manager, so a case places it
        // in a slot by hand.
        auto& go = engine::GameObject::Create("TestCustomer");
        return go.AddComponent<CustomerInServiceControl>();
    }
};

// ---------------------------------------------------------------- the counters

TEST_F(L072ScenarioTest, AnUnansweredCallMovesOnAfterTwentySecondsOnTheSameCounter) {
    auto& m = Find<InServiceManager>();
    ResetCounters(m);
    // 60 keeps this case clear of the numbers that do more than move the counters: 68 starts the
    // fake stand-up, 88 freezes two counters and 89 ends the level.
    Model().CallNumber.SetValue(60);
    // Counters 0 and 1 stay answered with their clocks at 0. The two updates add 0.015 s in all,
    // far from the 5 s at which they would send for someone, so a change of the number can come
    // from counter 2 alone.
    m.willCounterHaveCustomer[2] = false;
    m.countersTimeCurrent[2] = 19.99f;
    m.UpdateCounters(0.005f);  // 19.995: not yet
    EXPECT_EQ(Model().CallNumber.Value(), 60);
    m.UpdateCounters(0.01f);  // past 20 s: the next number, on counter 2
    EXPECT_EQ(Model().CallNumber.Value(), 61);
    // The clock restarts at exactly 0: the 0.005 s by which it overran 20 s (19.99 + 0.005 + 0.01
    // = 20.005) is dropped and not carried into the next call.
    EXPECT_FLOAT_EQ(m.countersTimeCurrent[2], 0.0f);
    EXPECT_EQ(m.counterStatusList[2], CounterStatus::Calling);
    EXPECT_FALSE(m.customers[2]);
}

TEST_F(L072ScenarioTest, CallsUpToEightyFiveMayGoUnansweredAndLaterOnesNever) {
    auto& m = Find<InServiceManager>();
    // A no-one-comes call decides for the number it calls: 61..85 drawn, 86 and on always answered.
    struct Case {
        int callNumber;
        bool mayBeUnanswered;
    };
    // The first value is the number showing before the call, so 84 tests the call of 85, the last
    // that may go unanswered, and 85 tests the call of 86, the first that must be answered.
    // Neither the values set nor the numbers called (61, 84, 85, 86, 88) touch 68 or 89, so no
    // stand-up gets in the way.
    for (const Case c : {Case{60, true}, Case{83, true}, Case{84, true}, Case{85, false}, Case{87, false}}) {
        SCOPED_TRACE(c.callNumber);
        int unanswered = 0;
        for (int n = 0; n < 200; ++n) {
            // Each update writes a new answer flag, raises the number and restarts the clock, so
            // all of them have to be put back before the next draw.
            ResetCounters(m);
            Model().CallNumber.SetValue(c.callNumber);
            m.willCounterHaveCustomer[0] = false;
            // The clock is already past 20 s, so an update of zero length is enough to make the
            // next call at once.
            m.countersTimeCurrent[0] = 20.5f;
            m.UpdateCounters(0.0f);
            unanswered += m.willCounterHaveCustomer[0] ? 0 : 1;
        }
        if (c.mayBeUnanswered) {
            // At one in ten, 200 draws give 20 on average with a spread of about 4, so the bounds
            // of 4 to 49 catch a missing draw or a badly wrong chance without failing on ordinary
            // luck.
            EXPECT_GT(unanswered, 3);  // about one in ten of 200
            EXPECT_LT(unanswered, 50);
        } else {
            EXPECT_EQ(unanswered, 0);
        }
    }
}

TEST_F(L072ScenarioTest, FromEightyEightCountersZeroAndTwoKeepTheirCustomersAndCounterOneWaitsAtEightyNine) {
    auto& m = Find<InServiceManager>();
    ResetCounters(m);
    auto& c0 = MakeCustomer();
    auto& c1 = MakeCustomer();
    // Counters 0 and 1 get the same overdue service, 50 s on the clock against a limit of 1 s, so
    // the only thing that can treat them differently is the rule for the number 88.
    m.counterStatusList[0] = CounterStatus::Processing;
    m.customers[0] = &c0;
    m.countersTimeLimit[0] = 1.0f;
    m.countersTimeCurrent[0] = 50.0f;
    m.counterStatusList[1] = CounterStatus::Processing;
    m.customers[1] = &c1;
    m.countersTimeLimit[1] = 1.0f;
    m.countersTimeCurrent[1] = 50.0f;
    Model().CallNumber.SetValue(88);
    m.UpdateCounters(0.1f);
    // Counter 0 is frozen (its clock back at 0, its customer kept); counter 1 finished and called 89.
    EXPECT_EQ(m.counterStatusList[0], CounterStatus::Processing);
    // The frozen counter's clock is set back and not merely stopped: it would read 50.1 after this
    // update otherwise.
    EXPECT_FLOAT_EQ(m.countersTimeCurrent[0], 0.0f);
    EXPECT_TRUE(m.customers[0]);
    EXPECT_EQ(Model().CallNumber.Value(), 89);
    EXPECT_EQ(m.counterStatusList[1], CounterStatus::Calling);
    EXPECT_FALSE(m.customers[1]);
    // Finishing empties the slot but leaves the customer alive to walk out, which is why it can
    // still be asked through the reference held here.
    EXPECT_TRUE(c1.IsLeaving());
    // Counter 1 calling at 89 never sends for anyone, however long it waits.
    m.countersTimeCurrent[1] = 30.0f;
    // 30 s is well past the 5 s at which an answered call sends for a customer, and the counter's
    // flag has no say here: the number 89 alone holds it, with its clock put back to 0.
    m.UpdateCounters(0.1f);
    EXPECT_FALSE(m.customers[1]);
    EXPECT_FLOAT_EQ(m.countersTimeCurrent[1], 0.0f);
}

TEST_F(L072ScenarioTest, AnAnsweredCallSendsForACustomerAfterFiveSecondsWhoWalksInAtFiveUnitsASecond) {
    auto& m = Find<InServiceManager>();
    ResetCounters(m);
    // These two need to stay silent for the whole walk as well, since the level is stepped for
    // several seconds below and their clocks would otherwise pass 5 s.
    m.countersTimeCurrent[0] = -1000.0f;  // counters 0 and 2 out of the way
    m.countersTimeCurrent[2] = -1000.0f;
    // 4.99 s with an update of zero length is still short of 5 s; the next update of 0.02 s brings
    // the clock to 5.01 s and sends for the customer.
    m.countersTimeCurrent[1] = 4.99f;
    m.UpdateCounters(0.0f);
    EXPECT_FALSE(m.customers[1]);
    m.UpdateCounters(0.02f);
    // The fatal check comes first because the lines after it use the customer without asking
    // again.
    ASSERT_TRUE(m.customers[1]);
    auto* customer = m.customers[1].get();
    EXPECT_EQ(customer->CurrentState(), CustomerInServiceControl::States::Walk);
    EXPECT_FALSE(customer->IsLeaving());
    // A customer sent for by the manager wears an outfit, unlike the bare one that MakeCustomer
    // builds.
    EXPECT_FALSE(customer->FrontSkin().empty());
    // Two legs: from the exit to the line in front of counter 1, then up to the counter.
    const engine::Vector3 start = customer->transform().localPosition();
    const engine::Vector3 slot = m.counterSlots[1]->localPosition();
    const float y = m.readyToGetInSlotYRef->localPosition().y;
    // The first leg runs slantwise to the point below the slot and the second straight up or down
    // to it. A start 3 to the side and 4 below the line gives a first leg of 5 units; with 2 more
    // to the counter that is 7 units, or 1.4 s.
    const float walk = (std::hypot(slot.x - start.x, y - start.y) + std::abs(slot.y - y)) / 5.0f;
    // The arrival is pinned between 0.2 s before and 0.2 s after the computed time, which leaves
    // room for whole frames. The counter turns to Processing on arrival, not when the customer is
    // sent for.
    StepSeconds(walk - 0.2);
    EXPECT_EQ(m.counterStatusList[1], CounterStatus::Calling);
    StepSeconds(0.4);
    EXPECT_EQ(m.counterStatusList[1], CounterStatus::Processing);
    EXPECT_EQ(customer->CurrentState(), CustomerInServiceControl::States::Idle);
    EXPECT_EQ(customer->Facing(), Direction::Left);
}

TEST_F(L072ScenarioTest, ACustomerFacesTheWayItWalksWithTheBackViewMirrored) {
    struct Case {
        float dx;
        bool leaving;
        Direction current, expected;
    };
    // In the first four rows the current direction is the opposite of the expected one, so
    // returning it unchanged would fail. In the last two there is no sideways move, and the
    // current direction must be kept instead of falling back to a fixed side.
    const Case cases[] = {
        {1, true, Direction::Left, Direction::Right},   {-1, true, Direction::Right, Direction::Left},
        {1, false, Direction::Right, Direction::Left},  {-1, false, Direction::Left, Direction::Right},
        {0, true, Direction::Right, Direction::Right},  {0, false, Direction::Left, Direction::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + (c.leaving ? " leaving" : " walking in"));
        EXPECT_EQ(CustomerInServiceControl::FacingFor(c.dx, c.leaving, c.current), c.expected);
    }
}

TEST_F(L072ScenarioTest, CountersWithShortListsOrAServingCounterWithoutACustomerAreLoggedNotCrashed) {
    auto& shortLists = engine::GameObject::Create("ShortCounters").AddComponent<InServiceManager>();
    // A single entry where three are needed. The manager must notice this before it indexes its
    // lists, report it and stay stopped.
    shortLists.countersTimeMin = {2.0f};
    auto& noCustomer = engine::GameObject::Create("ServingNobody").AddComponent<InServiceManager>();
    auto& m = Find<InServiceManager>();
    // Everything but the customer is filled in from the level's own manager, so the missing
    // customer is the one thing left to report.
    noCustomer.customerInServiceTemplate = m.customerInServiceTemplate;
    noCustomer.readyToGetInSlotYRef = m.readyToGetInSlotYRef;
    noCustomer.outSlots = m.outSlots;
    noCustomer.counterSlots = m.counterSlots;
    // Three empty slots pass the check on the list lengths; what is wrong is that counter 0 is set
    // to Processing below while its slot is empty.
    noCustomer.customers = {nullptr, nullptr, nullptr};
    noCustomer.countersTimeMin = noCustomer.countersTimeMax = noCustomer.countersTimeLimit = noCustomer.countersTimeCurrent = {2, 2, 2};
    noCustomer.counterStatusList = {CounterStatus::Processing, CounterStatus::Calling, CounterStatus::Calling};
    noCustomer.willCounterHaveCustomer = {true, true, true};
    // The new components check their data once the scene is stepped, so the errors can be read
    // only after this.
    StepSeconds(0.1);
    EXPECT_FALSE(shortLists.IsRunning());
    EXPECT_TRUE(noCustomer.IsRunning());
    // The manager repairs the counter by putting it back to Calling and keeps running, whereas the
    // one with short lists stops.
    EXPECT_EQ(noCustomer.counterStatusList[0], CounterStatus::Calling);
    bool shortLogged = false, servingLogged = false;
    for (const auto& e : Errors()) {
        shortLogged = shortLogged || e.find("need three entries in customers") != std::string::npos;
        servingLogged = servingLogged || e.find("counter 0 is set as serving but has no customer") != std::string::npos;
    }
    EXPECT_TRUE(shortLogged);
    EXPECT_TRUE(servingLogged);
    // An extra with no outfits keeps its own and says so.
    auto& extra = MakeCustomer();
    extra.RandomInitialize();
    EXPECT_TRUE(extra.FrontSkin().empty());
}

// ---------------------------------------------------------------- the stand-ups and the flow

TEST_F(L072ScenarioTest, TheFakeStandUpDropsTheTicketAndGivesTheHandBackAfterFiveSeconds) {
    StepSeconds(2.5);  // the entry split is over
    auto& hand = Find<WaitInDMVMainActorController>();
    // The model tells its listeners inside SetValue, so the pose, the form screen and the input
    // are checked right after it with no step between, and t0 is the moment of the call itself.
    const double t0 = Now();
    Model().CallNumber.SetValue(68);
    EXPECT_TRUE(Logged("Focus in Ticket. Drop down and rotate."));
    EXPECT_EQ(Model().AdamStandUpState.Value(), EAdamStandUpState::StandUpFakeNumber);
    EXPECT_EQ(Model().FormScreen.Value(), EFormScreen::FakeNumber);
    EXPECT_FALSE(InputOn(hand));
    EXPECT_TRUE(hand.IsStandingUp());
    StepUntil([&] { return Unlocked("L072_A0"); }, 3.0);
    EXPECT_NEAR(Now() - t0, hand.achievementDelay, 0.1);
    StepUntil([&] { return Model().AdamStandUpState.Value() == EAdamStandUpState::SitDown; }, 3.0);
    // The pose turns to SitDown at 4 s but the input comes back at 5 s. The model's pose therefore
    // does not tell whether the player has the hand back; the second between them is checked as a
    // state of its own.
    EXPECT_NEAR(Now() - t0, 4.0, 0.05);
    EXPECT_EQ(Model().FormScreen.Value(), EFormScreen::Left);
    EXPECT_FALSE(InputOn(hand));
    StepUntil([&] { return InputOn(hand); }, 2.0);
    EXPECT_NEAR(Now() - t0, 5.0, 0.05);
    EXPECT_FALSE(hand.IsStandingUp());
    EXPECT_EQ(LinesWith("SitDown Spine Animation Played!").size(), 1u);  // the start's came before "Introduction"
}

TEST_F(L072ScenarioTest, APenThatIsDownWhenTheNumberIsCalledLiftsFirst) {
    StepSeconds(2.5);
    auto& hand = Find<WaitInDMVMainActorController>();
    hand.PerformInteraction(true);
    StepSeconds(0.3);
    // Without this precondition the checks after the call would pass for a pen that had never been
    // put down.
    ASSERT_TRUE(hand.IsDrawing());
    Model().CallNumber.SetValue(68);
    EXPECT_FALSE(hand.IsDrawing());
    auto& filler = Find<FormFillerController>();
    // The pen point's trigger has to go off in the same call. Checking IsDrawing alone would miss
    // a trigger left on while the hand is carried away.
    EXPECT_FALSE(filler.drawTrigger->enabled());
}

// A move key held when the number is called: the input goes off with it, and the hand is taken
// to the call position and back to its seat alone, where it stays.
TEST_F(L072ScenarioTest, AMoveHeldWhenTheNumberIsCalledDoesNotPushTheHandOnItsWayBack) {
    StepSeconds(2.5);
    auto& hand = Find<WaitInDMVMainActorController>();
    const engine::Vector3 seat = hand.transform().localPosition();
    // The move is never released with a zero one, so if the hand kept it, it would drift as soon
    // as its input is back.
    hand.PerformMove({1, 0});
    Model().CallNumber.SetValue(68);
    StepUntil([&] { return InputOn(hand); }, 6.0);
    // The input is on again during this half second, which is when a remembered move would show in
    // the position.
    StepSeconds(0.5);
    EXPECT_NEAR(hand.transform().localPosition().x, seat.x, 0.05f);
    EXPECT_NEAR(hand.transform().localPosition().y, seat.y, 0.05f);
}

// The ticket drops at the stand-up for 68; Adam's body plays the standing music and the stand-up
// sound, and sits again with the sit-down sound and the waiting music back (the flow started it
// on "Entry"); at 89 it plays the sit-down sound again, not the stand-up one.
TEST_F(L072ScenarioTest, TheStandUpsDropTheTicketAndSwapTheMusicAndTheRealOnePlaysTheSitDownSound) {
    StepSeconds(2.5);
    auto* ticket = engine::GameObject::Find("Ticket");
    ASSERT_NE(ticket, nullptr);
    auto* ticketAnimator = ticket->GetComponent<engine::Animator>();
    ASSERT_NE(ticketAnimator, nullptr);
    // Counts the posts of one sound so far. The checks below compare such counts before and after
    // a change, which shows a sound posted twice as well as one left out.
    const auto posts = [&](int id) { return SoundTimes(id).size(); };
    // The flow's post on "Entry"; Adam's first seat posts no second one.
    const auto waiting = posts(SoundEvent::L072_Music_Waiting);
    EXPECT_EQ(waiting, 1u);
    Model().CallNumber.SetValue(68);
    // The sounds are posted with the change, but the animator needs some frames to enter "Drop".
    StepSeconds(0.1);
    EXPECT_TRUE(ticketAnimator->GetCurrentAnimatorStateInfo(0).IsName("Drop"));
    EXPECT_EQ(posts(SoundEvent::L072_Music_StandUp), 1u);
    EXPECT_EQ(posts(SoundEvent::L072_Adam_StandUp), 1u);
    EXPECT_EQ(posts(SoundEvent::L072_Music_Waiting), waiting);
    // Counted before Adam sits, because earlier posts of this sound must not be taken for the one
    // under test.
    const auto sitDowns = posts(SoundEvent::L072_Adam_SitDown);
    ASSERT_TRUE(StepUntil([&] { return Model().AdamStandUpState.Value() == EAdamStandUpState::SitDown; }, 5.0));
    EXPECT_EQ(posts(SoundEvent::L072_Music_Waiting), waiting + 1);
    EXPECT_EQ(posts(SoundEvent::L072_Adam_SitDown), sitDowns + 1);
    // Adam sits at 4 s and the hand has its input back at 5 s, so 1.5 s after the sitting the
    // first stand-up is wholly over and cannot mix with the one for 89.
    StepSeconds(1.5);
    Model().CallNumber.SetValue(89);
    StepSeconds(0.1);
    EXPECT_EQ(posts(SoundEvent::L072_Adam_SitDown), sitDowns + 2);
    EXPECT_EQ(posts(SoundEvent::L072_Adam_StandUp), 1u);
    EXPECT_EQ(posts(SoundEvent::L072_Music_StandUp), 1u);
    EXPECT_EQ(posts(SoundEvent::L072_Music_Waiting), waiting + 1);
}

// In "Introduction" a change of Adam's pose only writes "Skip split screen": no "End".
TEST_F(L072ScenarioTest, ThePoseInIntroductionOnlySkipsTheSplit) {
    // SetUp has already stepped into "Interaction", so the level is loaded again to stand in
    // "Introduction" without any step.
    LoadLevel("L072");
    ASSERT_TRUE(Flow()->IsInState("Introduction"));
    const auto skips = LinesWith("Skip split screen").size();
    Model().AdamStandUpState.SetValue(EAdamStandUpState::StandUpRealNumber);
    EXPECT_EQ(LinesWith("Skip split screen").size(), skips + 1);
    EXPECT_FALSE(Logged("InteractionToEnd"));
    // The checks above cover the call itself; this step gives a change of state put off to a later
    // frame the chance to show.
    StepSeconds(0.1);
    EXPECT_TRUE(Flow()->IsInState("Introduction"));
}

TEST_F(L072ScenarioTest, TheRealNumberEndsTheLevelInTheSameCall) {
    Model().CallNumber.SetValue(89);
    EXPECT_TRUE(Flow()->IsInState("End"));
    EXPECT_TRUE(Logged("InteractionToEnd"));
    // No form item has been ticked here, so the form check made on the way to "End" reads false.
    EXPECT_TRUE(Logged("achievement unlock: False"));
    auto& hand = Find<WaitInDMVMainActorController>();
    EXPECT_TRUE(hand.IsRealNumberCalled());
    // The fake number gives the hand back in the end; here the input is still off after the wait,
    // as the level is over.
    StepSeconds(1.5);
    EXPECT_FALSE(InputOn(hand));
}

TEST_F(L072ScenarioTest, SixtyEightWithinTwoSecondsOfInteractionSkipsTheNarrowerSplit) {
    // There is no wait after SetUp, unlike in the cases above, because the call has to fall inside
    // the first two seconds.
    Model().CallNumber.SetValue(68);
    // At 3 s Adam is still standing, as he sits at 4 s, so the value read is the split held during
    // the stand-up and not one restored after it.
    StepSeconds(3.0);
    auto* frame = LevelFlow().cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->ClipValue(), 0.55f, 0.01f);
}

TEST(L072Arm, NormalizeAngleTurnsNegativeAnglesIntoZeroTo360) {
    // Only negative angles are changed: 400 stays 400. -390 needs two turns, since -390 + 360 is
    // still -30, and ends at 330.
    const struct {
        float in, out;
    } cases[] = {{-30, 330}, {0, 0}, {30, 30}, {-390, 330}, {-180, 180}, {400, 400}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(WaitInDMVMainActorController::NormalizeAngle(c.in), c.out) << c.in;
}

TEST_F(L072ScenarioTest, TheArmAngleRunsFromMaxAtTheLeftToMinAtTheRight) {
    auto& hand = Find<WaitInDMVMainActorController>();
    hand.armPositionRangeX = {0, 10};
    // The ends become 330 and 10 before the angle is interpolated, and the path between them is
    // plain arithmetic, not the short way through 0: halfway it is (10 + 330) / 2 = 170, and a
    // quarter of the way, at x = 2.5, it would be 90.
    hand.armRotationRangeZ = {-30, 10};  // -30 is taken as 330
    EXPECT_FLOAT_EQ(hand.ArmAngleFor(-5), 10);  // limited to the range first
    EXPECT_FLOAT_EQ(hand.ArmAngleFor(0), 10);
    EXPECT_FLOAT_EQ(hand.ArmAngleFor(10), 330);
    EXPECT_FLOAT_EQ(hand.ArmAngleFor(5), 170);
    EXPECT_FLOAT_EQ(hand.ArmAngleFor(20), 330);
}

// ---------------------------------------------------------------- the forms

TEST_F(L072ScenarioTest, ABoxCountsOnceAlsoUnderAPenPutDownOverIt) {
    StepSeconds(2.5);
    auto& hand = Find<WaitInDMVMainActorController>();
    auto& filler = Find<FormFillerController>();
    auto* box = engine::GameObject::Find("BoxA");
    ASSERT_NE(box, nullptr);
    const engine::Vector3 at = box->transform().position();
    auto* body = hand.gameObject().GetComponent<engine::Rigidbody2D>();
    // Body and transform are both moved, so that physics and scene agree on the hand's place from
    // the first step on.
    body->SetPosition({at.x, at.y});
    hand.transform().SetPosition(at);
    StepSeconds(0.2);
    EXPECT_EQ(filler.NumFilled(), 0);  // over the box with the pen up: nothing
    // The hand does not move here, so the box has to be found by a pen coming down on top of it
    // and not by one sliding into it.
    hand.PerformInteraction(true);
    StepSeconds(0.4);
    EXPECT_EQ(filler.NumFilled(), 1);
    EXPECT_FALSE(box->activeSelf());
    hand.PerformInteraction(false);
    StepSeconds(0.1);
    // A second press at the same place must add nothing: the box was switched off when it was
    // filled.
    hand.PerformInteraction(true);
    StepSeconds(0.4);
    EXPECT_EQ(filler.NumFilled(), 1);
}

// A form item's tick square fills only under a drawing pen; one per pair and the unpaired one,
// and the end-of-level check reads true.
TEST_F(L072ScenarioTest, TheDrawingPenTicksAFormItemAndTheEndCheckReadsIt) {
    StepSeconds(2.5);
    auto& hand = Find<WaitInDMVMainActorController>();
    auto* body = hand.gameObject().GetComponent<engine::Rigidbody2D>();
    auto item = [](const char* name) { return engine::GameObject::Find(name)->GetComponent<Interaction::FormInteractableItem>(); };
    // Places the hand on the named item, waits for physics, draws if asked and lifts the pen. The
    // lift comes before the next call moves the hand, so that no stroke is drawn across other
    // items on the way.
    auto tick = [&](const char* name, bool draw) {
        const engine::Vector3 at = engine::GameObject::Find(name)->transform().position();
        body->SetPosition({at.x, at.y});
        hand.transform().SetPosition(at);
        StepSeconds(0.2);
        if (draw) hand.PerformInteraction(true);
        StepSeconds(0.4);
        hand.PerformInteraction(false);
        StepSeconds(0.1);
    };
    tick("FormItemYes", false);
    EXPECT_FALSE(item("FormItemYes")->IsFilled()) << "the pen up over it: not ticked";
    for (const char* name : {"FormItemNo", "FormItemCar", "FormItemDate"}) tick(name, true);
    for (const char* name : {"FormItemNo", "FormItemCar", "FormItemDate"}) EXPECT_TRUE(item(name)->IsFilled()) << name;
    // The other half of each pair must stay empty, because the end check rejects a pair with both
    // ticked.
    EXPECT_FALSE(item("FormItemYes")->IsFilled());
    EXPECT_FALSE(item("FormItemBike")->IsFilled());
    EXPECT_TRUE(Logged("FormItemNo is filled in"));
    Model().CallNumber.SetValue(89);
    EXPECT_TRUE(Logged("achievement unlock: True"));
}

TEST_F(L072ScenarioTest, TheFilledFormUnlocksOnlyWithFewerErrorsThanAllowed) {
    auto& filler = Find<FormFillerController>();
    // The error comes first so that it is already counted when the third fill arrives. Three fills
    // are enough by themselves, as the next case shows, so the error alone is what holds the
    // unlock back.
    filler.OnFillFormBox(EFormBoxType::RequireNoDraw, 1);  // one error: maxErrors 1 is reached
    for (int i = 0; i < 4; ++i) filler.OnFillFormBox(EFormBoxType::RequireDraw, 1);
    // Five boxes were reported but four count as filled: one that should stay empty adds to the
    // errors and not to the fills.
    EXPECT_EQ(filler.NumFilled(), 4);
    EXPECT_EQ(filler.NumErrors(), 1);
    StepSeconds(0.1);
    EXPECT_FALSE(Unlocked("L072_A2"));
}

TEST_F(L072ScenarioTest, TheThirdFilledBoxUnlocksTheFilledForm) {
    auto& filler = Find<FormFillerController>();
    filler.OnFillFormBox(EFormBoxType::RequireDraw, 1);
    filler.OnFillFormBox(EFormBoxType::RequireDraw, 1);
    StepSeconds(0.1);
    EXPECT_FALSE(Unlocked("L072_A2"));
    filler.OnFillFormBox(EFormBoxType::RequireDraw, 1);
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L072_A2"));
}

TEST_F(L072ScenarioTest, TheOtherFormIsWatchedOnlyWhileThePenDraws) {
    auto& checker = Find<OtherFormProgressCheckerController>();
    auto& hand = Find<WaitInDMVMainActorController>();
    StepSeconds(2.5);
    EXPECT_FALSE(checker.IsChecking());
    hand.PerformInteraction(true);
    StepSeconds(0.3);
    EXPECT_TRUE(checker.IsChecking());
    hand.PerformInteraction(false);
    // There is no step after the release, so the watching has to stop within the call that lifts
    // the pen.
    EXPECT_FALSE(checker.IsChecking());
    EXPECT_FALSE(checker.IsDone());
}

// ---------------------------------------------------------------- the no-draw zones

TEST_F(L072ScenarioTest, AZoneCountsItsEdgeAsInside) {
    auto& go = engine::GameObject::Create("EdgeZone");
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    // A square of side 2 about the origin has its edges at 1 and -1. So (1, 1) is the very corner
    // and still inside, while 1.01 is just past the edge.
    box.SetSize({2, 2});
    StepSeconds(0.05);
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {1, 0, true}, {1, 1, true}, {0, -1, true}, {1.01f, 0, false}, {0, 1.2f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(NoDrawZoneSingleController::IsPointInside(box, {c.x, c.y}), c.inside) << c.x << ", " << c.y;
}

TEST_F(L072ScenarioTest, APressInAZoneShakesTheArmAndAZoneDestroyedWithThePenLetsItDrawAgain) {
    StepSeconds(2.5);
    auto& hand = Find<WaitInDMVMainActorController>();
    auto* zone = engine::GameObject::Find("NoDrawZoneMargin");
    ASSERT_NE(zone, nullptr);
    const engine::Vector3 at = zone->transform().position();
    hand.gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({at.x, at.y});
    hand.transform().SetPosition(at);
    StepSeconds(0.2);
    ASSERT_TRUE(Model().IsPenInNoDrawZone.Value());
    // Counted before the press, so that the check at the end is for exactly one refusal sound.
    const auto cannot = SoundTimes(SoundEvent::L072_Pen_CannotDraw).size();
    auto* arm = engine::GameObject::Find("RightArm");
    auto* ink = engine::GameObject::Find("FormCanvas");
    ASSERT_TRUE(arm && ink);
    auto* scratch = ink->GetComponent<Codes::Modules::ScratchPaint::ScratchManager>();
    ASSERT_NE(scratch, nullptr);
    // The rest place is taken in the arm's local space, so that the shake is measured apart from
    // any movement of its parent.
    const engine::Vector3 rest = arm->transform().localPosition();
    hand.PerformInteraction(true);
    // The arm shakes about its place for 0.2 s and comes back to it; the pen stays up: no stroke,
    // no ink, the pen point's trigger off.
    float furthest = 0;
    // The arm is sampled on every frame of the 0.2 s (12 frames of 1/60 s) and the largest
    // distance kept, because a single look at the end would find it back in place.
    for (int f = 0; f < 12; ++f) {
        StepSeconds(1.0 / 60);
        furthest = std::max(furthest, (arm->transform().localPosition() - rest).magnitude());
    }
    EXPECT_GT(furthest, 0.01f) << "the arm did not shake";
    StepSeconds(0.2);
    EXPECT_LT((arm->transform().localPosition() - rest).magnitude(), 1e-3f);
    EXPECT_FALSE(hand.IsDrawing());
    EXPECT_FALSE(scratch->IsScratching());
    EXPECT_FALSE(scratch->IsScratched());
    EXPECT_FALSE(Find<FormFillerController>().drawTrigger->enabled());
    EXPECT_EQ(SoundTimes(SoundEvent::L072_Pen_CannotDraw).size(), cannot + 1);
    hand.PerformInteraction(false);
    // The zone goes while the pen is still inside it, so the pen does not leave by moving; the
    // flag has to be cleared by the zone's own end, or the pen would stay blocked.
    engine::Destroy(zone);
    StepSeconds(0.1);
    EXPECT_FALSE(Model().IsPenInNoDrawZone.Value());
}

// ---------------------------------------------------------------- the form check and a revisit

struct L072TestFill : Codes::Levels::L072::Container::IFormFill {
    // A form item reduced to what the check reads: its pair, with -1 for one that belongs to no
    // pair, and whether it is filled.
    L072TestFill(int pair, bool filled) : pair(pair), filled(filled) {}
    bool IsFilled() const override { return filled; }
    void SetFilled(bool f) override { filled = f; }
    int PairIndex() const override { return pair; }
    int pair;
    bool filled;
};

TEST_F(L072ScenarioTest, TheFormCheckWantsOneAnswerAPairAndTheFirstUnpairedItemFilled) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> items;
        bool correct;
    };
    // A pair needs exactly one filled item, and one bad pair spoils the whole form. Of the
    // unpaired items just the first added decides: an empty first with a filled second fails, the
    // reverse passes. With no items there is nothing to contradict, so the form is correct.
    const Case cases[] = {
        {"no items", {}, true},
        {"one of a pair", {{0, true}, {0, false}}, true},
        {"both of a pair", {{0, true}, {0, true}}, false},
        {"neither of a pair", {{0, false}, {0, false}}, false},
        {"only the second unpaired", {{-1, false}, {-1, true}}, false},
        {"only the first unpaired", {{-1, true}, {-1, false}}, true},
        {"a good pair and a bad one", {{0, true}, {0, false}, {1, false}, {1, false}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model::AchievementModel model;
        // Add is handed each item by reference. Allocating them one by one keeps their addresses
        // fixed while the vector grows.
        std::vector<std::unique_ptr<L072TestFill>> fills;
        auto& holder = engine::GameObject::Create("FormItems");
        for (const auto& [pair, filled] : c.items) {
            fills.push_back(std::make_unique<L072TestFill>(pair, filled));
            model.Add(holder, *fills.back());
        }
        EXPECT_EQ(model.IsFormCorrectlyFilled(), c.correct);
        engine::Destroy(&holder);
    }
}

TEST_F(L072ScenarioTest, ItemsWhoseObjectsAreGoneAreNotRead) {
    Model::AchievementModel model;
    // Both items are unpaired and the empty one is added first, so it would decide the check and
    // make it false. The result turns true only if the item is passed over once its scene object
    // is destroyed, although the item itself is still alive here.
    L072TestFill gone(-1, false), kept(-1, true);
    auto& a = engine::GameObject::Create("GoneItem");
    auto& b = engine::GameObject::Create("KeptItem");
    model.Add(a, gone);
    model.Add(b, kept);
    engine::Destroy(&a);
    StepSeconds(0.05);
    EXPECT_TRUE(model.IsFormCorrectlyFilled());
}

TEST_F(L072ScenarioTest, ASecondVisitStartsFromTheModelsStartingValues) {
    // 75 and Right both differ from the starting values, 58 and Left, so anything carried over
    // from the first visit shows. 75 sets off no stand-up.
    Model().CallNumber.SetValue(75);
    Model().FormScreen.SetValue(EFormScreen::Right);
    LoadLevel("L072");
    StepSeconds(0.1);
    ASSERT_NE(WaitInDMVContainer::LiveModel(), nullptr);
    EXPECT_EQ(Model().CallNumber.Value(), 58);
    EXPECT_EQ(Model().FormScreen.Value(), EFormScreen::Left);
    EXPECT_EQ(Model().AdamStandUpState.Value(), EAdamStandUpState::SitDown);
}

}  // namespace
