// Level "L024" played headless and seeded: the sight test, the pitch rule, the gaze timer, the
// focus list, the countdown's timeline (undisturbed, caught, petrified), being caught and
// petrified, marking, Adam's figure and its mark count, the spots' re-pick and the background
// strip's sync.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L024/Container/ViewController/AdamRightController.h"
#include "Codes/Levels/L024/Container/ViewController/CountDownTalkingBubbleControl.h"
#include "Codes/Levels/L024/Container/ViewController/FriendsControllers.h"
#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"
#include "Codes/Levels/L024/EditorUtility/FaceTargetTools.h"
#include "Codes/Levels/L024/Gameplay/HidingObjects.h"
#include "Codes/Levels/L024/L024LevelFlow.h"
#include "Codes/Levels/L024/WaitInHideSeekMainActor.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "support/TextContrast.h"
#include "Codes/Modules/GameManager.h"
#include "engine/animator/Animator.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "scenes/L024/L024Scene.h"

namespace {

using namespace Codes::Levels::L024;
using namespace Codes::Levels::L024::Container;
using namespace Codes::Levels::L024::Container::ViewController;
using namespace Codes::Levels::L024::Gameplay;
using engine::Vector3;

// One simulated frame in seconds. Steps and time tolerances below are given in multiples of it, so
// a tolerance of 2 * kFrame is about 0.033 s.
constexpr double kFrame = 1.0 / 60.0;

// Shared set-up for the level's tests. The pointers are null until a test calls Load() or
// LoadInteraction(), and they borrow objects that belong to the loaded scene, so a test must load
// before it uses any other helper.
class L024ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Loads the scene first and then looks up its objects, since the lookups search what has been
    // loaded. The level stays at "Introduction" afterwards, which suits tests that need no play or
    // that look at the time before it.
    void Load() {
        LoadLevel("L024");
        flow = &Find<L024LevelFlow>();
        adam = &Find<WaitInHideSeekMainActor>();
        figure = &Find<AdamRightController>();
        bubble = &Find<CountDownTalkingBubbleControl>();
        model = WaitInHideSeekContainer::LiveModel();
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // still recorded.
        ASSERT_TRUE(model);
    }
    // Steps the level from its introduction into play, waiting at most 5 s, and notes the moment
    // it arrives. Times in the countdown test are measured from that moment and not from the load.
    void LoadInteraction() {
        Load();
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
        interactionAt = Now();
    }
    // Takes temporaries as well as named commands, so tests can build the command in the call. The
    // tests read the results straight after it without stepping a frame, so they count on the
    // command taking effect before this returns.
    template <class C>
    void Send(C&& command) {
        WaitInHideSeekContainer::Container()->SendCommand(command);
    }
    // Turns Adam's head (and the damped pivot with it) to a yaw at once.
    void Face(float yaw) {
        // Both transforms are set because the pivot trails its target with damping: with the
        // target alone turned, the eye would swing round over the next frames and a sight check
        // one frame later would use an old direction. The pitch goes back to 0 as well.
        adam->cameraPivotFollowTarget->SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
        adam->cameraPivot->SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
    }
    // Turns Adam's head toward a hider's mark (from his eye as it is now).
    void FaceMark(const HidingObjectBase& hider) {
        // The arguments are x then z, so the yaw is 0 along +z and grows toward +x: a mark at (5,
        // 0, 5) from the eye gives 45 degrees. The height difference is ignored and stays as a
        // vertical angle, which counts toward the sight limit.
        const Vector3 to = hider.visiblePointMark->position() - adam->cameraOffsetPivot->position();
        Face(std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg);
    }
    // Keeps a friend hidden for good, or out of hiding from its next frame on.
    static void KeepHidden(HidingObjectFriend& f) {
        // Equal ends leave no room for chance: the phase is 100 s, longer than any test here
        // plays. The range is written before ResetSpot() so that the restarted phase uses it.
        f.hideTimeRange = {100, 100};
        f.ResetSpot();
    }
    static void KeepOut(HidingObjectFriend& f) {
        // A hidden phase of no length followed by 100 s out. The friend comes out when its own
        // update next runs, so a test has to step at least a frame before it relies on it.
        f.hideTimeRange = {0, 0};
        f.showTimeRange = {100, 100};
        f.ResetSpot();
    }
    // Each hiding spot has its own HidingObjectFriend and a friend's current spot is the active
    // one, so this finds where the friend is now. It gives null when no active object has that
    // type, and a pointer kept across a change of spot refers to the old place.
    HidingObjectFriend* ActiveFriend(EFriend who) {
        for (auto* f : engine::FindObjectsOfType<HidingObjectFriend>())
            if (f->friendType == who) return f;
        return nullptr;
    }
    std::string Text() const { return bubble->countDownText->text(); }

    L024LevelFlow* flow = nullptr;
    WaitInHideSeekMainActor* adam = nullptr;
    AdamRightController* figure = nullptr;
    CountDownTalkingBubbleControl* bubble = nullptr;
    Model::WaitInHideSeekModel* model = nullptr;
    // Scenario time at which "Interaction" began, set by LoadInteraction() alone.
    double interactionAt = 0;
};

// ---- the sight test and the pitch rule ---------------------------------------------------

