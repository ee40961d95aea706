// Level "L019" played headless and seeded: the flow's crowd batches and its ending, Adam's
// hot-dog handing and his flight, the parents' heads and Dad's coins, the purse's timing, the
// hot-dog seller's timeline, the crowd's side rule and the fireworks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L019/AmusementParkMainActorController.h"
#include "Codes/Levels/L019/Container/ViewController/BalloonControllers.h"
#include "Codes/Levels/L019/Container/ViewController/ParentControllers.h"
#include "Codes/Levels/L019/Container/ViewController/ParkSceneryControllers.h"
#include "Codes/Levels/L019/Container/ViewController/PugAndPlatformControllers.h"
#include "Codes/Levels/L019/Container/ViewController/SeagullControllers.h"
#include "Codes/Levels/L019/Container/ViewController/ShopControllers.h"
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "Codes/Levels/L019/Gameplay/Firework.h"
#include "Codes/Levels/L019/Gameplay/HotDog.h"
#include "Codes/Levels/L019/L019LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Brinvale/Constants/LayerConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/render/Camera.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/TopStickerBar.h"

namespace {

using namespace Codes::Levels::L019;
using namespace Codes::Levels::L019::Container;
using namespace Codes::Levels::L019::Container::ViewController;
using namespace Codes::Levels::L019::Container::ViewController::Parents;
using engine::Vector3;

// Each scenario calls Load first, sends the same commands the game uses, steps the headless clock
// and then reads the model, the controllers and the log. Commands take effect inside Send, so a
// check right after one sees the immediate result, while anything with a delay needs StepSeconds
// or StepUntil. Many tests write controller fields directly to reach a starting point without
// playing up to it.
class L019ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Returns void because the gtest ASSERT macros need it. The tenth of a second at the end lets
    // the level run its first frames, so tests start with Adam still seated and no crowd batch
    // called.
    void Load() {
        LoadLevel("L019");
        flow = &Find<L019LevelFlow>();
        adam = &Find<AmusementParkMainActorController>();
        dad = &Find<DadController>();
        mom = &Find<MomController>();
        purse = &Find<CoinPurseController>();
        seller = &Find<HotDogEmployeeController>();
        model = WaitInAmusementContainer::LiveModel();
        ASSERT_TRUE(model);
        StepSeconds(0.1);
    }
    // The forwarding reference lets a temporary command be passed in, but it goes on as an lvalue
    // because the parameter has a name. No time passes here, so several Sends in a row all happen
    // at the same moment.
    template <class C>
    void Send(C&& command) {
        WaitInAmusementContainer::Container()->SendCommand(command);
    }
    // Gives Adam n carried hot dogs, as the stand serves them.
    void Carry(int n) {
        // The serve command is sent directly, so neither the seller's timing nor a coin is
        // involved, and n hot dogs arrive without a step of the clock.
        for (int i = 0; i < n; ++i) Send(Command::ServeHotDogCommand());
    }
    // Counts the children of the parent's container, so a hot dog counts as held only once its
    // transform has really been moved under that parent.
    static int Held(ParentController& parent) { return static_cast<int>(parent.hotDogContainer->childCount()); }
    // Reads the animation on track 0. With no entry there, it returns a default string instead of
    // following a null entry, so a comparison with a clip name simply fails.
    static std::string Clip(BalloonBearController& bear) {
        auto entry = bear.spineController->skeletonAnimation->state().GetCurrent(0);
        return entry ? entry->animationName() : std::string();
    }
    // The clip value is animated, so it is compared with a small tolerance. At 1 the frame is
    // whole and the park fills it, and lower values open the split.
    bool SplitToward(float clip) const { return std::fabs(flow->cutsceneControl.frameOutlineGroupControl->clipValue - clip) < 1e-3f; }
    // These pointers own nothing. Load fills them with objects of the running level, so they are
    // null before it and must not be used in a test that has not called it.
    L019LevelFlow* flow = nullptr;
    AmusementParkMainActorController* adam = nullptr;
    DadController* dad = nullptr;
    MomController* mom = nullptr;
    CoinPurseController* purse = nullptr;
    HotDogEmployeeController* seller = nullptr;
    Model::WaitInAmusementModel* model = nullptr;
};

// ---- the flow

TEST_F(L019ScenarioTest, TheCrowdIsCalledBatchByBatchAndTheLastBatchEndsTheLevelInItsStep) {
    // The flow runs untouched here, without TriggerState, so the log times come from its own path
    // into Interaction. The 100 seconds are only an upper limit for the wait.
    Load();
    ASSERT_EQ(flow->callCrowdBatchIntervals.size(), 3u);
    ASSERT_TRUE(StepUntil([&] { return Logged("Calling crowd batch 2"); }, 100));
    const auto batches = LinesWith("Calling crowd batch");
    ASSERT_EQ(batches.size(), 3u);
    const auto interaction = LinesWith("enter Interaction");
    ASSERT_EQ(interaction.size(), 1u);
    // The first interval counts from entering Interaction and each later one from the batch before
    // it. Intervals of 10, 20 and 5, for example, would put the batches at 10, 30 and 35 seconds
    // after Interaction.
    double from = interaction[0].time;
    for (size_t i = 0; i < batches.size(); ++i) {
        EXPECT_NEAR(batches[i].time - from, flow->callCrowdBatchIntervals[i], 0.05) << "batch " << i;
        from = batches[i].time;
    }
    const auto end = LinesWith("enter End");
    ASSERT_EQ(end.size(), 1u);
    // Log times within one step are equal, so an exact match shows that End was entered in the
    // very step that called the last batch, with no further wait between them.
    EXPECT_DOUBLE_EQ(end[0].time, batches[2].time) << "the same step as the last batch";
    EXPECT_TRUE(flow->endingCam->gameObject().activeSelf()) << "not floating: the closing view";
    EXPECT_FALSE(flow->IsBatchPending());
}

TEST_F(L019ScenarioTest, AnEmptyIntervalListStillEndsTheLevel) {
    Load();
    // Proves that the flow has not called a batch yet, so clearing the list next really leaves it
    // with nothing to call.
    ASSERT_FALSE(Logged("Calling crowd batch"));
    flow->callCrowdBatchIntervals.clear();
    flow->TriggerState("Interaction");
    StepSeconds(0.1);
    // Either state is accepted, because the flow may already have moved on from End within the
    // tenth of a second.
    EXPECT_TRUE(flow->IsInState("End") || flow->IsInState("Exit"));
    EXPECT_FALSE(Logged("Calling crowd batch"));
    bool reported = false;
    for (const auto& e : Errors()) reported = reported || e.find("L019LevelFlow: no crowd batch intervals") != std::string::npos;
    EXPECT_TRUE(reported) << "the missing intervals are reported";
}

// The state Adam is in when End is entered, and whether that earns A2. The same flag also decides
// the cameras: with A2 the float camera is locked and the closing view stays off, otherwise it is
// the other way round.
struct EndingCase {
    EAdamState state;
    bool a2;
};
class L019EndingTest : public L019ScenarioTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(L019EndingTest, FloatingAtTheEndGivesA2AndKeepsTheFloatCameraOtherwiseTheClosingView) {
    const EndingCase c = GetParam();
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    // Ascending is what turns the float camera on, so every case passes through it before taking
    // its own state. Without this step the camera checks at the end would have nothing to lock or
    // hide.
    Send(Command::SwitchAdamStateCommand(EAdamState::Ascending));
    ASSERT_TRUE(flow->floatCam->gameObject().activeSelf());
    Send(Command::SwitchAdamStateCommand(c.state));
    flow->TriggerState("End");
    StepSeconds(0.5);
    EXPECT_EQ(Unlocked("L019_A2"), c.a2);
    EXPECT_EQ(flow->endingCam->gameObject().activeSelf(), !c.a2);
    EXPECT_EQ(flow->lockFloatCam, c.a2);
    // Adam is put back on his feet after End on purpose. Landing normally hides the float camera,
    // so this is the step that shows whether the lock taken at End holds.
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    EXPECT_EQ(flow->floatCam->gameObject().activeSelf(), c.a2) << "landing hides the float camera unless it is locked";
}
INSTANTIATE_TEST_SUITE_P(States, L019EndingTest,
                         ::testing::Values(EndingCase{EAdamState::Floating, true}, EndingCase{EAdamState::Ascending, false},
                                           EndingCase{EAdamState::Descending, false}));

