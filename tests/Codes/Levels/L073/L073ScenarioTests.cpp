// Level "L073" played headless and seeded: the clerks' chat states (what each shows, its next
// state and delay), the talking time read as the right pause begins, the closing and the level's
// end 5 s after it, the closing bound to the clerks' life, the dodge's own achievement timers,
// the split view and the flow, the close-up hand's throw, the flying pen's force, angle and
// layers, its hits on the clerks and the pens in the hair, and a second visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/Levels/L073/Container/ViewController/ClerksController.h"
#include "Codes/Levels/L073/Container/ViewController/ProjectilePenController.h"
#include "Codes/Levels/L073/Container/WaitClerkChattingContainer.h"
#include "Codes/Levels/L073/Gameplay/ClerkDetectors.h"
#include "Codes/Levels/L073/Interaction/PenHolderInteractable.h"
#include "Codes/Levels/L073/L073LevelFlow.h"
#include "Codes/Levels/L073/PenHandController.h"
#include "Codes/Levels/L073/WaitClerkChattingMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

using namespace Codes::Levels::L073;
using Container::WaitClerkChattingContainer;
using Container::Model::WaitClerkChattingModel;
using Container::ViewController::ClerkHairController;
using Container::ViewController::ClerksController;
using Container::ViewController::LeftClerkGetHitController;
using Container::ViewController::ProjectilePenController;
using S = EClerksState;

// Cases begin in "Interaction" with the chat already running on its own timers. They steer it by
// writing the clerks' state into the model, which drives the controllers just as a timer's change
// does.
class L073ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L073");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    WaitClerkChattingModel& Model() { return *WaitClerkChattingContainer::LiveModel(); }
    // Listeners run inside this call, so their effects can be checked without a step. Setting the
    // state that is already current notifies nobody, so a case that wants a state's entry to run
    // must come from another state.
    void SetState(S s) { Model().clerksState.SetValue(s); }
    // Reads the object's own active flag and not that of its parents; a missing transform counts
    // as hidden.
    static bool Shown(const engine::Transform* t) { return t && t->gameObject().activeSelf(); }
    static engine::Collider2D& ColliderOf(const std::string& name) {
        // A wrong object name ends the case with the name in the message, where a null pointer
        // would give no hint.
        auto* go = engine::GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        return *go->GetComponent<engine::Collider2D>();
    }
    // The seconds until the clerks leave `from` (or `limit` when they do not).
    double SecondsInState(S from, double limit) {
        // On a timeout this returns about `limit` and reports nothing, so callers also check the
        // time or the state that was reached.
        const double t0 = Now();
        StepUntil([&] { return Model().clerksState.Value() != from; }, limit);
        return Now() - t0;
    }
};

// ---------------------------------------------------------------- the chat