TEST_F(L024ScenarioTest, SightNeedsLessThan19DegreesAndNothingBetweenTheEyeAndTheMark) {
    Load();
    // A layer mask has one bit for each layer, so the layer's number has to be shifted into place
    // before it can be used as a mask.
    constexpr int kMask = 1 << Scenes::L024::kBlockerLayer;
    // The sight lines start here and run along +z, up to 150 units in the longest case. The walls
    // are built around this same point.
    const Vector3 eye{-500, 1, 0};
    // A point level with the eye, turned from +z toward +x: at(0, 5) is (-500, 1, 5) and at(180,
    // 10) is (-500, 1, -10).
    auto at = [&](float degrees, float distance) {
        const float r = degrees * engine::Mathf::Deg2Rad;
        return eye + Vector3{distance * std::sin(r), 0, distance * std::cos(r)};
    };
    // A thin box across the line of sight. At at(0, 5) it reaches from z = 4.9 to 5.1 and 1.5
    // units to each side, so a ray straight ahead has to cross it.
    auto wall = [&](const Vector3& where) {
        auto& go = engine::GameObject::Create("TestWall");
        go.transform().SetPosition(where);
        go.SetLayer(Scenes::L024::kBlockerLayer);
        go.AddComponent<engine::BoxCollider>().SetSize({3, 3, 0.2f});
        return &go;
    };
    // The limit itself is outside: 18.9 passes and 19.0 does not. The 150 unit case shows that
    // distance alone does not end sight.
    const struct {
        const char* what;
        float degrees, distance;
        bool inSight;
    } cases[] = {{"18.9 degrees", 18.9f, 10, true}, {"19.0 degrees", 19.0f, 10, false}, {"straight ahead", 0, 10, true},
                 {"behind", 180, 10, false},        {"past 100 units", 0, 150, true}};
    // These run before any wall is made, so the angle alone decides them.
    for (const auto& c : cases)
        EXPECT_EQ(HidingObjectBase::InSight(eye, {0, 0, 1}, at(c.degrees, c.distance), 19.0f, kMask), c.inSight) << c.what;
    // A mark on the eye itself is at angle 0.
    EXPECT_TRUE(HidingObjectBase::InSight(eye, {0, 0, 1}, eye, 19.0f, kMask));

    auto* before = wall(at(0, 5));
    // A frame passes between placing the wall and testing against it, as it does again after the
    // walls are exchanged below.
    StepSeconds(kFrame);
    EXPECT_FALSE(HidingObjectBase::InSight(eye, {0, 0, 1}, at(0, 10), 19.0f, kMask)) << "a wall before the mark";
    // The wall still stands at 5, but an empty mask selects no layer, so nothing can block the
    // view.
    EXPECT_TRUE(HidingObjectBase::InSight(eye, {0, 0, 1}, at(0, 10), 19.0f, 0)) << "a wall off the blocking layers";
    engine::Destroy(before);
    wall(at(0, 20));
    // The first wall is destroyed and the second placed before this one step, so the next checks
    // meet only the wall at 20.
    StepSeconds(kFrame);
    EXPECT_TRUE(HidingObjectBase::InSight(eye, {0, 0, 1}, at(0, 10), 19.0f, kMask)) << "a wall beyond the mark hides nothing";
    // The same wall now lies between the eye and the mark, 20 against 30, so it blocks. Together
    // with the check above this shows that the ray ends at the mark.
    EXPECT_FALSE(HidingObjectBase::InSight(eye, {0, 0, 1}, at(0, 30), 19.0f, kMask));
}