TEST_F(L019ScenarioTest, ThePurseSplitsTheFrameWhileItIsOpenAndItsPanelShowsOnlyThen) {
    Load();
    ASSERT_TRUE(flow->pursePanel);
    EXPECT_FALSE(flow->IsPursePanelShown()) << "the whole frame shows the park alone";
    Send(Command::ToggleClutchCommand(true));
    EXPECT_TRUE(flow->IsPursePanelShown()) << "shown as the split opens";
    StepSeconds(flow->screenSplitTime + 0.1);
    EXPECT_TRUE(SplitToward(flow->showPurseClipVal));
    Send(Command::ToggleClutchCommand(false));
    // Stops a tenth of a second before the split has closed, while the hide is still pending, so
    // that the reopening below falls inside that gap.
    StepSeconds(flow->screenSplitTime - 0.1);
    EXPECT_TRUE(flow->IsPursePanelShown()) << "kept while the split closes over it";
    // Opened again while closing: the pending hide is dropped.
    Send(Command::ToggleClutchCommand(true));
    // The old hide was due 0.1 s after the reopening, so 0.3 s goes 0.2 s past it. A hide that was
    // not dropped would have taken the panel away by now.
    StepSeconds(0.3);
    EXPECT_TRUE(flow->IsPursePanelShown());
    Send(Command::ToggleClutchCommand(false));
    StepSeconds(flow->screenSplitTime + 0.1);
    EXPECT_TRUE(SplitToward(1.0f));
    EXPECT_FALSE(flow->IsPursePanelShown()) << "hidden once the frame is whole again";
}

TEST_F(L019ScenarioTest, ACoinChangeShowsThePursePanelWithItsCoinsAndItHidesAfterThePurseCloses) {
    Load();
    Send(Command::SwitchCoinCountCommand(2));
    EXPECT_TRUE(flow->IsPursePanelShown());
    // The coins start 1 s after the change, 0.2 s apart, and each flies for 0.5 s. The second one
    // therefore lands at 1.7 s, and both are counted by 2 s.
    StepSeconds(2.0);
    EXPECT_EQ(purse->displayCoinCount, 2) << "the coins animate in the shown panel";
    // The purse closes first and the split only starts to close then. That is why the panel must
    // still be shown at this moment and goes away one split time later.
    ASSERT_TRUE(StepUntil([&] { return !purse->isOpened; }, 6));
    EXPECT_TRUE(flow->IsPursePanelShown());
    StepSeconds(flow->screenSplitTime + 0.1);
    EXPECT_FALSE(flow->IsPursePanelShown());
    // The next change opens it again, and its coins count on from the last.
    Send(Command::SwitchCoinCountCommand(3));
    EXPECT_TRUE(flow->IsPursePanelShown());
    StepSeconds(2.0);
    EXPECT_EQ(purse->displayCoinCount, 3);
}

TEST_F(L019ScenarioTest, TheSwitchesLogEveryTimeAndTheCoinCountIsATotal) {
    Load();
    Send(Command::SwitchCoinCountCommand(3));
    // The command carries the new total, not an amount to add: after 3 and then 5 the model holds
    // 5, not 8. Code that gives or takes coins has to work out the new total from the current one.
    Send(Command::SwitchCoinCountCommand(5));
    EXPECT_EQ(model->NumCoins.Value(), 5u);
    int told = 0;
    // A subscriber is called with the current value as it subscribes. Adam is already sitting, so
    // the switch below writes its log line but leaves the value unchanged and notifies nobody, and
    // the count stays at 1.
    model->AdamState.Subscribe(*adam, [&](EAdamState) { ++told; });
    Send(Command::SwitchAdamStateCommand(EAdamState::Sitting));
    EXPECT_EQ(told, 1) << "only the subscription's own first call";
    EXPECT_EQ(LinesWith("Adam state became: Sitting").size(), 1u);
    EXPECT_EQ(LinesWith("Num coins became: ").size(), 2u);
}

// ---- Adam's hot dogs

// (carried, given before) -> what Dad and Mom hold afterwards, what Adam keeps.
struct HandingCase {
    // In each case dad, mom and kept add up to carried, and givenAfter is givenBefore plus what
    // the two parents received. With 3 carried and 0 given, 1 + 1 + 1 is 3 and the count of given
    // hot dogs goes from 0 to 2.
    int carried, givenBefore;
    int dad, mom, kept, givenAfter;
};
class L019HandingTest : public L019ScenarioTest, public ::testing::WithParamInterface<HandingCase> {};

TEST_P(L019HandingTest, SittingDownHandsTheTopHotDogsToDadThenMom) {
    const HandingCase c = GetParam();
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Carry(c.carried);
    // The order is noted before Adam sits down, because handing over takes hot dogs out of his
    // list and the test could no longer tell which one had been on top.
    std::vector<engine::Transform*> stack;
    for (auto& h : adam->hotDogs) stack.push_back(&h->transform());
    // Only the counter is set, and no hot dog is placed with a parent for it. Held therefore
    // counts just what this one sitting down hands over, and a case that starts at 2 expects both
    // containers to stay empty.
    adam->numHotDogsGiven = c.givenBefore;
    Send(Command::SwitchAdamStateCommand(EAdamState::Sitting));
    EXPECT_EQ(Held(*dad), c.dad);
    EXPECT_EQ(Held(*mom), c.mom);
    EXPECT_EQ(static_cast<int>(adam->hotDogs.size()), c.kept);
    EXPECT_EQ(adam->numHotDogsGiven, c.givenAfter);
    if (c.dad == 1) {
        EXPECT_EQ(stack.back()->parent(), dad->hotDogContainer.get()) << "Dad gets the top one";
    }
    if (c.dad == 1 && c.mom == 1) {
        // The last entry is the top of the stack, so the one before it is next. With three
        // carried, Dad has entry 2, Mom entry 1, and entry 0 stays with Adam.
        EXPECT_EQ(stack[stack.size() - 2]->parent(), mom->hotDogContainer.get()) << "Mom the next";
    }
    StepSeconds(0.5);
    EXPECT_EQ(Unlocked("L019_A0"), c.mom == 1) << "Mom's hot dog gives A0";
}
INSTANTIATE_TEST_SUITE_P(Cases, L019HandingTest,
                         ::testing::Values(HandingCase{3, 0, 1, 1, 1, 2},  // two at once: the top to Dad, the next to Mom
                                           HandingCase{1, 0, 1, 0, 0, 1},  // one: Dad's
                                           HandingCase{1, 1, 0, 1, 0, 2},  // the next one: Mom's
                                           HandingCase{4, 2, 0, 0, 4, 2},  // both have theirs: nothing more
                                           HandingCase{0, 0, 0, 0, 0, 0}));

TEST_F(L019ScenarioTest, TheTenthCarriedHotDogGivesA1AndEachIsStackedOnTheOneBelow) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    // Nine first and then one more checks both sides of the limit: a rule that gave A1 one hot dog
    // too early would already fail at nine.
    Carry(9);
    StepSeconds(0.5);
    EXPECT_FALSE(Unlocked("L019_A1"));
    Carry(1);
    StepSeconds(0.5);
    EXPECT_TRUE(Unlocked("L019_A1"));
    ASSERT_EQ(adam->hotDogs.size(), 10u);
    // Starts at 1 because the lowest hot dog has none below it. Each one is drawn one sorting
    // order above its neighbour and sits on that neighbour's stack point, so a gap or a swapped
    // order anywhere in the pile shows up.
    for (size_t i = 1; i < adam->hotDogs.size(); ++i) {
        auto& below = *adam->hotDogs[i - 1];
        auto& above = *adam->hotDogs[i];
        EXPECT_EQ(above.hotDogRenderer->sortingOrder(), below.hotDogRenderer->sortingOrder() + 1);
        EXPECT_NEAR((above.transform().position() - below.stackPoint->position()).magnitude(), 0.0f, 1e-4f);
    }
}