TEST_F(L073ScenarioTest, EachChatStateShowsItsClerksAndMovesOnToItsNextStateAfterItsDelay) {
    auto& clerks = Find<ClerksController>();
    auto* rightTalk = &clerks.rightClerkTalkAnimator->transform();
    auto* mid = &clerks.midClerkTalkAnimator->transform();
    struct Case {
        S state, next;
        double delay;  // 0: a talk time of 5 to 15 s
        bool leftTalk, leftHit, rightTalkShown;
        float midX, midScaleX;
    };
    const float l = clerks.midFaceLeftX, r = clerks.midFaceRightX;
    // Each row gives a state, its follower, the delay, what is shown and the middle clerk's place
    // and mirroring. He stands at the left place with scale -1 in left states and at the right
    // place with scale 1 in right ones, whoever is speaking.
    const Case cases[] = {
        {S::LeftMidStart, S::LeftMidTalk, 2.0, false, false, false, l, -1},
        {S::LeftMidTalk, S::LeftMidPause, 0, true, false, false, l, -1},
        {S::LeftMidInterrupt, S::RightMidStart, 2.0, false, true, false, l, -1},
        {S::LeftMidPause, S::RightMidStart, 1.0, false, false, false, l, -1},
        {S::RightMidStart, S::RightMidTalk, 2.0, false, false, false, r, 1},
        {S::RightMidTalk, S::RightMidPause, 0, false, false, true, r, 1},
        {S::RightMidPause, S::LeftMidStart, 1.0, false, false, false, r, 1},
        {S::RightMidDodge, S::RightMidTalk, 0.5, false, false, true, r, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ClerksStateName(c.state)));
        // Each case starts from a state of the other side, or a talk, so that its own entry runs.
        // The interruption and the dodge come only from their talks.
        const S before = c.state == S::RightMidDodge      ? S::RightMidTalk
                         : c.state == S::LeftMidInterrupt ? S::LeftMidTalk
                         : ClerksController::IsLeftState(c.state) ? S::RightMidStart
                                                                  : S::LeftMidStart;
        // The left talk is reached through its start, as in the running chat, before the
        // interruption is set.
        if (before == S::LeftMidTalk) SetState(S::LeftMidStart);
        SetState(before);
        // The right pause goes to the closing when no talking time is left. The loop runs through
        // several long talks, so the timer is refilled to keep the row for RightMidPause on its
        // way to LeftMidStart.
        clerks.talkingTimer = 10.0f;
        SetState(c.state);
        EXPECT_EQ(Shown(clerks.leftClerkTalk.get()), c.leftTalk);
        EXPECT_EQ(Shown(clerks.leftClerkGettingHit.get()), c.leftHit);
        // The left clerk shows exactly one of three figures: talking, being hit or working. The
        // right clerk has two, so his working figure is simply the opposite of his talking one.
        EXPECT_EQ(Shown(clerks.leftClerkWork.get()), !c.leftTalk && !c.leftHit);
        EXPECT_EQ(Shown(rightTalk), c.rightTalkShown);
        EXPECT_EQ(Shown(clerks.rightClerkWork.get()), !c.rightTalkShown);
        EXPECT_FLOAT_EQ(mid->localPosition().x, c.midX);
        EXPECT_FLOAT_EQ(mid->localScale().x, c.midScaleX);
        // The delay the timer was just given is read first and the time really spent is compared
        // with it below. That also checks the talks, whose length differs from one to the next.
        const float due = clerks.stateTimer._lastDueTime;
        if (c.delay > 0) {
            EXPECT_FLOAT_EQ(due, static_cast<float>(c.delay));
        } else {
            EXPECT_GE(due, 5.0f);
            EXPECT_LE(due, 15.0f);
        }
        // The limit lies above the longest talk of 15 s, so a late change is measured and not cut
        // off.
        const double spent = SecondsInState(c.state, 16.0);
        EXPECT_NEAR(spent, due, 0.05);
        EXPECT_EQ(Model().clerksState.Value(), c.next);
    }
}

TEST_F(L073ScenarioTest, TalkTimesAreDrawnAnewAtEveryTalkAcrossFiveToFifteenSeconds) {
    auto& clerks = Find<ClerksController>();
    float lo = 100, hi = 0;
    for (int i = 0; i < 200; ++i) {
        // The two talks alternate because repeating one would notify nobody and draw no new time.
        SetState(i % 2 ? S::LeftMidTalk : S::RightMidTalk);
        lo = std::min(lo, clerks.stateTimer._lastDueTime);
        hi = std::max(hi, clerks.stateTimer._lastDueTime);
    }
    EXPECT_GE(lo, 5.0f);
    EXPECT_LE(hi, 15.0f);
    // If the draws are spread evenly, the chance that none of 200 falls in the lowest twentieth of
    // the range is about 0.00004; the same holds for the upper end.
    EXPECT_LT(lo, 5.5f) << "the draws reach down to 5 s";
    EXPECT_GT(hi, 14.5f) << "and up to 15 s";
}

TEST_F(L073ScenarioTest, AChangeCancelsThePendingOne) {
    SetState(S::LeftMidStart);
    SetState(S::LeftMidTalk);
    // Talks last at least 5 s, so after 1 s the change to the left pause is still pending when the
    // interruption comes.
    StepSeconds(1.0);
    SetState(S::LeftMidInterrupt);
    const double spent = SecondsInState(S::LeftMidInterrupt, 20.0);
    EXPECT_NEAR(spent, 2.0, 0.05);
    EXPECT_EQ(Model().clerksState.Value(), S::RightMidStart) << "the cancelled left pause never comes";
    // Repeating the current state notifies nobody and so schedules nothing new.
    auto& clerks = Find<ClerksController>();
    const float due = clerks.stateTimer._lastDueTime;
    SetState(S::RightMidStart);
    EXPECT_FLOAT_EQ(clerks.stateTimer._lastDueTime, due);
}