TEST(L024PitchRule, KeepsTheHeadBetween30DegreesUpAnd5Down) {
    // Pitch is an angle from 0 to 360, where looking up counts down from 360: the allowed range is
    // 330 to 360 together with 0 to 5. An angle outside it goes to the limit on its own side of
    // 180, so 90 and 179.9 become 5 while 180 and 200 become 330.
    const std::array<std::pair<float, float>, 9> cases{{{331, 331}, {200, 330}, {90, 5}, {180, 330}, {330, 330}, {359, 359},
                                                         {0, 0}, {5, 5}, {179.9f, 5}}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(WaitInHideSeekMainActor::ClampPitch(in), out) << in;
}

TEST_F(L024ScenarioTest, TheMoveInputTurnsTheHeadAndThePitchStopsAt30DegreesUp) {
    LoadInteraction();
    // The input is held until it is cancelled, so one call turns the head for the whole 3 s. A yaw
    // of 30 after that time means 10 degrees a second.
    adam->OnPerformMove({1, 0});
    StepSeconds(3.0);
    adam->OnCancelMove({0, 0});
    // Gives the damped pivot time to catch up with its target before both are compared with the
    // same angle.
    StepSeconds(1.0);
    EXPECT_NEAR(adam->cameraPivotFollowTarget->localEulerAngles().y, 30.0f, 0.5f);
    EXPECT_NEAR(adam->cameraPivot->localEulerAngles().y, 30.0f, 0.5f) << "the pivot follows with damping";
    adam->OnPerformMove({0, 1});
    StepSeconds(5.0);
    adam->OnCancelMove({0, 0});
    // Five seconds of looking up run into the limit, and 330 is 30 degrees up in an angle that
    // wraps at 360.
    EXPECT_NEAR(adam->cameraPivotFollowTarget->localEulerAngles().x, 330.0f, 0.01f);
}

// ---- the countdown -----------------------------------------------------------------------

TEST_F(L024ScenarioTest, UndisturbedTheCountdownEndsTheLevel46SecondsAfterInteraction) {
    // The 46 s are a lead-in of 2 s and eleven numbers, 10 down to 0, of 4 s each. A number n
    // starts at 2 + 4 * (10 - n): 9 at 6 s, 8 at 10 s and 0 at 42 s.
    LoadInteraction();
    const std::string sceneText = Text();
    struct Seen {
        double at;
        std::string text;
    };
    // Holds a text only when it differs from the one before. The first entry is "10." at 3 s, so
    // the bubble already read "10" when the count began and its start adds no entry.
    std::vector<Seen> changes;
    std::string last = sceneText;
    double endAt = -1;
    // Sampled once a frame, which limits the precision of the recorded times to a frame. The 50 s
    // cap ends the loop if "End" does not come, and endAt then stays at -1 and fails the checks
    // below.
    while (Now() - interactionAt < 50 && endAt < 0) {
        StepSeconds(kFrame);
        if (Text() != last) {
            last = Text();
            changes.push_back({Now() - interactionAt, last});
        }
        if (flow->IsInState("End")) endAt = Now() - interactionAt;
    }
    // The loop below reads the first eight entries by index, so a shorter list has to stop the
    // test here.
    ASSERT_GE(changes.size(), 8u);
    const struct {
        const char* text;
        // Each number is shown plain, then with one, two and three dots, a second apiece: 9 at 6
        // s, "9..." at 9 s, then 8 at 10 s.
        double at;
    } expected[] = {{"10.", 3}, {"10..", 4}, {"10...", 5}, {"9", 6}, {"9.", 7}, {"9..", 8}, {"9...", 9}, {"8", 10}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(changes[i].text, expected[i].text) << i;
        EXPECT_NEAR(changes[i].at, expected[i].at, 2 * kFrame) << expected[i].text;
    }
    EXPECT_EQ(changes.back().text, "0...");
    // Each number lasts its 4 s, 240 frames (a float sum of frame times that falls a hair short
    // of 4 s does not add a frame to each of the eleven numbers).
    EXPECT_GE(endAt, 46.0 - kFrame);
    // The upper bound leaves room for one late frame in all. One extra frame for each number would
    // add eleven and fail here.
    EXPECT_LE(endAt, 46.0 + 1.5 * kFrame);
    EXPECT_FALSE(bubble->IsCounting());
    StepSeconds(0.6);
    EXPECT_NEAR(figure->pivot->localScale().x, 0.0f, 1e-4f) << "the icons shrink away at the end";
    // This brings the time in "End" to 2.1 s, just past the 2 s at which the hands start to come
    // down. The next 0.6 s let that transition finish and the idle animation take over.
    StepSeconds(1.5);
    EXPECT_EQ(figure->spine->CurrentState().value_or(""), "Transition_HandsDown");
    StepSeconds(0.6);
    EXPECT_EQ(figure->spine->CurrentState().value_or(""), "Idle_HandsDown");
    // No friend was marked in this run, so the figure keeps its normal face; three marks would
    // give the smirk.
    EXPECT_EQ(figure->spine->SkinName(), AdamRightController::kNormalSkin);
    StepSeconds(2);
    EXPECT_TRUE(flow->IsInState("Exit"));
    // With no catch, no petrifying and no marks, the run gives no reason for an achievement.
    EXPECT_FALSE(Logged("Achievement:"));
}

TEST_F(L024ScenarioTest, ACatchRestartsTheCountAndPetrifyingPausesIt) {
    LoadInteraction();
    // After the 2 s lead-in, 10, 9 and 8 use up 12 of the 13.5 s, so the count is 1.5 s into 7
    // when the catch comes.
    StepSeconds(2.0 + 13.5);  // 7 and a half
    ASSERT_FLOAT_EQ(bubble->CurrentCount(), 7.0f);
    Send(Command::ChangeAdamStateCommand(EAdamState::BeingCaught));
    // Checked without a step: the restart happens within the command itself and does not wait for
    // the next frame.
    EXPECT_FLOAT_EQ(bubble->CurrentCount(), 10.0f);
    EXPECT_FLOAT_EQ(bubble->StepTime(), 0.0f);
    EXPECT_TRUE(bubble->IsCounting()) << "still counting, hidden";
    // The new count runs from the catch with no second lead-in. After 3.1 s it is in the last
    // second of 10, hence "10...", and a second later it is at 9.
    StepSeconds(3.1);  // Adam looks again
    ASSERT_EQ(model->adamState.Value(), EAdamState::LookingAround);
    EXPECT_EQ(Text(), "10...");
    StepSeconds(1.0);
    EXPECT_EQ(Text(), "9");

    Send(Command::ChangeAdamStateCommand(EAdamState::Petrified));
    // Taken right after petrifying, so the comparisons show that not one frame of the next 5 s was
    // counted.
    const float count = bubble->CurrentCount(), step = bubble->StepTime();
    StepSeconds(5.0);
    EXPECT_TRUE(bubble->IsPaused());
    EXPECT_FLOAT_EQ(bubble->CurrentCount(), count);
    EXPECT_FLOAT_EQ(bubble->StepTime(), step);
    // Makes 10.5 s in all, half a second past the recovery. That is enough for the step time to
    // grow beyond the saved value and too short for it to start again from 0.
    StepSeconds(5.5);  // recovered by time alone
    EXPECT_EQ(model->adamState.Value(), EAdamState::LookingAround);
    EXPECT_FALSE(bubble->IsPaused());
    EXPECT_GT(bubble->StepTime(), step);
}

// ---- Adam caught and petrified -------------------------------------------------------------

TEST_F(L024ScenarioTest, TheCaughtTimeline) {
    LoadInteraction();
    // Reads the opening from the eyelid's material, where 1 is fully open and 0 is closed.
    auto lid = [&] { return adam->eyelid->material()->GetFloat("_EyeOpen"); };
    Send(Command::ChangeAdamStateCommand(EAdamState::BeingCaught));
    // Each moment below is measured from this one. Waiting for a total time, and not adding up
    // separate steps, keeps the rounding of one wait out of the next.
    const double caught = Now();
    StepUntil([&] { return Now() - caught >= 0.45; }, 1);
    EXPECT_FLOAT_EQ(lid(), 1.0f) << "open until 0.5 s";
    // The lid starts to close at 0.5 s and is shut at 0.8 s, so 0.65 s falls in the middle of the
    // movement and 0.85 s just after it.
    StepUntil([&] { return Now() - caught >= 0.65; }, 1);
    EXPECT_GT(lid(), 0.0f);
    EXPECT_LT(lid(), 1.0f) << "closing over 0.3 s";
    StepUntil([&] { return Now() - caught >= 0.85; }, 1);
    EXPECT_FLOAT_EQ(lid(), 0.0f);
    // The two moments on either side of 3 s pin down when Adam looks around again. The lid starts
    // to open only then, so it is partly open at 3.55 s and fully open by 4.1 s.
    StepUntil([&] { return Now() - caught >= 2.95; }, 3);
    EXPECT_EQ(model->adamState.Value(), EAdamState::BeingCaught);
    StepUntil([&] { return Now() - caught >= 3.05; }, 1);
    EXPECT_EQ(model->adamState.Value(), EAdamState::LookingAround);
    StepUntil([&] { return Now() - caught >= 3.55; }, 1);
    EXPECT_GT(lid(), 0.0f);
    EXPECT_LT(lid(), 1.0f) << "opening over 1 s";
    StepUntil([&] { return Now() - caught >= 4.1; }, 1);
    EXPECT_FLOAT_EQ(lid(), 1.0f);
    StepSeconds(0.5);
    EXPECT_TRUE(Unlocked("L024_A0"));
    // A count and not a plain search, so that a recovery reported twice would fail.
    EXPECT_EQ(LinesWith("Adam is able to move again!").size(), 1u);
}

TEST_F(L024ScenarioTest, PetrifiedAdamRecoversAfter10SecondsIdle) {
    LoadInteraction();
    Send(Command::ChangeAdamStateCommand(EAdamState::Petrified));
    EXPECT_EQ(figure->spine->SkinName(), AdamRightController::kPetrifiedSkin);
    const double at = Now();
    // Only a press counts as a struggle. If this release counted too, the recovery would come
    // before the 10 s checked below.
    adam->OnStartPerformInteraction(false);  // a release is no struggle
    // The 12 s cap lies beyond the expected 10 s, so a late recovery shows up as a wrong time and
    // a missing one as a timeout.
    ASSERT_TRUE(StepUntil([&] { return model->adamState.Value() == EAdamState::LookingAround; }, 12));
    EXPECT_NEAR(Now() - at, 10.0, 2 * kFrame);
    StepSeconds(0.5);
    EXPECT_TRUE(Unlocked("L024_A2"));
    EXPECT_EQ(figure->spine->SkinName(), AdamRightController::kNormalSkin);
}

TEST_F(L024ScenarioTest, PetrifiedAdamRecoversAfter5SecondsWith5Struggles) {
    LoadInteraction();
    Send(Command::ChangeAdamStateCommand(EAdamState::Petrified));
    const double at = Now();
    // Three presses and two moves make five struggles. They bring the recovery from 10 s down to 5
    // s, one second each, and presses and moves count alike.
    for (int i = 0; i < 3; ++i) adam->OnStartPerformInteraction(true);
    adam->OnPerformMove({1, 0});
    adam->OnPerformMove({0, 1});
    EXPECT_FLOAT_EQ(adam->RecoverTime(), 5.0f);
    // While petrified, a move is used up as a struggle and is not stored as input; otherwise the
    // head would start to turn as soon as Adam recovered.
    EXPECT_EQ(adam->MoveInput().sqrMagnitude(), 0.0f) << "the head stays still while stone";
    ASSERT_TRUE(StepUntil([&] { return model->adamState.Value() == EAdamState::LookingAround; }, 12));
    EXPECT_NEAR(Now() - at, 5.0, 2 * kFrame);
}

TEST_F(L024ScenarioTest, TheFocusListKeepsDuplicatesAndRemovesTheFirstOccurrence) {
    LoadInteraction();
    auto* peter = ActiveFriend(EFriend::Peter);
    auto* dylan = ActiveFriend(EFriend::Dylan);
    ASSERT_TRUE(peter && dylan);
    // The list grows to Peter, Dylan, Peter. Removing Peter once takes out the entry at the front
    // and leaves Dylan, Peter, so the order tells which of the two went.
    adam->OnChangeAdamFocusList(true, peter);
    adam->OnChangeAdamFocusList(true, dylan);
    adam->OnChangeAdamFocusList(true, peter);
    adam->OnChangeAdamFocusList(false, peter);
    ASSERT_EQ(adam->FocusList().size(), 2u);
    EXPECT_EQ(adam->FocusList()[0].get(), dylan);
    EXPECT_EQ(adam->FocusList()[1].get(), peter);
    adam->OnChangeAdamFocusList(false, ActiveFriend(EFriend::Jessi));
    EXPECT_EQ(adam->FocusList().size(), 2u) << "removing what is not there changes nothing";
}

// ---- the friends -----------------------------------------------------------------------------

TEST_F(L024ScenarioTest, AFriendInSightIsMarkedWhileAdamPeeksEvenInItsHiddenPhase) {
    LoadInteraction();
    auto* dylan = ActiveFriend(EFriend::Dylan);
    ASSERT_TRUE(dylan);
    // Only the timing of the phases is changed. The mark keeps its place, so it can be in Adam's
    // sight while the friend is hidden.
    dylan->hideTimeRange = {100, 100};
    dylan->ResetSpot();  // hidden for good
    const Vector3 eye = adam->cameraOffsetPivot->position();
    const Vector3 to = dylan->visiblePointMark->position() - eye;
    Face(std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg);
    StepSeconds(kFrame);
    // Being in sight and being exposed are separate: the first is about angle and walls, the
    // second about the friend's phase. Marking needs the first, while a friend's gaze at Adam
    // needs both.
    ASSERT_TRUE(dylan->isInSight.Value());
    EXPECT_FALSE(dylan->isExposed.Value());
    // Starts the peek and leaves it held. The 1.1 s that follow are long enough for a mark to
    // complete.
    adam->OnStartPerformInteraction(true);
    StepSeconds(1.1);
    EXPECT_TRUE(dylan->isMarked.Value());
    EXPECT_TRUE(Logged("Mark " + dylan->gameObject().name()));
    EXPECT_EQ(figure->MarkedNumber(), 1);
    EXPECT_FALSE(Logged("Find Adam")) << "a hidden friend never spots Adam";
}

TEST_F(L024ScenarioTest, TheGazeTimerBreaksOnAFrameUnseenAndRestsAfterACompletedGaze) {
    LoadInteraction();
    auto* dylan = ActiveFriend(EFriend::Dylan);
    ASSERT_TRUE(dylan);
    // With the component disabled its own update no longer runs, so it neither overwrites isSeen
    // nor advances the timer a second time in a frame.
    dylan->SetEnabled(false);  // its timer is driven by hand below
    auto frames = [&](int n, bool seen) {
        // The frame is stepped before the timer is updated, so each call to UpdateGaze() adds the
        // time of the frame just played.
        for (int i = 0; i < n; ++i) {
            StepSeconds(kFrame);
            dylan->isSeen.SetValue(seen);
            dylan->UpdateGaze();
        }
    };
    // A gaze takes 1 s, or 60 frames. The 50 seen frames stop short of it, and without the reset
    // by the unseen frame the next 59 would carry the total to 109.
    frames(50, true);
    frames(1, false);
    EXPECT_FLOAT_EQ(dylan->GazeTimer(), 0.0f);
    frames(59, true);
    EXPECT_FALSE(Logged("Find Adam"));
    // Reaches 61 frames: the spare one covers a float sum of frame times that lands just below 1 s
    // after 60.
    frames(2, true);
    EXPECT_TRUE(Logged("Find Adam"));
    EXPECT_TRUE(dylan->IsGazeCoolingDown());
    // Puts Adam back into play, so that it is the rest after the gaze, and not his being caught,
    // that holds back a second one.
    Send(Command::ChangeAdamStateCommand(EAdamState::LookingAround));
    // 100 frames are 1.67 s, inside the 2 s rest although longer than a whole gaze. The 30 after
    // them reach 2.17 s, past its end.
    frames(100, true);
    EXPECT_EQ(LinesWith("Find Adam").size(), 1u) << "no gaze within the 2 s rest";
    frames(30, true);
    EXPECT_FALSE(dylan->IsGazeCoolingDown());
}

TEST_F(L024ScenarioTest, AdamsFigureCountsMarksUntilACatchAndSmirksAtThree) {
    LoadInteraction();
    // Raised above the three marks made here, so the achievement stays locked while the smirk,
    // which has its own threshold, still appears.
    figure->markNumberMax = 5;
    // The same friend three times gives a count of 3: the figure adds up marks and does not look
    // for different friends.
    for (int i = 0; i < 3; ++i) Send(Command::MarkFriendCommand(EFriend::Peter));
    EXPECT_EQ(figure->MarkedNumber(), 3);
    StepSeconds(0.5);
    EXPECT_FALSE(Unlocked("L024_A1")) << "markNumberMax decides the achievement";
    figure->PutHandsDown();
    EXPECT_EQ(figure->spine->SkinName(), AdamRightController::kSmirkingSkin) << "3 marks decide the smirk";
    Send(Command::ChangeAdamStateCommand(EAdamState::BeingCaught));
    EXPECT_EQ(figure->MarkedNumber(), 0);
    // Shakes always start from the figure's first place.
    const Vector3 start = figure->SpineStartLocalPosition();
    // A new shake begins every 0.05 s, before the last one has settled. If a shake took its start
    // from the place the figure had at that moment, the offsets would add up and the figure would
    // end away from its start.
    for (int i = 0; i < 5; ++i) {
        figure->Shake();
        StepSeconds(0.05);
    }
    StepSeconds(0.3);
    EXPECT_LT((figure->spine->transform().localPosition() - start).magnitude(), 1e-4f);
}

TEST_F(L024ScenarioTest, SpotsMoveOnWithTheNextOneTwiceAsLikely) {
    Load();
    // Builds a group of spots with one friend object each. The controller is added last, when its
    // child spots already exist, and is handed back to the test.
    auto spots = [&](int count) {
        auto& group = engine::GameObject::Create("TestSpots" + std::to_string(count));
        for (int i = 0; i < count; ++i) {
            auto& spot = engine::GameObject::Create("TestSpot" + std::to_string(i), &group.transform());
            spot.transform().SetPosition({-800, 0, 0});
            spot.AddComponent<HidingObjectFriend>().needClip = false;
        }
        return &group.AddComponent<HidingSpotsController>();
    };
    // A fixed seed makes the 600 draws the same in each run, so the shares checked below do not
    // vary by chance.
    engine::Random::InitState(7);
    auto* one = spots(1);
    auto* two = spots(2);
    auto* three = spots(3);
    StepSeconds(kFrame);
    // The counts confirm that the controllers found their child spots; the index arithmetic below
    // depends on there being three.
    ASSERT_EQ(one->SpotCount(), 1);
    ASSERT_EQ(three->SpotCount(), 3);
    std::array<int, 3> next{};
    // The next spot has weight 2 and the other one weight 1, so about 400 and 200 of the 600 moves
    // are expected. The tolerance of 0.06 is 36 moves, roughly three standard deviations.
    for (int i = 0; i < 600; ++i) {
        const int before2 = two->CurrentSpotIndex(), before3 = three->CurrentSpotIndex();
        Send(Command::HideToAnotherSpotCommand(EFriend::Jessi));
        // A lone spot has nowhere else to go and stays current, whereas with two spots the only
        // choice is the other one.
        EXPECT_EQ(one->CurrentSpotIndex(), 0);
        EXPECT_NE(two->CurrentSpotIndex(), before2);
        ASSERT_NE(three->CurrentSpotIndex(), before3);
        // Counts how many places forward the move went. The added 3 keeps the difference from
        // being negative: from spot 2 to spot 0 gives (0 - 2 + 3) % 3 = 1, the next in order. A
        // result of 0 would mean no move, hence the expected zero in next[0].
        ++next[static_cast<size_t>((three->CurrentSpotIndex() - before3 + 3) % 3)];
        EXPECT_TRUE(three->Spot(three->CurrentSpotIndex())->gameObject().activeSelf());
    }
    EXPECT_EQ(next[0], 0);
    EXPECT_NEAR(next[1] / 600.0, 2.0 / 3.0, 0.06) << "the next spot in order";
    EXPECT_NEAR(next[2] / 600.0, 1.0 / 3.0, 0.06);
}

TEST_F(L024ScenarioTest, MarkingTheThreeFriendsInPlayEndsTheLevelWithTheSmirk) {
    LoadInteraction();
    // Picked up once, before any marking. The friends are then kept hidden, so these pointers go
    // on naming the spots in use.
    std::vector<HidingObjectFriend*> friends{ActiveFriend(EFriend::Dylan), ActiveFriend(EFriend::Peter), ActiveFriend(EFriend::Jessi)};
    for (auto* f : friends) {
        ASSERT_TRUE(f);
        KeepHidden(*f);  // none of them catches Adam (a catch would clear his count)
    }
    // The button stays down through the whole loop, so Adam peeks without a break while he turns
    // from friend to friend.
    adam->OnStartPerformInteraction(true);
    for (auto* f : friends) {
        FaceMark(*f);
        StepSeconds(1.2);
        EXPECT_TRUE(f->isMarked.Value()) << f->gameObject().name();
    }
    adam->OnStartPerformInteraction(false);
    Face(0);
    EXPECT_EQ(figure->MarkedNumber(), 3);
    // Marking does not shorten the level: the countdown still has to run out, and the 50 s cap is
    // enough for its 46 s.
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 50));
    StepSeconds(2.6);  // the hands come down 2 s into "End"
    EXPECT_EQ(figure->spine->CurrentState().value_or(""), "Idle_HandsDown");
    EXPECT_EQ(figure->spine->SkinName(), "Adam_Young_HideAndSeek_Smirking");
    // Three marks reach both the smirk and the default number for the achievement, unlike the
    // figure test, which raises that number.
    EXPECT_TRUE(Unlocked("L024_A1"));
    EXPECT_FALSE(Logged("Find Adam"));
}