// ---- Adam in the air

TEST_F(L019ScenarioTest, BalloonsLiftAdamPopsLowerHimAndHeWalksAgainAfterLanding) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    // The arguments are null because only the count of attached balloons matters here. Walking,
    // the fourth balloon starts the ascent. In the air, a pop down to three makes Adam float and a
    // pop down to two makes him sink.
    for (int i = 0; i < 3; ++i) Send(Command::ServeBalloonCommand(nullptr, nullptr));
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Walking) << "three balloons are not enough";
    Send(Command::ServeBalloonCommand(nullptr, nullptr));
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Ascending);
    EXPECT_TRUE(adam->floatingAdam->simulated());
    // Gravity is driven towards ascendGrav during the take-off, which lasts floatTransitTime. The
    // extra half second makes sure the full value has been reached.
    StepSeconds(adam->floatTransitTime + 0.5);
    EXPECT_NEAR(adam->floatingAdam->gravityScale(), adam->ascendGrav, 1e-4f);
    EXPECT_GT(adam->floatingAdam->transform().localPosition().y, 0.5f) << "he rises";
    Send(Command::PopBalloonCommand());
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Floating);
    EXPECT_FLOAT_EQ(adam->floatingAdam->gravityScale(), 0.0f);
    Send(Command::PopBalloonCommand());
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Descending);
    EXPECT_FLOAT_EQ(adam->floatingAdam->gravityScale(), adam->descendGrav);
    // Switching off the simulation of his body is the sign of touchdown. His local height is set
    // to exactly 0 with it, so no remainder of the fall is left for the next flight.
    ASSERT_TRUE(StepUntil([&] { return !adam->floatingAdam->simulated(); }, 30)) << "he lands";
    EXPECT_FLOAT_EQ(adam->floatingAdam->transform().localPosition().y, 0.0f);
    // After touchdown he stays in Descending for floatTransitTime before he walks. The two steps
    // look 0.2 s before and 0.2 s after that moment, so a switch that comes too early or too late
    // fails.
    StepSeconds(adam->floatTransitTime - 0.2);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Descending);
    StepSeconds(0.4);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Walking);
    EXPECT_EQ(adam->numAttachedBalloons, 2) << "two balloons stay tied to him";
    EXPECT_FALSE(adam->IsWindBlowing());
}

TEST_F(L019ScenarioTest, APopDuringTheTakeOffLeavesAdamHovering) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    for (int i = 0; i < 4; ++i) Send(Command::ServeBalloonCommand(nullptr, nullptr));
    // The pop comes halfway through the take-off, while gravity is still being driven. The full
    // transit time stepped afterwards is longer than what remained, so a take-off that kept
    // running would have overwritten the zero by then.
    StepSeconds(adam->floatTransitTime * 0.5);
    Send(Command::PopBalloonCommand());
    StepSeconds(adam->floatTransitTime);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Floating);
    EXPECT_FLOAT_EQ(adam->floatingAdam->gravityScale(), 0.0f) << "the take-off no longer drives the gravity";
}

TEST_F(L019ScenarioTest, APopWithoutBalloonsIsAnErrorAndChangesNothing) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::PopBalloonCommand());
    // The count stays at zero instead of going negative. A negative count would make later
    // balloons fall short of the four that lift him.
    EXPECT_EQ(adam->numAttachedBalloons, 0);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Walking);
    bool reported = false;
    for (const auto& e : Errors()) reported = reported || e.find("Balloon popped when the number attached is zero!") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(L019ScenarioTest, SeatedAdamIgnoresMovesAndInTheAirHisInteractionsAreIgnored) {
    Load();
    const Vector3 at = adam->transform().position();
    adam->PerformMove({1, 0});
    StepSeconds(0.5);
    EXPECT_NEAR((adam->transform().position() - at).magnitude(), 0.0f, 1e-3f);
    EXPECT_TRUE(adam->sittingAdam->gameObject().activeSelf());
    // The same interaction button means different things by state: seated it makes Adam stand up
    // and walk, while rising it does nothing, as the end of this test shows.
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Walking);
    for (int i = 0; i < 4; ++i) Send(Command::ServeBalloonCommand(nullptr, nullptr));
    // Both axes are pushed at once to show that only the vertical part is discarded while he
    // rises.
    adam->PerformMove({0.5f, 1});
    EXPECT_FLOAT_EQ(adam->floatInput.y, 0.0f) << "rising: the move's y is dropped";
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Ascending);
}

// ---- the parents

TEST(L019HeadPose, LooksTowardsAPointMirroredToTheRightWrappedAndClamped) {
    const MorvLib::Types::MinMaxFloat range{-30, 30};
    struct Case {
        const char* name;
        engine::Vector2 to;
        float scaleX, angle;
    };
    // The unmirrored head faces left, so a target on the right gets scaleX -1 and the plain angle,
    // while one on the left is measured from the left direction. For (-10, 5) the direction is
    // 153.435 degrees, and less 180 that is -26.565. For (-10, -2) it is -168.69, and plus 180
    // that is 11.31. The clamp comes last: (-10, -10) gives 45, cut to 30.
    const Case cases[] = {
        {"right", {10, 0}, -1, 0},
        {"left", {-10, 0}, 1, 0},
        {"up-left", {-10, 5}, 1, -26.565f},
        {"down-left (wraps)", {-10, -2}, 1, 11.31f},
        {"up-right clamped", {10, 10}, -1, 30},
        {"down-right clamped", {10, -10}, -1, -30},
        {"steep down-left clamped", {-10, -10}, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pose = ParentController::HeadPoseTowards({0, 0}, c.to, range);
        EXPECT_FLOAT_EQ(pose.scaleX, c.scaleX);
        EXPECT_NEAR(pose.angle, c.angle, 1e-2f);
    }
}

TEST_F(L019ScenarioTest, DadsFirstTalkGivesFiveCoinsAndKeepsACoinThatCameMeanwhile) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::TalkToDadCommand(true));
    EXPECT_FLOAT_EQ(dad->headRoot->localScale().x, -1.0f) << "he turns to Adam at once";
    // This reaches 3.5 s after the talk began. Dad's bubble closed at 2.2 s and Adam is held for 2
    // s beyond that, until 4.2 s, so he must still be locked here and free at the 4.3 s check.
    StepSeconds(dad->requestDelay + 0.5);
    EXPECT_TRUE(adam->moveLockout) << "Adam waits while Dad answers";
    // A floor coin reaches the purse while Dad's coins bubble is open.
    Send(Command::SwitchCoinCountCommand(model->NumCoins.Value() + 1));
    StepSeconds(0.8);  // 4.3 s: his bubble closed at 2.2 s
    EXPECT_FALSE(adam->moveLockout) << "let go 2 s after his own bubble has closed";
    // Dad has to add his five to the total as it stands when he sends them: 1 + 5 is 6. Had he
    // used the total from the start of the talk, the purse would show 5 and the floor coin would
    // be lost.
    ASSERT_TRUE(StepUntil([&] { return model->NumCoins.Value() >= 6; }, 3));
    EXPECT_EQ(model->NumCoins.Value(), 6u);
    const auto given = LinesWith("Num coins became: 6");
    ASSERT_EQ(given.size(), 1u);
    EXPECT_NEAR(given[0].time - LinesWith("Num coins became: 1")[0].time, 1.5, 0.1) << "sent as the bubble starts closing";
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(dad->headRoot->localScale().x, 1.0f) << "he turns back when his hot-dog bubble has closed";
    // A later talk gives nothing.
    Send(Command::TalkToDadCommand(false));
    // The first talk's coins came 5 s after it began, so 6 s is long enough for a second gift to
    // have arrived if there were one.
    StepSeconds(6.0);
    EXPECT_EQ(model->NumCoins.Value(), 6u);
}