TEST_F(L073ScenarioTest, TheTalkingTimeIsReadAsTheRightPauseBeginsAndCountsOnlyInInteraction) {
    auto& clerks = Find<ClerksController>();
    struct Case {
        float timeLeft;
        S next;
    };
    // 0.5 s left runs out during the pause, but the pause began with time left: the chat goes on.
    for (const Case c : {Case{0.5f, S::LeftMidStart}, Case{0.0f, S::MidStop}, Case{-3.0f, S::MidStop}}) {
        SCOPED_TRACE(c.timeLeft);
        SetState(S::RightMidTalk);
        // The time is set after the talk has begun and just before the pause, so nothing is
        // counted off before the pause reads it. Zero already counts as used up. With 0.5 s the
        // timer passes zero halfway through the 1 s pause, which no longer matters.
        clerks.talkingTimer = c.timeLeft;
        SetState(S::RightMidPause);
        EXPECT_NEAR(SecondsInState(S::RightMidPause, 3.0), 1.0, 0.05);
        EXPECT_EQ(Model().clerksState.Value(), c.next);
        if (c.next == S::MidStop) break;
    }
    // Below zero the timer stops where it is.
    clerks.talkingTimer = -0.01f;
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(clerks.talkingTimer, -0.01f);
}

TEST_F(L073ScenarioTest, ANonPositiveTalkingTimeStillPlaysTheFirstTalksAndEndsAtTheFirstRightPause) {
    // A fresh level whose clerks start with no talking time.
    LoadLevel("L073", [] {
        if (auto* clerks = engine::FindObjectOfType<ClerksController>()) clerks->talkingTimerMax = 0.0f;
    });
    // One round takes at most 15 s of left talk, 1 s of pause, 2 s of start, 15 s of right talk
    // and 1 s of pause, 34 s in all, so 60 s is enough for the first right pause to be reached.
    ASSERT_TRUE(StepUntil([this] { return Model().clerksState.Value() == S::MidStop; }, 60.0));
    EXPECT_TRUE(Logged("the clerks are in LeftMidPause"));
    EXPECT_TRUE(Logged("the clerks are in RightMidTalk"));
    EXPECT_EQ(LinesWith("the clerks are in RightMidPause").size(), 1u);
    // A second round would begin with this state. The first does not, because a fresh model starts
    // at LeftMidTalk.
    EXPECT_FALSE(Logged("the clerks are in LeftMidStart"));
}

TEST_F(L073ScenarioTest, TheClosingLetsTheLevelEndAtFourSecondsEndsAtEightAndEndComesFiveSecondsAfterReadyOnce) {
    auto& clerks = Find<ClerksController>();
    SetState(S::MidStop);
    const double start = Now();
    ASSERT_TRUE(StepUntil([this] { return Model().isReadyToEnd.Value(); }, 6.0));
    EXPECT_NEAR(Now() - start, 4.0, 0.05);
    // The 5 s to the end count from here and not from the closing's own end at 8 s, so "End" comes
    // about 9 s after MidStop and 1 s after the clerks have closed.
    const double ready = Now();
    ASSERT_TRUE(StepUntil([&] { return clerks.HasClosed(); }, 6.0));
    EXPECT_NEAR(Now() - start, 8.0, 0.05);
    // In closing, the middle clerk changes from his talking figure to his working one. The talking
    // animator is switched off along with its renderer, and its object is moved to the working
    // place.
    EXPECT_TRUE(clerks.midClerkWorkRenderer->enabled());
    EXPECT_FALSE(clerks.midClerkTalkRenderer->enabled());
    EXPECT_FALSE(clerks.midClerkTalkAnimator->enabled());
    EXPECT_FLOAT_EQ(clerks.midClerkTalkAnimator->transform().localPosition().x, clerks.midWorkX);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 6.0));
    EXPECT_NEAR(Now() - ready, 5.0, 0.05);
    // The extra time would let a second entry into "End" show up in the log.
    StepSeconds(2.0);
    EXPECT_EQ(LinesWith("[State Machine Log] - enter End").size(), 1u);
}