// ---- sight only in play, and only for the seeker ---------------------------------------------

TEST_F(L024ScenarioTest, NoHiderIsInSightBeforeInteractionOrAfterEnd) {
    Load();
    ASSERT_TRUE(flow->IsInState("Introduction"));
    // No hiding place lies in the view Adam starts with.
    const Vector3 eye = adam->cameraOffsetPivot->position(), forward = adam->cameraOffsetPivot->forward();
    // The argument brings in inactive hiders too, so spots that a friend is not using at the
    // moment are checked as well.
    for (auto* hider : engine::FindObjectsOfType<HidingObjectBase>(true)) {
        engine::Transform* mark = hider->visiblePointMark ? hider->visiblePointMark.get() : &hider->transform();
        // An empty mask leaves walls out of the test. The places have to be clear of the view by
        // angle alone and not because something happens to cover them.
        EXPECT_FALSE(HidingObjectBase::InSight(eye, forward, mark->position(), 19.0f, 0)) << hider->gameObject().name();
    }
    auto* dylan = ActiveFriend(EFriend::Dylan);
    ASSERT_TRUE(dylan);
    KeepOut(*dylan);
    // Built while Dylan is at hand, so its lines can be counted later: one after play has begun
    // and still one after "End".
    const std::string seen = dylan->gameObject().name() + " is seen!";
    FaceMark(*dylan);
    // Longer than the 1 s gaze, so a sight test that worked this early would have had time to
    // catch Adam as well.
    StepSeconds(1.5);
    ASSERT_TRUE(flow->IsInState("Introduction"));
    EXPECT_TRUE(dylan->isExposed.Value()) << "he peeks out";
    EXPECT_FALSE(dylan->isInSight.Value()) << "before Interaction";
    // In play the same view sees him at once (and looks away before he can catch Adam).
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    FaceMark(*dylan);
    // Two frames let the sight update and stay far below the 1 s that would turn being seen into a
    // catch.
    StepSeconds(2 * kFrame);
    EXPECT_TRUE(dylan->isSeen.Value());
    EXPECT_EQ(LinesWith(seen).size(), 1u);
    // Ends the level while Dylan is still in view, so the next frame shows that the sight is taken
    // away and not just left at its last value.
    ASSERT_TRUE(flow->TriggerState("End"));
    StepSeconds(kFrame);
    EXPECT_FALSE(dylan->isInSight.Value()) << "after End";
    FaceMark(*dylan);
    StepSeconds(1.5);
    ASSERT_TRUE(flow->IsInState("End"));
    EXPECT_FALSE(dylan->isInSight.Value()) << "after End";
    EXPECT_EQ(LinesWith(seen).size(), 1u);
    EXPECT_FALSE(Logged("Find Adam"));
    EXPECT_FALSE(Unlocked("L024_A0"));
}