TEST_F(L019ScenarioTest, TalkingToDadWithoutABubbleReportsItAndDoesNotHoldAdam) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    // Taking the bubble away before the talk covers the early exit. The locks must not be set on
    // that path, because it is the bubble's closing that later leads to Adam's release.
    adam->bubble = nullptr;
    Send(Command::TalkToDadCommand(true));
    EXPECT_FALSE(adam->moveLockout);
    EXPECT_FALSE(adam->interactionLockout);
    bool reported = false;
    for (const auto& e : Errors()) reported = reported || e.find("no bubble to ask Dad with") != std::string::npos;
    EXPECT_TRUE(reported);
    // Runs past the 4.2 s at which a normal first talk lets Adam go, so a lock set by a delayed
    // step of the talk would be noticed too.
    StepSeconds(5.0);
    EXPECT_FALSE(adam->moveLockout) << "nothing holds him later either";
}

TEST_F(L019ScenarioTest, WithAdamFloatingAtTheEndBothParentsLookUpAtHim) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    for (int i = 0; i < 4; ++i) Send(Command::ServeBalloonCommand(nullptr, nullptr));
    StepSeconds(adam->floatTransitTime + 1.0);
    Send(Command::PopBalloonCommand());
    ASSERT_EQ(model->AdamState.Value(), EAdamState::Floating);
    flow->TriggerState("End");
    StepSeconds(0.1);
    // They turn towards the main actor's own place (his walking body under the balloons).
    const Vector3 at = adam->transform().position();
    // The casts give both pointers one common type, which the braced list needs in order to be
    // looped over.
    for (ParentController* parent : {static_cast<ParentController*>(dad), static_cast<ParentController*>(mom)}) {
        const Vector3 head = parent->headRoot->position();
        // The expected pose comes from the same function the table test pins with fixed numbers.
        // What is checked here is therefore that each parent uses its own head position, its own
        // range and Adam's place.
        const auto pose = ParentController::HeadPoseTowards({head.x, head.y}, {at.x, at.y}, parent->headRotRange);
        SCOPED_TRACE(EngineEnumName(parent->parent));
        EXPECT_FLOAT_EQ(parent->headRoot->localScale().x, pose.scaleX);
        // Angles are compared modulo a full turn, because the transform may report -30 degrees as
        // 330. The remainder of 330 - (-30) by 360 is 0, so both readings count as equal.
        EXPECT_NEAR(std::remainder(parent->headRoot->localEulerAngles().z - pose.angle, 360.0f), 0.0f, 1e-2f);
    }
    EXPECT_LT(at.x, dad->headRoot->position().x);
    EXPECT_FLOAT_EQ(dad->headRoot->localScale().x, 1.0f) << "Adam is left of Dad: Dad's head is not mirrored";
    EXPECT_TRUE(flow->lockFloatCam);
}

TEST_F(L019ScenarioTest, AtTheEndTheHeadsTiltToEightDegreesKeepingTheirMirroring) {
    Load();
    // Mirrors the head by hand before End. Adam is not floating here, so the fixed tilt is used,
    // and it must change the rotation alone: writing the scale as well would turn Dad to the other
    // side.
    dad->headRoot->SetLocalScale({-1, 1, 1});
    flow->TriggerState("End");
    StepSeconds(0.1);
    EXPECT_NEAR(dad->headRoot->localEulerAngles().z, 8.0f, 1e-3f);
    EXPECT_NEAR(mom->headRoot->localEulerAngles().z, 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(dad->headRoot->localScale().x, -1.0f);
}

// ---- the purse and the stand

TEST_F(L019ScenarioTest, ThePurseOpensAtOnceCountsEachCoinAsItLandsAndClosesAfterTheLastChange) {
    Load();
    EXPECT_FALSE(purse->isOpened) << "the initial count does not open it";
    Send(Command::SwitchCoinCountCommand(3));
    // The split is requested at once, but the purse itself opens only when the first coin starts,
    // 1 s after the change. These are two separate steps, and the checks below follow both.
    EXPECT_FALSE(purse->isOpened);
    StepSeconds(0.2);
    EXPECT_LT(flow->cutsceneControl.frameOutlineGroupControl->clipValue, 1.0f) << "the panel is asked for at once";
    StepSeconds(0.85);  // 1.05 s: the first coin started at 1 s
    EXPECT_TRUE(purse->isOpened);
    EXPECT_EQ(purse->displayCoinCount, 0);
    StepSeconds(0.5);  // 1.55 s: the first landed at 1.5 s
    EXPECT_EQ(purse->displayCoinCount, 1);
    StepSeconds(0.45);  // 2.0 s: the third (started 1.4 s) lands at 1.9 s
    EXPECT_EQ(purse->displayCoinCount, 3);
    // Closing comes 3 + 3 x 0.2 s after the first coin; a change before then pushes it back.
    StepSeconds(2.0);  // 4.0 s
    EXPECT_TRUE(purse->isOpened);
    // The purse was due to close at 1 + 3.6 = 4.6 s. This single coin at 4.0 s moves that to 4.0 +
    // 3 + 0.2 = 7.2 s, so the purse is still open at 7.05 s and closed at 7.35 s. It is already
    // open, so the coin leaves without the 1 s wait.
    Send(Command::SwitchCoinCountCommand(2));
    EXPECT_EQ(purse->displayCoinCount, 3);
    StepSeconds(0.05);
    EXPECT_EQ(purse->displayCoinCount, 2) << "a spent coin counts as it leaves";
    StepSeconds(3.0);
    EXPECT_TRUE(purse->isOpened) << "3.2 s after the spend";
    StepSeconds(0.3);
    EXPECT_FALSE(purse->isOpened);
}

class L019SellerTest : public L019ScenarioTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(L019SellerTest, TheSellerTakesTheCoinServesAfterHisPunchAndDozesOffLater) {
    const uint32_t coins = GetParam();
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::SwitchCoinCountCommand(coins));
    Send(Command::BuyItemCommand(EItem::HotDog));
    // The count is unsigned, so the case without coins is kept apart: 0 - 1 would wrap to a huge
    // number instead of staying at 0.
    EXPECT_EQ(model->NumCoins.Value(), coins ? coins - 1 : 0u) << "the coin is taken at once";
    const double bought = Now();
    ASSERT_TRUE(StepUntil([&] { return seller->awake; }, 2.0));
    EXPECT_NEAR(Now() - bought, seller->punchTime * 0.5, 0.02) << "the look switches at the top of the punch";
    // Takes off the time the wait above has used, so this and the later marks count from the
    // purchase and not from the moment he woke.
    StepSeconds(1.2 - (Now() - bought));  // 1.2 s
    EXPECT_EQ(adam->hotDogs.size(), 0u);
    StepSeconds(0.2);  // 1.4 s: with a coin, served 1 s after the 0.3 s punch
    EXPECT_EQ(adam->hotDogs.size(), coins ? 1u : 0u);
    // The serve punch ends at 1.6 s, the no-money bubble has closed at 1.5 s: he dozes off 5 s
    // later, at the top of one more punch.
    StepSeconds(4.9);  // 6.3 s
    // The 5 s count from 1.6 s with a coin and from 1.5 s without, and half of the 0.3 s punch is
    // added. He therefore dozes off at about 6.75 or 6.65 s, and the checks at 6.3 and 7.0 s
    // enclose both cases.
    EXPECT_TRUE(seller->awake);
    StepSeconds(0.7);  // 7.0 s
    EXPECT_FALSE(seller->awake) << "dozing again 5 s after the serve punch or the bubble";
}
INSTANTIATE_TEST_SUITE_P(Coins, L019SellerTest, ::testing::Values(3u, 0u));

TEST_F(L019ScenarioTest, ASecondPurchaseDuringTheWakePunchStillServesTheCoinTaken) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::SwitchCoinCountCommand(3));
    Send(Command::BuyItemCommand(EItem::HotDog));
    StepSeconds(0.1);
    ASSERT_TRUE(seller->IsPunching());
    // The second purchase arrives 0.1 s into the 0.3 s wake punch, before the first hot dog has
    // been served. Each purchase takes its coin at once, so the total goes 3, 2, 1 and both must
    // still be served.
    Send(Command::BuyItemCommand(EItem::HotDog));
    EXPECT_EQ(model->NumCoins.Value(), 1u);
    StepSeconds(3.0);
    EXPECT_EQ(adam->hotDogs.size(), 2u) << "two coins taken, two hot dogs";
}