TEST_F(L073ScenarioTest, TheClosingEndsWithTheClerksWhenTheyAreDestroyedDuringIt) {
    auto& clerks = Find<ClerksController>();
    SetState(S::MidStop);
    StepSeconds(1.0);
    // One second in, both of the closing's marks, ready at 4 s and closed at 8 s, are still ahead;
    // the 10 s after this cover both.
    engine::Destroy(&clerks.gameObject());
    StepSeconds(10.0);
    EXPECT_FALSE(Model().isReadyToEnd.Value()) << "no step of the closing ran after the clerks were gone";
    EXPECT_FALSE(Logged("the clerks may let the level end"));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The dodge shows: the talking right clerk ducks behind the counter and is up again as the talk
// resumes half a second later.
TEST_F(L073ScenarioTest, TheRightClerkDucksInHisDodgeAndIsUpAgainForHisTalk) {
    auto& clerks = Find<ClerksController>();
    auto& figure = clerks.rightClerkTalkAnimator->transform();
    SetState(S::RightMidTalk);
    StepSeconds(0.6);
    EXPECT_NEAR(figure.localPosition().y, 0.0f, 1e-3);
    SetState(S::RightMidDodge);
    // Halfway through the 0.5 s dodge, when the clerk should be down; the talk that follows has to
    // bring him up again.
    StepSeconds(0.25);
    EXPECT_LT(figure.localPosition().y, -1.5f) << "ducked";
    ASSERT_TRUE(StepUntil([this] { return Model().clerksState.Value() == S::RightMidTalk; }, 1.0));
    StepSeconds(0.1);
    EXPECT_NEAR(figure.localPosition().y, 0.0f, 0.05f) << "up again";
}

// The middle clerk's mouth is open while he talks and shut in the pauses.
TEST_F(L073ScenarioTest, TheMiddleClerksMouthOpensAsHeTalksAndShutsAsHeFallsSilent) {
    auto* mouth = engine::GameObject::Find("l073_mid_clerk_mouth_red");
    ASSERT_NE(mouth, nullptr);
    // The mouth follows the middle clerk's own lines, which are the two start states; the pauses
    // that come after the side clerks' talks find it shut.
    for (const auto& [state, open] : {std::pair{S::RightMidStart, true}, {S::RightMidPause, false}, {S::LeftMidStart, true}, {S::LeftMidPause, false}}) {
        SCOPED_TRACE(std::string(ClerksStateName(state)));
        SetState(state);
        StepSeconds(0.1);
        EXPECT_EQ(mouth->activeSelf(), open);
    }
}

TEST_F(L073ScenarioTest, EveryDodgeStartsItsOwnAchievementTimerThatNoChangeCancels) {
    auto& clerks = Find<ClerksController>();
    SetState(S::RightMidTalk);
    SetState(S::RightMidDodge);
    SetState(S::RightMidTalk);  // cancels the dodge's state timer, not its achievement timer
    SetState(S::RightMidDodge);
    SetState(S::LeftMidStart);
    // All the changes above happen without a step, so two timers are running side by side from the
    // same moment, although the chat has since moved to a left state.
    EXPECT_EQ(clerks.DodgeTimersStarted(), 2);
    // 0.9 s and then 1.2 s after the dodges: the unlock has to fall between the two.
    StepSeconds(0.9);
    EXPECT_FALSE(Unlocked("L073_A0"));
    StepSeconds(0.3);
    EXPECT_TRUE(Unlocked("L073_A0"));
}

// ---------------------------------------------------------------- the split view and the hands

TEST_F(L073ScenarioTest, TheFlowShowsOnePanelOnceAtStartAndNoLongerFollowsTheSplitOnceReady) {
    // PanelChanges counts each time the flow sets the panels, including the first value it
    // receives on subscribing, so the counts below start from 1.
    auto& flow = Find<L073LevelFlow>();
    EXPECT_EQ(flow.PanelChanges(), 1) << "the subscription's first value: one panel";
    Model().isSplitScreen.SetValue(true);
    Model().isSplitScreen.SetValue(true);
    EXPECT_EQ(flow.PanelChanges(), 2) << "a repeated value reaches nobody";
    Model().isReadyToEnd.SetValue(true);
    EXPECT_EQ(flow.PanelChanges(), 3) << "ready: one panel again";
    // Once ready, the flow ignores the split for good, so the count must stay at 3 even though the
    // model goes on changing.
    Model().isSplitScreen.SetValue(false);
    Model().isSplitScreen.SetValue(true);
    EXPECT_EQ(flow.PanelChanges(), 3);
    EXPECT_TRUE(Model().isSplitScreen.Value()) << "the model still takes the change";
}

TEST_F(L073ScenarioTest, ThePenHolderOpensTheSplitOnlyWhileItIsClosed) {
    auto& holder = Find<Interaction::PenHolderInteractable>();
    // With the split already open, the holder must neither log a pen nor touch the split; the log
    // line shows which way it went.
    Model().isSplitScreen.SetValue(true);
    holder.InteractWith({}, nullptr);
    EXPECT_FALSE(Logged("a pen is taken from the holder"));
    Model().isSplitScreen.SetValue(false);
    holder.InteractWith({}, nullptr);
    EXPECT_TRUE(Model().isSplitScreen.Value());
    EXPECT_EQ(LinesWith("a pen is taken from the holder").size(), 1u);
}

TEST_F(L073ScenarioTest, AReleaseWithoutAPressThrowsAtPowerZeroWithTheLongestMoveAndThePenFlies) {
    auto& hand = Find<PenHandController>();
    auto& adam = Find<WaitClerkChattingMainActorController>();
    Model().isSplitScreen.SetValue(true);
    EXPECT_FALSE(adam.IsInputOn());
    // The close-up's input comes on 2 s after the split opens; the 0.05 s over that lets the frame
    // in which it happens pass.
    StepSeconds(2.05);
    ASSERT_TRUE(hand.IsInputOn()) << "the close-up's input comes on with the split";
    // With no press before it there is no charge, so the throw takes the longest move. It still
    // has to run its whole course: close the split, launch the pen and bring the first hand home.
    hand.OnStartPerformDown(false);
    EXPECT_FALSE(hand.IsInputOn());
    EXPECT_FLOAT_EQ(hand.power, 0.0f);
    const double t0 = Now();
    ASSERT_TRUE(StepUntil([this] { return !Model().isSplitScreen.Value(); }, 3.0));
    EXPECT_NEAR(Now() - t0, hand.penMoveDurationRange.Max, 0.05);
    EXPECT_TRUE(Logged("the pen flies"));
    EXPECT_TRUE(hand.isAimLocked) << "locked until the split opens again";
    ASSERT_TRUE(StepUntil([&] { return adam.IsInputOn(); }, 2.5)) << "the hand is home again";
}

TEST_F(L073ScenarioTest, AFullChargeGivesTheShortestMoveAndAPressAfterReadyDoesNothing) {
    auto& hand = Find<PenHandController>();
    Model().isSplitScreen.SetValue(true);
    StepSeconds(2.05);
    hand.OnStartPerformDown(true);
    // The charge is full before this time is up and must stop at 1.0 instead of growing past it,
    // as the power also sets the length of the move.
    StepSeconds(2.1);
    EXPECT_FLOAT_EQ(hand.power, 1.0f);
    hand.OnStartPerformDown(false);
    const double t0 = Now();
    ASSERT_TRUE(StepUntil([this] { return !Model().isSplitScreen.Value(); }, 3.0));
    EXPECT_NEAR(Now() - t0, hand.penMoveDurationRange.Min, 0.05);
    // The duration falls in a straight line as the power grows: at 0.5 it is 1.0 - 0.5 * (1.0 -
    // 0.3) = 0.65 s.
    for (const auto& [power, seconds] : {std::pair{0.0f, 1.0f}, {0.5f, 0.65f}, {1.0f, 0.3f}})
        EXPECT_FLOAT_EQ(PenHandController::MoveOutDuration(power, {0.3f, 1.0f}), seconds) << power;
    Model().isSplitScreen.SetValue(true);
    Model().isReadyToEnd.SetValue(true);
    // Long enough for the input to have come on if ready did not hold it back.
    StepSeconds(2.1);
    EXPECT_FALSE(hand.IsInputOn()) << "the close-up stays off once ready";
    hand.OnStartPerformDown(true);
    // The power of 1 from the throw before is gone too, so the refused press neither charges nor
    // leaves an old charge behind.
    EXPECT_FLOAT_EQ(hand.power, 0.0f);
}

TEST_F(L073ScenarioTest, ReadyWhileThePenMovesOutStillLaunchesItAndGivesTheHandItsInputTwoSecondsLater) {
    auto& hand = Find<PenHandController>();
    auto& adam = Find<WaitClerkChattingMainActorController>();
    Model().isSplitScreen.SetValue(true);
    StepSeconds(2.05);
    hand.OnStartPerformDown(false);
    // Set while the pen is still on its way out, so the move is caught between two rules: being
    // ready stops new throws but must not cut off one that has begun.
    Model().isReadyToEnd.SetValue(true);
    EXPECT_FALSE(adam.IsInputOn());
    ASSERT_TRUE(StepUntil([this] { return !Model().isSplitScreen.Value(); }, 2.0)) << "the move still ends the split";
    EXPECT_TRUE(Logged("the pen flies"));
    // This wait and the pen's move together have to pass the 2 s that count from ready. With a
    // shorter longest move in the range, this wait would have to grow.
    StepSeconds(1.1);
    EXPECT_TRUE(adam.IsInputOn()) << "on 2 s after ready";
    EXPECT_FALSE(hand.IsInputOn());
}

// The down key held and let go in the close-up: the release switches the close-up's input off
// from inside its own handler, and the pen is still thrown, and flies, once.
TEST_F(L073ScenarioTest, TheDownKeyLetGoThrowsThePenOnce) {
    auto& hand = Find<PenHandController>();
    Model().isSplitScreen.SetValue(true);
    StepSeconds(2.05);
    ASSERT_TRUE(hand.IsInputOn());
    // The script needs absolute frame numbers, so it is written relative to the next frame. The
    // key goes down there and up 60 frames later, which leaves a charge before the release.
    const int f = engine::Time::frameCount() + 1;
    const auto at = [f](int k) { return std::to_string(f + k); };
    auto keys = engine::PlayScript(engine::InputSystem::Current(),
                                   engine::InputScript::Parse(at(0) + " key s down\n" + at(60) + " key s up"));
    ASSERT_TRUE(StepUntil([this] { return !Model().isSplitScreen.Value(); }, 4.0));
    // A second throw set off by the same release would need time to fly as well, so the log is
    // counted only after this wait.
    StepSeconds(1.5);
    EXPECT_EQ(LinesWith("the pen is thrown").size(), 1u);
    EXPECT_EQ(LinesWith("the pen flies").size(), 1u);
    EXPECT_FALSE(hand.IsInputOn());
}

TEST_F(L073ScenarioTest, BothSidewaysKeysHeldTogetherLeaveTheCloseUpHandWhereItIs) {
    auto& hand = Find<PenHandController>();
    Model().isSplitScreen.SetValue(true);
    StepSeconds(2.05);
    ASSERT_TRUE(hand.IsInputOn());
    auto& t = hand.handSpriteRenderer->transform();
    const float x0 = t.localPosition().x;
    // The script's frames count from the start of the run.
    const int f = engine::Time::frameCount() + 1;
    const auto at = [f](int k) { return std::to_string(f + k); };
    auto keys = engine::PlayScript(engine::InputSystem::Current(),
                                   engine::InputScript::Parse(at(0) + " key a down\n" + at(0) + " key d down\n" + at(30) + " key d up\n" + at(50) + " key a up"));
    // 0.4 s is about 24 frames, still before d is let go at frame 30. The next 0.3 s lead to about
    // frame 42, when a alone has been held for some 12 frames and has not yet been let go at frame
    // 50.
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(t.localPosition().x, x0) << "a and d held: no move";
    StepSeconds(0.3);
    EXPECT_LT(t.localPosition().x, x0) << "a alone moves it left";
    // The movement is limited to the hand's range, so however far it goes it may not pass the
    // lower end.
    EXPECT_GE(t.localPosition().x, hand.handMoveRange.Min);
}

TEST(L073PenHandAngles, TheAimPointsFromThePivotToTheHandPointAndTheThumbFollowsTheHand) {
    struct Case {
        float dx, dy, angle;
    };
    // 0 is straight up and angles grow to the left.
    for (const Case c : {Case{0, 1, 0}, Case{-1, 1, 45}, Case{1, 1, 315}, Case{-1, 0, 90}, Case{1, 0, 270}, Case{1, -1, 225}, Case{0, -1, 180}})
        EXPECT_NEAR(PenHandController::AimAngle(c.dx, c.dy), c.angle, 1e-3) << c.dx << ", " << c.dy;
    // The thumb's angle runs evenly over the hand's range and is then brought into 0 to 360: the
    // left end gives -20, read as 340, the middle gives 0 and the right end 20.
    const MorvLib::Types::MinMaxFloat range{-3, 3}, thumb{-20, 20};
    EXPECT_NEAR(PenHandController::ThumbAngle(-3, range, thumb), 340, 1e-3);
    EXPECT_NEAR(PenHandController::ThumbAngle(0, range, thumb), 0, 1e-3);
    EXPECT_NEAR(PenHandController::ThumbAngle(3, range, thumb), 20, 1e-3);
}

// ---------------------------------------------------------------- the flying pen

TEST(L073PenForce, TheLaunchForceIsSplitInTheRatioOfDyToDxAndAnAimWithoutUpwardShareHasNone) {
    struct Case {
        float dx, dy;
        bool split;
        float fx, fy;
    };
    for (const Case c : {Case{1, 1, true, 50, 50}, Case{-1, 3, true, -25, 75}, Case{0, 1, true, 0, 100}, Case{0, 0, false, 0, 0},
                         Case{1, -1, false, 0, 0}, Case{-1, -3, false, 0, 0}}) {
        // The vector starts at 9, 9 so that the zeros expected for an aim without an upward share
        // must have been written by the call and not left from before.
        engine::Vector2 f{9, 9};
        // The shares of the two axes add up to the whole force by size: for (-1, 3) the 100 is
        // divided by 1 + 3, giving -25 sideways and 75 up. This is not a vector of length 100. The
        // return value tells whether a split was possible, which needs dy above 0.
        EXPECT_EQ(ProjectilePenController::ForceFor(100.0f, {c.dx, c.dy}, f), c.split) << c.dx << ", " << c.dy;
        EXPECT_NEAR(f.x, c.fx, 1e-4);
        EXPECT_NEAR(f.y, c.fy, 1e-4);
    }
}

TEST(L073PenForce, ThePenTurnsAlongItsVelocityAndAtRestPointsDown) {
    struct Case {
        float vx, vy, angle;
    };
    // The angles follow the same rule as the aim, 0 up and growing to the left. A velocity of zero
    // has no direction, so it gets the fixed answer of 180.
    for (const Case c : {Case{0, 1, 0}, Case{-1, 1, 45}, Case{1, 1, 315}, Case{-1, 0, 90}, Case{1, 0, 270}, Case{-1, -1, 135}, Case{0, 0, 180}})
        EXPECT_NEAR(ProjectilePenController::AlignAngle({c.vx, c.vy}), c.angle, 1e-3) << c.vx << ", " << c.vy;
}

TEST_F(L073ScenarioTest, ALaunchWithoutUpwardShareDropsThePenWithAWarning) {
    auto& pen = Find<ProjectilePenController>();
    int warnings = 0;
    // The sink holds a reference to the local counter, so it is removed right after the launch,
    // before any check and before the counter goes out of scope.
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.type == engine::LogType::Warning && line.text.find("does not point upwards") != std::string::npos) ++warnings;
    });
    pen.OnLaunchPen({{1, -2}, 1.0f, 0.0f});
    engine::Log::RemoveSink(sink);
    // The pen is in flight in spite of the refused force. It simply gets no push, so it has no
    // sideways speed and gravity takes it down.
    EXPECT_TRUE(pen.IsFlying());
    EXPECT_EQ(warnings, 1);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(pen.body->velocity().x, 0.0f);
    EXPECT_LT(pen.body->velocity().y, 0.0f) << "it falls";
    // A division by a zero or negative share could put a value that is not a number into the
    // position, and the checks on the velocity alone might miss it.
    EXPECT_FALSE(std::isnan(pen.transform().position().x));
}