TEST_F(L024ScenarioTest, AMainActorThatIsNoSeekerIsReportedOnceAndSeesNothing) {
    LoadInteraction();
    auto* dylan = ActiveFriend(EFriend::Dylan);
    ASSERT_TRUE(dylan);
    // Dylan is the one hider left testing; out of hiding and in Adam's view.
    for (auto* hider : engine::FindObjectsOfType<HidingObjectBase>())
        if (hider != dylan) hider->SetEnabled(false);
    // The friend has to be out of hiding for isSeen to become true, which gives the later check a
    // value that must fall.
    KeepOut(*dylan);
    FaceMark(*dylan);
    StepSeconds(2 * kFrame);
    ASSERT_TRUE(dylan->isSeen.Value());
    auto* manager = Codes::Modules::GameManager::Instance();
    manager->SetMainActor(figure);  // Adam's figure: a level component, but no seeker
    // Compared by difference, so errors from loading do not matter. The other hiders are disabled
    // above because each of them could add a line of its own.
    const size_t before = Errors().size();
    // About 90 frames with the wrong actor, enough to tell a single report from one a frame.
    StepSeconds(1.5);
    EXPECT_FALSE(dylan->isInSight.Value());
    EXPECT_FALSE(dylan->isSeen.Value());
    ASSERT_EQ(Errors().size(), before + 1) << "one line, not one a frame";
    EXPECT_NE(Errors().back().find(dylan->gameObject().name() + ": the level's main actor is not a seeker"), std::string::npos)
        << Errors().back();
    EXPECT_FALSE(Logged("Find Adam"));
    // Sight returns on the next frame with no reset of the hider, so reporting the wrong actor
    // does not switch the test off for good.
    manager->SetMainActor(adam);
    StepSeconds(kFrame);
    EXPECT_TRUE(dylan->isInSight.Value()) << "the seeker back, the mark is in his sight again";
    EXPECT_EQ(Errors().size(), before + 1);
}