TEST_F(L019ScenarioTest, APurchaseWhileAwakeServesAfterTheServeDelayWithoutAWakePunch) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::SwitchCoinCountCommand(3));
    Send(Command::BuyItemCommand(EItem::HotDog));
    // By now the first hot dog was served at 1.3 s and the serve punch ended at 1.6 s, so the
    // seller is awake with his doze timer running. That is the situation this test needs.
    StepSeconds(2.0);
    ASSERT_TRUE(seller->awake && seller->IsSleepPending());
    Send(Command::BuyItemCommand(EItem::HotDog));
    EXPECT_FALSE(seller->IsPunching());
    // The purchase cancels the pending doze, otherwise the seller could fall asleep in the middle
    // of serving. With no wake punch, the hot dog comes 1 s after the purchase, between the checks
    // at 0.95 and 1.05 s.
    EXPECT_FALSE(seller->IsSleepPending());
    StepSeconds(0.95);
    EXPECT_EQ(adam->hotDogs.size(), 1u);
    StepSeconds(0.1);
    EXPECT_EQ(adam->hotDogs.size(), 2u);
}

// ---- the balloon bear

TEST_F(L019ScenarioTest, OneCoinBuysTwoBalloonsHandedOverASecondLaterAndTiedToAdam) {
    Load();
    auto* bear = engine::FindObjectOfType<BalloonBearController>();
    ASSERT_TRUE(bear);
    ASSERT_EQ(bear->balloons.size(), 6u);
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::SwitchCoinCountCommand(1));
    Send(Command::BuyItemCommand(EItem::Balloon));
    EXPECT_EQ(model->NumCoins.Value(), 0u);
    // The stock index moves on at the purchase, a second before the balloons are handed over. A
    // second purchase within that second therefore takes the next two and not the same pair.
    EXPECT_EQ(bear->balloonIndex, 2);
    StepSeconds(0.9);
    EXPECT_EQ(adam->numAttachedBalloons, 0);
    StepSeconds(0.2);
    EXPECT_EQ(adam->numAttachedBalloons, 2) << "both handed over 1 s after the purchase";
    auto* first = bear->balloons[0].get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetAnchorHinge()->connectedBody(), adam->balloonAnchor.get());
    EXPECT_EQ(first->balloonBodyCollider->gameObject().layer(), Brinvale::Constants::LayerId::OnlySelfAndWater);
    // Gives the hinges time to settle after the handover. The body they are connected to is set at
    // once, but the cord needs a few physics steps to be pulled to Adam's anchor.
    StepSeconds(2.0);
    const auto knot = first->GetAnchorHinge()->transform().position();
    EXPECT_LT((knot - adam->balloonAnchor->transform().position()).magnitude(), 0.3f) << "the cord hangs from Adam's anchor";
    // Two more lift him; his balloons rise with him.
    Send(Command::SwitchCoinCountCommand(1));
    Send(Command::BuyItemCommand(EItem::Balloon));
    StepSeconds(4.0);
    ASSERT_EQ(model->AdamState.Value(), EAdamState::Ascending);
    for (int i = 0; i < 4; ++i) {
        auto* b = bear->balloons[static_cast<size_t>(i)].get();
        const auto at = b->GetAnchorHinge()->transform().position();
        // The limit is wider than the 0.3 used on the ground, because the cords trail a little
        // behind the anchor while he rises. It still catches a balloon that was left behind or
        // flew ahead.
        EXPECT_LT((at - adam->balloonAnchor->transform().position()).magnitude(), 0.5f) << "balloon " << i << " at " << at.y;
    }
}

TEST_F(L019ScenarioTest, WithoutACoinOrBalloonsTheBearTakesNothing) {
    Load();
    auto* bear = engine::FindObjectOfType<BalloonBearController>();
    ASSERT_TRUE(bear);
    Send(Command::BuyItemCommand(EItem::Balloon));
    EXPECT_EQ(bear->balloonIndex, 0) << "no coin";
    EXPECT_TRUE(bear->requestMoneyIcon->gameObject().activeSelf());
    // With index 5 of 6 a pair would reach past the end of the list. The purchase has to stop at 6
    // and still cost one full coin, so the total goes from 2 to 1.
    bear->balloonIndex = 5;  // one balloon left
    Send(Command::SwitchCoinCountCommand(2));
    Send(Command::BuyItemCommand(EItem::Balloon));
    EXPECT_EQ(bear->balloonIndex, 6) << "the last balloon alone, nothing read past the stock";
    EXPECT_EQ(model->NumCoins.Value(), 1u);
    Send(Command::BuyItemCommand(EItem::Balloon));
    EXPECT_EQ(model->NumCoins.Value(), 1u) << "sold out: no coin taken";
    EXPECT_TRUE(bear->noMoreBalloonsIcon->gameObject().activeSelf());
}

TEST_F(L019ScenarioTest, ASoldOutBearServesNothingAndAdamIsLetGoHisWaitAfterHisBubbleHasClosed) {
    Load();
    auto* bear = engine::FindObjectOfType<BalloonBearController>();
    ASSERT_TRUE(bear && bear->spineController);
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::SwitchCoinCountCommand(2));
    // An index equal to the size means that nothing is left. Setting it directly saves buying the
    // whole stock, which would also have lifted Adam off the ground.
    bear->balloonIndex = static_cast<int>(bear->balloons.size());
    // A request differs from a purchase: Adam is locked and shows his own bubble first, and the
    // bear is asked only when that bubble has closed. BuyItemCommand skips this and reaches the
    // shop directly.
    Send(Command::RequestItemCommand(EItem::Balloon));
    const double asked = Now();
    EXPECT_TRUE(adam->moveLockout && adam->interactionLockout);
    const double closed = adam->bubbleShowTime + adam->bubble->bubbleTransitionDuration;
    ASSERT_TRUE(StepUntil([&] { return bear->noMoreBalloonsIcon->gameObject().activeSelf(); }, 5));
    EXPECT_NEAR(Now() - asked, closed, 0.05) << "the bear is asked as Adam's bubble has closed";
    EXPECT_EQ(Clip(*bear), "Talking");
    EXPECT_EQ(model->NumCoins.Value(), 2u) << "sold out: no coin taken";
    EXPECT_TRUE(adam->moveLockout);
    // Nothing is served, so only the timed release can free Adam. If that wait were missing, a
    // sold-out bear would leave him locked for good.
    ASSERT_TRUE(StepUntil([&] { return !adam->moveLockout; }, 5));
    EXPECT_NEAR(Now() - asked, closed + adam->waitForResponseTime, 0.05) << "let go his wait after his bubble";
    EXPECT_FALSE(adam->interactionLockout);
    EXPECT_EQ(adam->numAttachedBalloons, 0);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Walking);
    StepSeconds(1.0);
    EXPECT_EQ(Clip(*bear), "Idle") << "back to idle once its bubble has closed";
}

TEST_F(L019ScenarioTest, TheBearTalksWhenItAsksForMoneyAndReachesOutWhenItPassesBalloons) {
    Load();
    auto* bear = engine::FindObjectOfType<BalloonBearController>();
    ASSERT_TRUE(bear && bear->spineController);
    EXPECT_EQ(Clip(*bear), "Idle");
    Send(Command::BuyItemCommand(EItem::Balloon));
    EXPECT_EQ(Clip(*bear), "Talking") << "no coin: it asks for money";
    StepSeconds(bear->bubbleShowTime + 0.5);
    EXPECT_EQ(Clip(*bear), "Idle");
    Send(Command::SwitchCoinCountCommand(1));
    Send(Command::BuyItemCommand(EItem::Balloon));
    EXPECT_EQ(Clip(*bear), "PassBalloon");
    // The two delays together are the time from the purchase to the handover. The tenth of a
    // second on top lets the bear return to its idle clip.
    StepSeconds(bear->grabBalloonDelay + bear->passBalloonDelay + 0.1);
    EXPECT_EQ(Clip(*bear), "Idle") << "idle again once it has handed them over";
}