TEST_F(L073ScenarioTest, ThePenRisesOnOverlayFallsOnBackgroundFromHighUpAndKeepsItsLayerBelow) {
    auto& pen = Find<ProjectilePenController>();
    auto& sprite = *pen.penSprite;
    const int overlay = engine::SortingLayer::NameToID("Overlay"), background = engine::SortingLayer::NameToID("Background");
    pen.OnLaunchPen({{0, 1}, 0.8f, 0.0f});
    StepSeconds(0.1);
    EXPECT_EQ(sprite.sortingLayerID(), overlay);
    // Falling below highY: the layer stays.
    pen.body->SetVelocity({0, -1});
    pen.transform().SetLocalPosition({0, pen.highY - 1.0f, 0});
    pen.OnUpdate();
    EXPECT_EQ(sprite.sortingLayerID(), overlay);
    pen.body->SetVelocity({0, -1});
    pen.transform().SetLocalPosition({0, pen.highY + 1.0f, 0});
    // Both conditions hold here for the first time: falling, and above highY. Either one alone has
    // left the layer at Overlay above.
    pen.OnUpdate();
    EXPECT_EQ(sprite.sortingLayerID(), background);
    // Below bottomY it is reset, hidden at its start.
    pen.transform().SetLocalPosition({0, pen.bottomY - 1.0f, 0});
    pen.OnUpdate();
    EXPECT_FALSE(pen.IsFlying());
    // The comparison is exact, because the reset puts the stored start position back instead of
    // moving the pen towards it.
    EXPECT_EQ(pen.transform().localPosition(), pen.startLocalPosition);
}