// ---- the props -------------------------------------------------------------------------------

// The ball behind the fence: a gaze at it needs it out of hiding, and nothing brings it out, so
// however long Adam looks its animator never shows it. Exposed by hand (as nothing in the level
// does), a completed gaze would show it and leaving Adam's sight would hide it again.
TEST_F(L024ScenarioTest, TheBallsAnimatorNeverShowsItButWouldOnAGazeIfItWereExposed) {
    LoadInteraction();
    auto* ball = engine::FindObjectOfType<HidingObjectSimpleAnimator>();
    ASSERT_TRUE(ball && ball->animator);
    const std::string name = ball->gameObject().name();
    FaceMark(*ball);
    // Three times the length of a gaze with the mark in sight, so time is not what holds the
    // animator back.
    StepSeconds(3.0);
    ASSERT_TRUE(ball->isInSight.Value());
    EXPECT_FALSE(ball->isExposed.Value());
    EXPECT_FALSE(ball->IsShowing());
    EXPECT_FALSE(ball->animator->GetBool("IsShowing"));
    EXPECT_FALSE(Logged("Find " + name));

    // Set after the mark has been in sight for 3 s. The animator is still off 0.9 s later, so the
    // gaze is timed from the exposure and not from the first sight.
    ball->isExposed.SetValue(true);
    StepSeconds(0.9);
    EXPECT_FALSE(ball->animator->GetBool("IsShowing")) << "the gaze takes 1 s";
    // Brings the gaze to 1.1 s, just past the second it needs.
    StepSeconds(0.2);
    EXPECT_TRUE(ball->IsShowing());
    EXPECT_TRUE(ball->animator->GetBool("IsShowing"));
    EXPECT_EQ(LinesWith("Find " + name).size(), 1u);
    // Turns to the view Adam starts with, which holds no hiding place, so the mark leaves his
    // sight on the next frame.
    Face(0);
    StepSeconds(kFrame);
    EXPECT_FALSE(ball->isInSight.Value());
    EXPECT_FALSE(ball->IsShowing());
    EXPECT_FALSE(ball->animator->GetBool("IsShowing"));
}