TEST_F(L019ScenarioTest, ANewerRequestDropsTheReleaseWaitOfTheOneBefore) {
    Load();
    auto* bear = engine::FindObjectOfType<BalloonBearController>();
    ASSERT_TRUE(bear);
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::SwitchCoinCountCommand(1));
    // A balloon request: the bear serves 1 s after Adam's bubble; its release wait is dropped by the serve.
    Send(Command::RequestItemCommand(EItem::Balloon));
    const double closed = adam->bubbleShowTime + adam->bubble->bubbleTransitionDuration;
    StepSeconds(closed + 0.05);
    EXPECT_TRUE(adam->IsReleasePending());
    // The handover comes 1 s after the bubble has closed, and it frees Adam itself. The pending
    // release must be dropped with it, or it would fire later and cut short the lock of a
    // following request.
    ASSERT_TRUE(StepUntil([&] { return adam->numAttachedBalloons == 2; }, 3));
    EXPECT_FALSE(adam->IsReleasePending()) << "served: no wait left";
    // A request without coins: its release comes its own wait after its own bubble, not earlier.
    Send(Command::RequestItemCommand(EItem::HotDog));
    StepSeconds(closed + 0.1);
    EXPECT_TRUE(adam->IsReleasePending());
    // A newer request before that wait has run replaces it: Adam stays held through the new bubble.
    Send(Command::RequestItemCommand(EItem::Balloon));
    EXPECT_FALSE(adam->IsReleasePending()) << "the older wait is dropped";
    const double asked = Now();
    ASSERT_TRUE(StepUntil([&] { return !adam->moveLockout; }, 8));
    // The single coin was spent on the first pair, so this request is not served and ends by its
    // timed release. An older wait still running would have freed Adam before his new bubble had
    // closed.
    EXPECT_NEAR(Now() - asked, closed + adam->waitForResponseTime, 0.05) << "released by the newer request's own wait";
}

TEST_F(L019ScenarioTest, BalloonsPastTheLiftingOneAskForTheAscentAgainAndChangeNothing) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    for (int i = 0; i < 4; ++i) Send(Command::ServeBalloonCommand(nullptr, nullptr));
    ASSERT_EQ(model->AdamState.Value(), EAdamState::Ascending);
    int told = 0;
    // Subscribed only after the ascent has begun, so the first call reports Ascending and a second
    // call could come only from a real change of state.
    model->AdamState.Subscribe(*adam, [&](EAdamState) { ++told; });
    Send(Command::ServeBalloonCommand(nullptr, nullptr));
    EXPECT_EQ(adam->numAttachedBalloons, 5);
    EXPECT_EQ(LinesWith("Adam state became: Ascending").size(), 2u) << "the fifth asks again";
    EXPECT_EQ(told, 1) << "only the subscription's own first call: the posture is kept";
    EXPECT_TRUE(adam->IsWindBlowing());
}

TEST_F(L019ScenarioTest, APoppedBalloonIsDestroyedAfterItsCordHasFaded) {
    Load();
    auto* bear = engine::FindObjectOfType<BalloonBearController>();
    ASSERT_TRUE(bear);
    // The reference turns false once the object is destroyed, which lets the test ask about the
    // balloon after its end. A raw pointer could not be checked that way.
    engine::Ref<Gameplay::Balloon> balloon = bear->balloons[3];
    balloon->Pop();
    // The body leaves the physics at the pop itself, so a popped balloon stops pulling at once,
    // although the object stays alive for 1.5 s more while its cord fades.
    EXPECT_FALSE(balloon->balloonHinge->attachedRigidbody()->simulated());
    StepSeconds(1.4);
    EXPECT_TRUE(balloon);
    StepSeconds(0.2);
    EXPECT_FALSE(balloon) << "destroyed 1.5 s after the pop";
}

// ---- the seagulls

struct FlightCase {
    // dist is measured along x, not along the path, and the height follows the slope of the line.
    // From (5, 30) towards (25, 25) the slope is -0.25, so 40 to the right ends at x 45 and y 30 -
    // 10 = 20. In the third case the target lies to the left, yet the flight goes right along the
    // same line: 0 - 0.25 x 40 = -10.
    Vector3 start, target;
    float dist;
    Vector3 end;
    float scaleX, rotationZ;
};
class L019FlightTest : public L019ScenarioTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(L019FlightTest, AFlightRunsDistToTheRightAlongTheLineThroughItsTargetFacingItsWay) {
    const FlightCase c = GetParam();
    Load();
    auto* manager = engine::FindObjectOfType<SeagullManagerController>();
    ASSERT_TRUE(manager && !manager->seagullPool.empty());
    auto* gull = manager->seagullPool[0].get();
    gull->FlyAtTarget(c.start, c.target, c.dist);
    EXPECT_TRUE(gull->beakCollider->enabled());
    EXPECT_LT((gull->seagullRoot->position() - c.start).magnitude(), 1e-3f);
    EXPECT_LT((gull->endTarget->position() - c.end).magnitude(), 1e-3f) << gull->endTarget->position().x << "," << gull->endTarget->position().y;
    EXPECT_FLOAT_EQ(gull->seagullRoot->localScale().x, c.scaleX);
    EXPECT_NEAR(std::remainder(gull->seagullRoot->eulerAngles().z - c.rotationZ, 360.0f), 0.0f, 0.05f);
    EXPECT_TRUE(gull->seagullAnimator->GetBool(Gameplay::Seagull::FlyHash));
    // Uses the real length of the path, which is longer than dist on a slope. The first case
    // covers about 44.7 units for a dist of 40, so timing it by dist alone would check too early.
    const float seconds = (c.end - c.start).magnitude() / gull->flySpeed;
    StepSeconds(seconds + 0.1);
    EXPECT_LT((gull->seagullRoot->position() - c.end).magnitude(), 1e-2f) << "at the end of its flight at flySpeed";
    EXPECT_FALSE(gull->seagullAnimator->GetBool(Gameplay::Seagull::FlyHash));
}
INSTANTIATE_TEST_SUITE_P(Lines, L019FlightTest,
                         ::testing::Values(FlightCase{{0, 0, 0}, {20, 10, 0}, 40, {40, 20, 0}, -1, 26.565f},
                                           FlightCase{{5, 30, 0}, {25, 25, 0}, 40, {45, 20, 0}, -1, -14.036f},
                                           // A start right of the target still flies right, turned towards the target.
                                           FlightCase{{0, 0, 0}, {-20, 5, 0}, 40, {40, -10, 0}, 1, 345.964f}));

TEST_F(L019ScenarioTest, AFlightWhoseTargetSharesTheStartsXLogsTheErrorAndDoesNotFly) {
    Load();
    auto* manager = engine::FindObjectOfType<SeagullManagerController>();
    ASSERT_TRUE(manager);
    auto* gull = manager->seagullPool[1].get();
    const Vector3 rest = gull->seagullRoot->position();
    // A vertical line has no slope, so no end point can be worked out from dist. The gull stays at
    // rest and its flying animation stays off, but the beak is enabled before that check and
    // remains so.
    gull->FlyAtTarget({3, 0, 0}, {3, 10, 0}, 40);
    bool reported = false;
    for (const auto& e : Errors()) reported = reported || e.find("Cannot fly to target with x identical to the start position.") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_TRUE(gull->beakCollider->enabled()) << "the beak stays on";
    StepSeconds(0.5);
    EXPECT_LT((gull->seagullRoot->position() - rest).magnitude(), 1e-4f);
    EXPECT_FALSE(gull->seagullAnimator->GetBool(Gameplay::Seagull::FlyHash));
}