TEST_F(L073ScenarioTest, OnlyAFallingPenSticksInTheHairAndTheFourthStartsTheOnlyAchievementTimer) {
    auto& pen = Find<ProjectilePenController>();
    auto& hair = Find<ClerkHairController>();
    auto& hairCollider = ColliderOf("MidClerkHair");
    const int before = hairCollider.transform().childCount();
    pen.OnLaunchPen({{0, 1}, 0.5f, 0.0f});
    // The velocity is set after the launch, so that the contact is judged by this value whatever
    // the launch itself gave.
    pen.body->SetVelocity({0, 3});
    pen.HandleContact(hairCollider);
    EXPECT_EQ(hair.stuckPenCount, 0) << "a rising pen passes through";
    EXPECT_TRUE(pen.IsFlying());
    for (int i = 1; i <= 5; ++i) {
        // Sticking puts the pen back at rest, so every round has to launch it anew before its
        // contact counts.
        pen.OnLaunchPen({{0, 1}, 0.0f, 0.0f});
        pen.body->SetVelocity({0, -3});
        pen.HandleContact(hairCollider);
        EXPECT_EQ(hair.stuckPenCount, i);
        EXPECT_FALSE(pen.IsFlying()) << "back at rest, hidden";
        // The fifth pen is there to show that the timer is tied to reaching four and is not
        // started again by each further pen.
        EXPECT_EQ(hair.AchievementTimersStarted(), i >= 4 ? 1 : 0) << i;
    }
    // What stays in the hair is a child object per hit, while the one flying pen goes back to its
    // start to be used again.
    EXPECT_EQ(hairCollider.transform().childCount(), before + 5) << "the stuck pens move with the hair";
    StepSeconds(1.1);
    EXPECT_TRUE(Unlocked("L073_A1"));
}