// ---- the authors' face-target tools ----------------------------------------------------------

TEST_F(L024ScenarioTest, TheSkyAndFencePanelsWereTurnedToFaceAdam) {
    Load();
    for (const char* ring : {"Sky", "Fence"}) {
        auto* group = engine::GameObject::Find(ring);
        ASSERT_TRUE(group) << ring;
        // Twelve panels at 30 degree steps close the full circle of 360.
        ASSERT_EQ(group->transform().childCount(), 12) << ring;
        for (int i = 0; i < 12; ++i) {
            const engine::Transform& panel = *group->transform().GetChild(i);
            const engine::Transform* front = panel.Find("Front");
            ASSERT_TRUE(front) << panel.gameObject().name();
            // The picture's front (its -z) looks at Adam, level, as at a yaw of i x 30 degrees.
            const Vector3 out = panel.position() - Vector3{Scenes::L024::kYardCentre.x, panel.position().y, Scenes::L024::kYardCentre.z};
            // The line from the yard's centre to the panel is kept level by using the panel's own
            // height for both ends. A dot product of 1 means the front's +z points straight
            // outward, so its -z side faces the centre.
            EXPECT_NEAR(Vector3::Dot(front->forward(), out.normalized()), 1.0f, 1e-4f) << panel.gameObject().name();
            EXPECT_NEAR(front->up().y, 1.0f, 1e-4f) << panel.gameObject().name();
        }
    }
}