TEST_F(L019ScenarioTest, EachKindSpawnsOnTheNextFrameThenAfterItsPauseAndKeepsItsTimerWhileOff) {
    Load();
    auto* manager = engine::FindObjectOfType<SeagullManagerController>();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->aimTargets.empty());
    // Without a target a flying spawn logs and still draws its pause.
    manager->ToggleSpawning(true, SeagullManagerController::ESpawnType::Flying);
    EXPECT_TRUE(Logged("Toggled spawning (True) for spawn type Flying"));
    StepSeconds(0.05);
    // One line in several frames shows that the pause is drawn even when the spawn fails. Without
    // it the timer would stay run down and the message would repeat on every frame.
    EXPECT_EQ(LinesWith("Tried to spawn a flying seagull, but no aim targets were found").size(), 1u);
    // The lower bound sits 0.1 s below the shortest pause, because the timer has already been
    // counting down for a few frames since it was drawn.
    EXPECT_GE(manager->flyingTimer, 2.9f);
    EXPECT_LE(manager->flyingTimer, 6.0f);
    EXPECT_EQ(manager->seagullIndex, 0);
    manager->ToggleSpawning(false, SeagullManagerController::ESpawnType::Flying);

    auto& target = engine::GameObject::Create("AimedAt");
    target.transform().SetPosition({30, 12, 0});
    manager->AddAimTarget(target.transform());
    manager->ToggleSpawning(true, SeagullManagerController::ESpawnType::Diving);
    StepSeconds(0.05);
    ASSERT_EQ(manager->seagullIndex, 1) << "the first diving seagull comes on the next frame";
    EXPECT_LT((manager->seagullPool[0]->transform().position() - Vector3{30, 12, 0}).magnitude(), 1e-3f);
    EXPECT_TRUE(manager->seagullPool[0]->beakCollider->enabled());
    const float pause = manager->divingTimer;
    EXPECT_GE(pause, 1.9f);
    EXPECT_LE(pause, 3.0f);
    StepSeconds(1.0);
    manager->ToggleSpawning(false, SeagullManagerController::ESpawnType::Diving);
    // Read after switching off, so it holds what is left of the pause. It must survive the 5 s
    // that follow, and switching on again continues from it instead of spawning at once.
    const float left = manager->divingTimer;
    StepSeconds(5.0);
    EXPECT_EQ(manager->seagullIndex, 1) << "no seagull while the kind is off";
    EXPECT_FLOAT_EQ(manager->divingTimer, left) << "the timer keeps its value";
    manager->ToggleSpawning(true, SeagullManagerController::ESpawnType::Diving);
    StepSeconds(left - 0.1);
    EXPECT_EQ(manager->seagullIndex, 1);
    StepSeconds(0.2);
    EXPECT_EQ(manager->seagullIndex, 2) << "the next one when the time left has run out";
    // Both kinds share the pool and its index.
    manager->ToggleSpawning(false, SeagullManagerController::ESpawnType::Diving);
    const int next = manager->seagullIndex;
    manager->ToggleSpawning(true, SeagullManagerController::ESpawnType::Flying);
    // The flying timer still holds the rest of the pause drawn at the failed spawn, so this kind
    // does not start on the next frame either. By now a target exists, and the spawn succeeds.
    StepSeconds(manager->flyingTimer + 0.05);
    EXPECT_TRUE(Logged("Spawning a flying seagull"));
    // The index wraps at the end of the pool, so gulls are used again in turn. Both kinds move the
    // same index, which is why the diving spawns above count here as well.
    EXPECT_EQ(manager->seagullIndex, (next + 1) % static_cast<int>(manager->seagullPool.size()));
    EXPECT_TRUE(manager->seagullPool[static_cast<size_t>(next)]->seagullAnimator->GetBool(Gameplay::Seagull::FlyHash));
}

TEST_F(L019ScenarioTest, ABalloonTiedToAdamIsAnAimTargetUntilItIsPoppedAndDescendingForgetsAll) {
    Load();
    auto* manager = engine::FindObjectOfType<SeagullManagerController>();
    auto* bear = engine::FindObjectOfType<BalloonBearController>();
    ASSERT_TRUE(manager && bear);
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::SwitchCoinCountCommand(2));
    Send(Command::BuyItemCommand(EItem::Balloon));
    Send(Command::BuyItemCommand(EItem::Balloon));
    // Four balloons come from two purchases, and each becomes a target when it is tied to Adam.
    // The wait allows for both handovers.
    ASSERT_TRUE(StepUntil([&] { return manager->aimTargets.size() == 4u; }, 20)) << manager->aimTargets.size();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Ascending);
    EXPECT_TRUE(manager->gameObject().activeSelf());
    engine::Ref<Gameplay::Balloon> popped = bear->balloons[1];
    engine::Transform* body = &popped->balloonBodyCollider->transform();
    popped->Pop();
    StepSeconds(0.1);
    // The target goes at the pop and not when the balloon is destroyed 1.5 s later, so no gull is
    // sent at a balloon that is already fading.
    EXPECT_EQ(manager->aimTargets.size(), 3u);
    for (const auto& t : manager->aimTargets) EXPECT_NE(t.get(), body) << "the popped balloon is no target";
    StepSeconds(1.5);
    EXPECT_FALSE(popped) << "destroyed 1.5 s after the pop";
    for (const auto& t : manager->aimTargets) EXPECT_TRUE(t) << "no target outlives its balloon";
    // Both states are set by hand, without popping down to two balloons. Three targets are still
    // listed here, so the empty list below shows that descending itself clears it.
    Send(Command::SwitchAdamStateCommand(EAdamState::Floating));
    Send(Command::SwitchAdamStateCommand(EAdamState::Descending));
    EXPECT_TRUE(manager->aimTargets.empty());
    EXPECT_FALSE(manager->gameObject().activeSelf()) << "hidden while Adam descends";
}

TEST_F(L019ScenarioTest, RisingThroughTheDivingBandADivingSeagullsBeakPopsOneBalloon) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    Send(Command::SwitchCoinCountCommand(2));
    Send(Command::BuyItemCommand(EItem::Balloon));
    Send(Command::BuyItemCommand(EItem::Balloon));
    // With four balloons the only way from Ascending to Floating in this test is a pop, and the
    // test sends none. Reaching this state within the limit means a beak has hit a balloon, which
    // the count of three confirms.
    ASSERT_TRUE(StepUntil([&] { return model->AdamState.Value() == EAdamState::Floating; }, 40));
    EXPECT_TRUE(Logged("Toggled spawning (True) for spawn type Diving"));
    EXPECT_EQ(adam->numAttachedBalloons, 3);
    // Coasting up he leaves the thin band before the next dive, and hovers on between the zones.
    StepSeconds(8.0);
    EXPECT_TRUE(Logged("Toggled spawning (False) for spawn type Diving"));
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Floating);
    EXPECT_EQ(adam->numAttachedBalloons, 3);
}

// ---- the pug and the platform

TEST_F(L019ScenarioTest, PettingThePugShowsItsPettedLookForTheDurationAndGivesA3) {
    Load();
    auto* pug = engine::FindObjectOfType<PlatformPugController>();
    ASSERT_TRUE(pug);
    EXPECT_TRUE(pug->idlePug->gameObject().activeSelf());
    EXPECT_FALSE(pug->petPug->gameObject().activeSelf());
    Send(Command::PetPugCommand(1.0f));
    EXPECT_TRUE(pug->petPug->gameObject().activeSelf());
    EXPECT_FALSE(pug->idlePug->gameObject().activeSelf());
    StepSeconds(0.5);
    // Petting again at 0.5 s does not extend the look. The first timer runs out at 1.0 s, so the
    // idle pug is back at 1.1 s although the second petting would last until 1.5 s.
    Send(Command::PetPugCommand(1.0f));
    StepSeconds(0.6);  // the first petting's timer restores the idle look
    EXPECT_TRUE(pug->idlePug->gameObject().activeSelf());
    EXPECT_TRUE(Unlocked("L019_A3"));
    EXPECT_EQ(LinesWith("Achievement: L019_A3 is unlocked!").size(), 2u) << "logged at every petting";
}