TEST_F(L073ScenarioTest, APenInterruptsOnlyTheMatchingTalkAndTheLeftHitBouncesItOnce) {
    auto& pen = Find<ProjectilePenController>();
    auto& penCollider = *pen.gameObject().GetComponent<engine::Collider2D>();
    auto& leftHit = Find<LeftClerkGetHitController>();
    auto& leftSide = ColliderOf("LeftSideDetector");
    auto& rightSide = ColliderOf("RightSideDetector");
    const int overlay = engine::SortingLayer::NameToID("Overlay"), background = engine::SortingLayer::NameToID("Background");
    SetState(S::RightMidStart);
    SetState(S::RightMidTalk);
    pen.OnLaunchPen({{0, 1}, 0.0f, 0.0f});
    // The layer is put on Overlay by hand, so that a detector's change to Background, or its
    // absence, can be seen.
    pen.penSprite->SetSortingLayerID(overlay);
    pen.HandleContact(leftSide);
    EXPECT_EQ(Model().clerksState.Value(), S::RightMidTalk) << "the left detector is inert in the right talk";
    EXPECT_EQ(pen.penSprite->sortingLayerID(), overlay) << "its layer included";
    // The right detector matches the right talk: it both sets the dodge and drops the pen behind
    // the clerks.
    pen.HandleContact(rightSide);
    EXPECT_EQ(Model().clerksState.Value(), S::RightMidDodge);
    EXPECT_EQ(pen.penSprite->sortingLayerID(), background);

    SetState(S::LeftMidStart);
    SetState(S::LeftMidTalk);
    pen.OnLaunchPen({{0, 1}, 0.0f, 0.0f});
    // Starting from rest, the speed after the next step comes almost wholly from the bounce.
    pen.body->SetVelocity({0, 0});
    pen.penSprite->SetSortingLayerID(overlay);
    leftHit.HandleContact(penCollider);
    EXPECT_EQ(Model().clerksState.Value(), S::LeftMidInterrupt);
    EXPECT_EQ(pen.penSprite->sortingLayerID(), overlay) << "the left clerk's own hit keeps the layer";
    // The state is now LeftMidInterrupt and no longer a talk, so neither the detector nor a second
    // contact with the clerk may act on the pen again.
    pen.HandleContact(leftSide);
    leftHit.HandleContact(penCollider);
    StepSeconds(1.0 / 60.0);
    const float vy = pen.body->velocity().y;
    // A force applied for one physics step changes the speed by force * step / mass. A second
    // bounce would double that, far outside the 20% allowed, which leaves room for what gravity
    // takes in the same step.
    const float once = ProjectilePenController::kBounceForce * engine::Time::fixedDeltaTime() / pen.body->mass();
    EXPECT_NEAR(vy, once, once * 0.2f) << "one bounce, not two";
}

// ---------------------------------------------------------------- a second visit

TEST_F(L073ScenarioTest, ASecondVisitStartsFromAFreshModelAndDoesNotEndBeforeItsChat) {
    // The first visit is left with the level ready to end and the closing begun, which is the
    // state that would do the most harm if it carried over.
    Model().isReadyToEnd.SetValue(true);
    SetState(S::MidStop);
    LoadLevel("L073");
    EXPECT_FALSE(Model().isReadyToEnd.Value());
    EXPECT_EQ(Model().clerksState.Value(), S::LeftMidTalk);
    // A leftover ready flag would bring "End" 5 s after the start, so 8 s is long enough to see
    // it.
    StepSeconds(8.0);
    EXPECT_FALSE(Flow()->IsInState("End")) << "not 5 s after \"Entry\"";
    EXPECT_FALSE(Model().isReadyToEnd.Value());
}

}  // namespace