TEST_F(L024ScenarioTest, FaceTargetTurnsOnlyTheDirectChildrenOfActiveGroupsAndResetUndoesIt) {
    Load();
    using EditorUtility::EverythingFaceTarget;
    using EditorUtility::MakeAllChildrenFaceTarget;
    auto& point = engine::GameObject::Create("TestFacePoint");
    point.transform().SetPosition({-600, 5, 0});
    // Keeps the tool, its direct children and one grandchild together, as the tool must turn the
    // first and leave the second alone.
    struct Group {
        MakeAllChildrenFaceTarget* tool;
        std::vector<engine::Transform*> children;
        engine::Transform* grandchild;
    };
    // A turn about all three axes, different from identity, so that either facing or resetting the
    // grandchild would show.
    const engine::Quaternion grandTurn = engine::Quaternion::Euler(10, 20, 30);
    auto group = [&](const std::string& name, float x) {
        auto& root = engine::GameObject::Create(name);
        root.transform().SetPosition({x, 0, 0});
        Group g{&root.AddComponent<MakeAllChildrenFaceTarget>(), {}, nullptr};
        g.tool->target = &point.transform();
        for (int i = 0; i < 3; ++i) {
            auto& child = engine::GameObject::Create(name + "Child" + std::to_string(i), &root.transform());
            // The children stand at (0, 0, 4), (3, 0, 2) and (6, 0, 0) within the group, so each
            // has its own direction to the point, which also lies 5 units higher.
            child.transform().SetLocalPosition({3.0f * i, 0, 4.0f - 2.0f * i});
            g.children.push_back(&child.transform());
        }
        auto& grand = engine::GameObject::Create(name + "Grandchild", g.children[0]);
        grand.transform().SetLocalRotation(grandTurn);
        g.grandchild = &grand.transform();
        return g;
    };
    Group on = group("TestGroupOn", -610), off = group("TestGroupOff", -620);
    // Switched off before the tools run, since being active at the time of the call decides
    // whether a group is turned.
    off.tool->gameObject().SetActive(false);
    auto& tools = engine::GameObject::Create("TestEverything").AddComponent<EverythingFaceTarget>();

    tools.FaceTarget();
    for (auto* child : on.children) {
        const Vector3 to = (point.transform().position() - child->position()).normalized();
        EXPECT_NEAR(Vector3::Dot(child->forward(), to), 1.0f, 1e-4f) << child->gameObject().name();
        // A level right axis rules out roll: a child may yaw and pitch toward the point but not
        // lean to the side.
        EXPECT_NEAR(child->right().y, 0.0f, 1e-4f) << "the world's up as the up hint: no roll";
    }
    for (auto* child : off.children) EXPECT_EQ(child->localRotation(), engine::Quaternion::identity()) << "an inactive group is skipped";
    EXPECT_EQ(on.grandchild->localRotation(), grandTurn) << "grandchildren keep their own turn";
    EXPECT_EQ(off.grandchild->localRotation(), grandTurn);

    // Active again so that Reset() covers both groups. Its children were not turned, and resetting
    // them has to leave them at identity.
    off.tool->gameObject().SetActive(true);
    tools.Reset();
    for (const Group* g : {&on, &off}) {
        for (auto* child : g->children) EXPECT_EQ(child->localRotation(), engine::Quaternion::identity()) << child->gameObject().name();
        EXPECT_EQ(g->grandchild->localRotation(), grandTurn);
    }

    // Without a target a group says so and turns nothing.
    on.tool->target = nullptr;
    // The children are at identity after the reset, so any turn made without a target would show
    // in the check that follows.
    const size_t errors = Errors().size();
    on.tool->FaceTarget();
    EXPECT_EQ(Errors().size(), errors + 1);
    for (auto* child : on.children) EXPECT_EQ(child->localRotation(), engine::Quaternion::identity());
}

TEST(L024BackgroundSync, OneTurnSlidesTheStripAcrossItsRange) {
    // The yaw is wrapped into 0 to 360 and its share of a turn is applied between the two ends. A
    // yaw of 90 is a quarter, giving -100; -90 wraps to 270 and gives -300; with ends 10 and 50 a
    // quarter gives 10 + 0.25 * 40 = 20.
    const MorvLib::Types::MinMaxFloat range{0.0f, -400.0f};
    EXPECT_FLOAT_EQ(BgGroupSyncWithRotation::XForYaw(0, range), 0.0f);
    EXPECT_FLOAT_EQ(BgGroupSyncWithRotation::XForYaw(90, range), -100.0f);
    EXPECT_FLOAT_EQ(BgGroupSyncWithRotation::XForYaw(180, range), -200.0f);
    EXPECT_NEAR(BgGroupSyncWithRotation::XForYaw(359.9f, range), -399.89f, 0.01f);
    EXPECT_FLOAT_EQ(BgGroupSyncWithRotation::XForYaw(360, range), 0.0f) << "it jumps back at a full turn";
    EXPECT_FLOAT_EQ(BgGroupSyncWithRotation::XForYaw(-90, range), -300.0f);
    EXPECT_FLOAT_EQ(BgGroupSyncWithRotation::XForYaw(90, {10.0f, 50.0f}), 20.0f);
}

// The goal title reads wherever the level puts it: on the garden at "Introduction", over the dark
// view behind Adam's hands while he counts (and while he peeks), and at "End": its ink against
// what lies just below its letters has a contrast of 3 or more.
TEST_F(L024ScenarioTest, TheTitleReadsOnTheGardenAndOnTheDarkView) {
    // Set before loading, so the title and the camera's view are laid out at a known size and the
    // sampled places do not depend on the machine.
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    auto* title = engine::GameObject::Find("LevelTitleText")->GetComponent<engine::WorldText>();
    ASSERT_TRUE(title);
    auto check = [&](const char* moment) {
        // The contrast is read from a drawn picture, so a frame is rendered at each moment before
        // it is measured.
        engine::FrameRender::Render();
        auto* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        // Three places across the title, near both ends and in the middle, as the background may
        // differ along its length.
        for (const float f : {0.1f, 0.5f, 0.9f}) {
            EXPECT_GE(testing_support::InkContrastBelow(*title, *camera, f), 3.0f) << moment << " at " << f << " of the title";
        }
    };
    StepSeconds(2.0);
    ASSERT_TRUE(flow->IsInState("Introduction"));
    check("Introduction");
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    // Past the 2 s lead-in, so the count is running and the view is the dark one behind the hands.
    StepSeconds(3.0);
    check("Interaction");
    // Goes through the input system as a player's key would, where the other tests call the actor
    // directly. The key stays down until it is released below, so the measurement falls within the
    // peek.
    engine::InputSystem::Current().QueueKey(engine::Key::Space, true);
    StepSeconds(1.0);
    check("peeking");
    engine::InputSystem::Current().QueueKey(engine::Key::Space, false);
    flow->TriggerState("End");
    // The hands start down 2 s into "End" and are at rest by 2.6 s, so the last measurement sees
    // the finished pose.
    StepSeconds(3.0);
    check("End");
}

}  // namespace