TEST_F(L019ScenarioTest, OverThePlatformASinkingAdamLandsAtThePlatformsHeight) {
    Load();
    // Set directly, so Adam need not be steered over the platform. It decides which landing height
    // applies when he sinks.
    adam->SetOverPlatform(true);
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    for (int i = 0; i < 4; ++i) Send(Command::ServeBalloonCommand(nullptr, nullptr));
    // Lets him climb well up before the balloons are popped, so that he comes down onto the
    // platform from above.
    ASSERT_TRUE(StepUntil([&] { return adam->floatingAdam->transform().localPosition().y > 16.0f; }, 20));
    Send(Command::PopBalloonCommand());
    Send(Command::PopBalloonCommand());
    float landedFrom = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Keeps the last height seen while his body was still simulated. After touchdown the
            // height may be reset, so reading it then would not tell where he landed.
            if (adam->floatingAdam->simulated()) landedFrom = adam->floatingAdam->transform().localPosition().y;
            return !adam->floatingAdam->simulated();
        },
        30));
    EXPECT_LT(landedFrom, adam->platformLand + 0.5f);
    EXPECT_GT(landedFrom, adam->floorLand) << "it did not sink to the floor's height";
}

// ---- the crowd and the castle

TEST(L019CrowdSide, AFigureOppositeToAdamIsPlacedEveryOtherWalks) {
    const ESide sides[] = {ESide::Left, ESide::Center, ESide::Right};
    for (ESide adamSide : sides)
        for (ESide figureSide : sides) {
            // Of the nine combinations only Left with Right and Right with Left count as opposite.
            // A Center on either side never does, so such a figure walks in.
            const bool placed = (adamSide == ESide::Left && figureSide == ESide::Right) ||
                                (adamSide == ESide::Right && figureSide == ESide::Left);
            EXPECT_EQ(CrowdFigureController::IsPlaced(adamSide, figureSide), placed)
                << "Adam " << EngineEnumName(adamSide) << ", figure " << EngineEnumName(figureSide);
        }
}

TEST_F(L019ScenarioTest, ACalledFigureWalksItsPathFacingAlongItAndStandsHeldAtItsSpot) {
    Load();
    CrowdFigureController* figure = nullptr;
    for (auto* f : engine::FindObjectsOfType<CrowdFigureController>())
        if (f->batchNumber == 0 && f->side == ESide::Right) figure = f;
    ASSERT_TRUE(figure);
    Send(Command::CallCrowdBatchCommand(1));
    EXPECT_FALSE(figure->IsWalking()) << "another batch";
    Send(Command::CallCrowdBatchCommand(0));
    EXPECT_TRUE(figure->IsWalking());
    StepSeconds(0.5);
    EXPECT_EQ(figure->spineController->FacingDirection(), Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Left)
        << "it walks in from the right";
    ASSERT_TRUE(StepUntil([&] { return !figure->IsWalking(); }, figure->path->duration + 1));
    // Compared in local space, since the waypoints are given relative to the figure's parent. At
    // its spot the figure turns to face right, and its spring is switched on to hold it there.
    EXPECT_NEAR((figure->transform().localPosition() - figure->path->waypoints.back()).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(figure->spineController->FacingDirection(), Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Right);
    EXPECT_TRUE(figure->figureSpring->enabled());
}

TEST_F(L019ScenarioTest, EachFireworkBurstsItsDelayAndFlightAfterEnd) {
    Load();
    auto fireworks = engine::FindObjectOfType<CastleController>()->fireworks;
    ASSERT_EQ(fireworks.size(), 3u);
    flow->TriggerState("End");
    for (double t = 0; t < 4.6; t += 0.25) {
        StepSeconds(0.25);
        for (auto& f : fireworks) {
            const double burstAt = f->launchDelay + f->flightTime;
            const double since = t + 0.25;
            // With samples every 0.25 s, the nearest one is at most 0.125 s from a burst, and 0.13
            // is just enough to skip it. For a burst at 2.1 s the sample at 2.0 s is skipped, 1.75
            // s must show 0 and 2.25 s must show 1.
            if (std::fabs(since - burstAt) < 0.13) continue;  // too close to call
            // The exact count also catches a firework that bursts twice, since every sample after
            // its time must still read 1.
            EXPECT_EQ(f->Bursts(), since > burstAt ? 1 : 0) << f->gameObject().name() << " at " << since << " s";
        }
    }
}

// The goal title keeps left of the sticker bar of the level's four stickers while it shows at its
// largest: at "Introduction" and at "End", where it grows and gains its slash line.
TEST_F(L019ScenarioTest, TheGoalTitleEndsBeforeTheStickerBarAtItsLargest) {
    Load();
    auto* titleObject = engine::GameObject::Find("LevelTitleText");
    ASSERT_TRUE(titleObject);
    auto* title = titleObject->GetComponent<engine::WorldText>();
    auto* camera = engine::Camera::main();
    ASSERT_TRUE(title && camera);
    // The title's right edge against the bar's left edge, over each tenth of a second of `seconds`.
    auto check = [&](const char* moment, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            StepSeconds(0.1);
            // The orthographic size is half the visible height, so twice that over the canvas
            // height turns canvas units into world units. With a size of 5 and a canvas 1000 high,
            // one unit would be 0.01. It is worked out at every sample, so a moving or zooming
            // camera is followed.
            const float unitsPerCanvasUnit = 2.0f * camera->orthographicSize() / Scenes::Templates::kUICanvasHeight;
            // The camera's x is the middle of the view. Half the canvas width leads to its right
            // edge, and the reach of a bar with four stickers is taken back from there.
            const float barLeft = camera->transform().position().x +
                                  (Scenes::Templates::kUICanvasWidth * 0.5f - Scenes::Templates::TopStickerBarReach(4)) * unitsPerCanvasUnit;
            if (title->bounds().max().x >= barLeft) {
                ADD_FAILURE() << moment << " at " << t << " s: the title reaches x " << title->bounds().max().x << ", the bar starts at " << barLeft;
                // Stops at the first overlap, so one fault gives one message and not one for every
                // further tenth of a second.
                return;
            }
        }
    };
    check("Introduction", 5.0);
    // Called after the first check has run its 5 s, so both moments are measured in a single level
    // and in the order in which they are played.
    flow->TriggerState("End");
    check("End", 4.0);
}

// The castle's fireworks burst in the closing view's sky clear of the title, so no spark covers the
// title's letters.
TEST_F(L019ScenarioTest, TheFireworksBurstBelowTheTitle) {
    Load();
    auto* title = engine::GameObject::Find("LevelTitleText")->GetComponent<engine::WorldText>();
    ASSERT_TRUE(title);
    auto fireworks = engine::FindObjectOfType<CastleController>()->fireworks;
    ASSERT_EQ(fireworks.size(), 3u);
    flow->TriggerState("End");
    std::vector<engine::Particle> particles;
    int seen = 0;
    for (double t = 0; t < 6.0; t += 0.1) {
        StepSeconds(0.1);
        // Read again at every sample, because the title grows during End and its lower edge moves
        // with it.
        const auto box = title->bounds();
        const float titleBottom = box.min().y;
        for (auto& f : fireworks) {
            auto* burst = f->detonateParticles.get();
            ASSERT_TRUE(burst);
            burst->GetParticles(particles);
            for (const auto& p : particles) {
                ++seen;
                // Particles simulated in world space already hold world positions, while others
                // are relative to their system and must be transformed. Mixing the two would
                // compare the title with a point near the origin.
                const Vector3 at = burst->main.simulationSpace == engine::ParticleSystemSimulationSpace::World
                                       ? p.position
                                       : burst->transform().TransformPoint(p.position);
                const float r = p.startSize * 0.5f;
                // A spark counts as touching when its edge reaches the title's lower border
                // anywhere within the title's width. There is no upper limit, so a spark above the
                // title fails as well: the bursts must stay below it or to its side.
                if (at.y + r >= titleBottom && at.x + r >= box.min().x && at.x - r <= box.max().x) {
                    ADD_FAILURE() << f->gameObject().name() << " at " << t << " s: a spark at y " << at.y << ", the title from y " << titleBottom;
                    return;
                }
            }
        }
    }
    // Without this the test would pass even if no firework ever burst, because the checks above
    // run only for particles that exist.
    EXPECT_GT(seen, 0) << "no burst was seen";
}

}  // namespace
