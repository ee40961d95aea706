// Level "L029" played headless and seeded: the idle play (the end view's sticker, midnight's
// fireworks), an intro split cut short, the countdown's timeline (with the defaults, a frozen
// clock, a frame step past the end window), the clear-view zone, the end held back by a fall
// into the sewer, the sewer's locks and climb, the looking view's jump and deferred look, the
// input routing in the sewer, the crowd's warming up, the fireworks' targets and a second play
// of the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Codes/Levels/L029/Container/ViewController/AdamFriendControllers.h"
#include "Codes/Levels/L029/Container/ViewController/CountdownControllers.h"
#include "Codes/Levels/L029/Container/ViewController/LookingControllers.h"
#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"
#include "Codes/Levels/L029/L029LevelFlow.h"
#include "Codes/Levels/L029/WaitForCountdownMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/text/WorldText.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Screen.h"
#include "scenes/L029/L029Scene.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

using namespace Codes::Levels::L029;
using namespace Codes::Levels::L029::Container;
using namespace Codes::Levels::L029::Container::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using Ladder = SewerController::ELadderState;

class L029ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& beforeFirstFrame = [] {}) {
        LoadLevel("L029", [beforeFirstFrame] {
            // The achievement catalogue, as the start-up loads it: it gives the level's
            // achievements their saved statuses.
            Codes::Modules::AchievementSystem::AchievementManager::Instance();
            beforeFirstFrame();
        });
        flow = &Find<L029LevelFlow>();
        adam = &Find<WaitForCountdownMainActorController>();
        countdown = &Find<CountdownController>();
        looking = &Find<LookingController>();
        sewer = &Find<SewerController>();
        model = WaitForCountdownContainer::LiveModel();
        ASSERT_TRUE(model);
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 8)); }
    template <class C>
    void Send(C&& command) {
        WaitForCountdownContainer::Container()->SendCommand(command);
    }
    template <class T>
    int Count() {
        auto* n = new int(0);
        counters_.emplace_back(n);
        WaitForCountdownContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([n](Sender, const T&) { ++*n; }));
        return static_cast<int>(counters_.size()) - 1;
    }
    int Heard(int counter) const { return *counters_[counter]; }
    // The sewer as Adam has just landed in it, in "Interaction".
    void LandInSewer() {
        ToInteraction();
        Send(Command::SwitchAdamStateCommand(EAdamState::LookingSewer));
        ASSERT_EQ(sewer->state, Ladder::FarFromLadder);
    }

    L029LevelFlow* flow = nullptr;
    WaitForCountdownMainActorController* adam = nullptr;
    CountdownController* countdown = nullptr;
    LookingController* looking = nullptr;
    SewerController* sewer = nullptr;
    Model::WaitForCountdownModel* model = nullptr;

private:
    std::vector<std::unique_ptr<int>> counters_;
};

// ---- the flow and the countdown

TEST_F(L029ScenarioTest, IdleTheFlowStartsInteractionByItselfAndEndsThreeSecondsBeforeMidnight) {
    Load();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::LookingNormal);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 8));
    EXPECT_NEAR(Now(), 5.0, 0.1) << "the intro split starts 4 s after \"Introduction\" and lasts 1 s";
    EXPECT_FALSE(flow->towerCam->activeSelf()) << "hidden 2 s after \"Introduction\"";
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Walking);
    std::vector<double> launches;
    WaitForCountdownContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyLaunchFireworkArgs>::Create(
        [this, &launches](Sender, const Event::NotifyLaunchFireworkArgs&) { launches.push_back(SinceLoad(Now())); }));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 90));
    EXPECT_NEAR(SinceLoad(Now()), 87.0, 0.1) << "30 s delay + 60 s countdown - 3 s";
    EXPECT_FALSE(countdown->Ended());
    // The end view: the looking split starts once no split runs (none does here), and the
    // clear-view sticker follows 2 s later, wherever Adam stands.
    ASSERT_TRUE(StepUntil([&] { return !flow->IsWaitingForEndSplit(); }, 0.5));
    const double endSplit = Now();
    EXPECT_TRUE(flow->IsCutsceneInAnimation()) << "the end's looking split runs";
    StepSeconds(endSplit + 1.9 - Now());
    EXPECT_FALSE(Unlocked("L029_A2"));
    StepSeconds(endSplit + 2.1 - Now());
    EXPECT_TRUE(Unlocked("L029_A2")) << "2 s after the end split";
    EXPECT_TRUE(launches.empty()) << "no rocket before midnight";
    ASSERT_TRUE(StepUntil([&] { return countdown->Ended(); }, 4));
    EXPECT_NEAR(SinceLoad(Now()), 90.0, 0.1);
    ASSERT_EQ(LinesWith("Cheer started (strong: True)").size(), 1u);
    // Midnight's fireworks: the first burst (three rockets) at once, the second (five) 1 s later.
    StepSeconds(1.5);
    ASSERT_EQ(launches.size(), 8u);
    for (size_t i = 0; i < launches.size(); ++i) EXPECT_NEAR(launches[i], i < 3 ? 90.0 : 91.0, 0.1) << "rocket " << i;
}

TEST_F(L029ScenarioTest, AnIntroSplitCutShortIsLoggedAndInteractionStillComes) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Now() >= 4.0 && flow->IsCutsceneInAnimation(); }, 4.5)) << "the intro split runs from 4 s";
    StepSeconds(0.3);
    engine::LogCapture log;
    // Stopping the split cancels its moves: the split's task ends canceled.
    flow->cutsceneControl.StopSplitAnimation();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 0.1)) << "the level must not stay in \"Introduction\"";
    EXPECT_LT(Now(), 4.5) << "at once, not after the split's second";
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the introduction's split failed")) << "logged";
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Walking);
}

// The shipped level keeps the clock's own values: a player waits 87 s for "End".
TEST_F(L029ScenarioTest, TheShippedCountdownCheersAt30And50And70EndsOnceAt87AndStrikesMidnightOnceAt90) {
    Load();
    const int finishes = Count<Event::NotifyFinishCountdownArgs>();
    const int cheers = Count<Event::NotifyStartCheerArgs>();
    StepSeconds(30.5 - SinceLoad(Now()));
    EXPECT_EQ(countdown->countdownText->text(), "60") << "rounded up: 60 in the first second";
    StepSeconds(89.5 - SinceLoad(Now()));
    EXPECT_EQ(countdown->countdownText->text(), "1") << "1 in the last second";
    StepSeconds(2.0);
    const auto weak = LinesWith("Cheer started (strong: False)");
    ASSERT_EQ(weak.size(), 3u);
    const double expected[] = {30, 50, 70};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(SinceLoad(weak[i].time), expected[i], 0.1) << "weak cheer " << i;
    const auto ends = LinesWith("enter End");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(SinceLoad(ends[0].time), 87.0, 0.1);
    EXPECT_EQ(Heard(finishes), 1);
    const auto strong = LinesWith("Cheer started (strong: True)");
    ASSERT_EQ(strong.size(), 1u);
    EXPECT_NEAR(SinceLoad(strong[0].time), 90.0, 0.1);
    EXPECT_EQ(countdown->countdownText->text(), "") << "the midnight frame shows no number";
    StepSeconds(2.0);
    EXPECT_EQ(Heard(cheers), 4) << "nothing more after midnight";
    EXPECT_EQ(Heard(finishes), 1);
}

TEST_F(L029ScenarioTest, AFrozenClockDoesNotCountDown) {
    Load();
    StepSeconds(32.0 - SinceLoad(Now()));
    ASSERT_TRUE(countdown->tick);
    const float before = countdown->remainingTime;
    engine::Time::SetTimeScale(0.0f);
    e.step(30);  // half a second of frames (no scaled time passes)
    const float frozen = countdown->remainingTime;
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(frozen, before);
}

TEST_F(L029ScenarioTest, AFrameStepPastTheEndWindowStillEndsTheLevelAtMidnight) {
    Load();
    const int finishes = Count<Event::NotifyFinishCountdownArgs>();
    ToInteraction();
    ASSERT_TRUE(StepUntil([&] { return countdown->tick && countdown->remainingTime < 5.0f; }, 90));
    // One frame of 1/60 s at scale 400 is 6.7 s: from above 3 s left straight past 0.
    engine::Time::SetTimeScale(400.0f);
    e.step(1);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(countdown->Ended());
    EXPECT_EQ(Heard(finishes), 1) << "sent in the midnight frame";
    EXPECT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 1));
}

TEST_F(L029ScenarioTest, AFinishCountdownDuringAFallWaitsForTheLandingAndItsLookingSplit) {
    Load();
    ToInteraction();
    StepSeconds(1.5);  // the walking split is over
    Send(Command::ChangeFrameTiltCommand());
    ASSERT_TRUE(flow->falling);
    Send(Command::FinishCountdownCommand());
    StepSeconds(1.0);
    EXPECT_TRUE(flow->IsInState("Interaction")) << "no \"End\" while a fall is under way";
    Send(Command::SwitchAdamStateCommand(EAdamState::LookingSewer));  // the landing
    StepSeconds(0.5);
    EXPECT_TRUE(flow->IsInState("Interaction")) << "the looking split clears falling when it ends";
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 1.0));
    EXPECT_FALSE(flow->falling);
    EXPECT_TRUE(sewer->sewerView->activeSelf()) << "\"End\" keeps the sewer shown while Adam is in it";
}

// ---- the clear-view zone

// Adam walks left until his trigger is in the zone (or stays where he starts, outside it),
// stops to look, walks on without moving and waits for "End".
struct ClearViewCase {
    const char* name;
    bool inZone;
    EAdamState look;       // what the stop to look sets
    bool crowdAtClearY;    // the looking view's crowd group lowered out of the way
    EAdamState atEnd;      // what "End" leaves him in
};
class L029ClearViewTest : public L029ScenarioTest, public ::testing::WithParamInterface<ClearViewCase> {};

TEST_P(L029ClearViewTest, TheZoneGivesAClearLookAndEndLooksFromItAgain) {
    const ClearViewCase& c = GetParam();
    Load();
    ToInteraction();
    StepSeconds(1.2);  // the walking split is over
    if (c.inZone) {
        adam->PerformMove({-1, 0});
        ASSERT_TRUE(StepUntil([&] { return adam->inClearViewZone; }, 5)) << "Adam walks into the zone";
        StepSeconds(0.1);
        adam->PerformMove({0, 0});
    }
    StepSeconds(0.1);
    ASSERT_EQ(adam->inClearViewZone, c.inZone);
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamState.Value(), c.look);
    const float crowdY = looking->crowdGroup->localPosition().y;
    if (c.crowdAtClearY) {
        EXPECT_FLOAT_EQ(crowdY, looking->clearViewCrowdY);
    } else {
        EXPECT_FLOAT_EQ(crowdY, looking->normalCrowdY);
    }
    StepSeconds(1.2);  // the looking split is over
    adam->PerformInteraction();
    ASSERT_EQ(model->AdamState.Value(), EAdamState::Walking) << "walks on";
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 90));
    EXPECT_EQ(model->AdamState.Value(), c.atEnd);
    EXPECT_EQ(LinesWith("L029: Adam is LookingClear").size(), c.inZone ? 2u : 0u);
    if (c.inZone) {
        EXPECT_FLOAT_EQ(looking->crowdGroup->localPosition().y, looking->clearViewCrowdY) << "the end view is clear";
    }
}

INSTANTIATE_TEST_SUITE_P(Zone, L029ClearViewTest,
                         ::testing::Values(ClearViewCase{"InTheZone", true, EAdamState::LookingClear, true, EAdamState::LookingClear},
                                           ClearViewCase{"OutsideIt", false, EAdamState::LookingNormal, false, EAdamState::Walking}),
                         [](const ::testing::TestParamInfo<ClearViewCase>& info) { return std::string(info.param.name); });

// ---- the sewer

enum class SewerInput { Up, Down, Climb };
struct SewerStep {
    double at;  // seconds after landing
    SewerInput input;
    Ladder after;
    bool locked;
};
struct SewerCase {
    const char* name;
    std::vector<SewerStep> steps;
};
class L029SewerTest : public L029ScenarioTest, public ::testing::WithParamInterface<SewerCase> {};

TEST_P(L029SewerTest, InputDuringALockIsDroppedAndAClimbNeedsTheLadder) {
    Load();
    LandInSewer();
    const double landed = Now();
    for (const SewerStep& s : GetParam().steps) {
        StepSeconds(landed + s.at - Now());
        switch (s.input) {
            case SewerInput::Up: Send(Command::MoveInSewerCommand(engine::Vector2{0, 1})); break;
            case SewerInput::Down: Send(Command::MoveInSewerCommand(engine::Vector2{0, -1})); break;
            case SewerInput::Climb: Send(Command::ClimbLadderCommand()); break;
        }
        StepSeconds(0.02);
        EXPECT_EQ(sewer->state, s.after) << "at " << s.at;
        EXPECT_EQ(sewer->moveLockout, s.locked) << "at " << s.at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locks, L029SewerTest,
    ::testing::Values(
        // Up during the 1 s fall lock is dropped, not queued; after it, up approaches (2.5 s); up at
        // the ladder does nothing.
        SewerCase{"UpDuringFallLock", {{0.5, SewerInput::Up, Ladder::FarFromLadder, true}, {1.2, SewerInput::Up, Ladder::FarFromLadder, true},
                                       {3.8, SewerInput::Up, Ladder::CloseToLadder, false}}},
        // A climb during the approach does nothing; the press must come again after it.
        SewerCase{"ClimbDuringApproach", {{1.2, SewerInput::Up, Ladder::FarFromLadder, true}, {2.0, SewerInput::Climb, Ladder::FarFromLadder, true},
                                          {3.8, SewerInput::Climb, Ladder::Climbing, false}}},
        // Down far from the ladder and a climb there do nothing; up close to it does nothing.
        SewerCase{"WrongWays", {{1.2, SewerInput::Down, Ladder::FarFromLadder, false}, {1.3, SewerInput::Climb, Ladder::FarFromLadder, false},
                                {1.4, SewerInput::Up, Ladder::FarFromLadder, true}, {4.0, SewerInput::Up, Ladder::CloseToLadder, false}}},
        // Down close to the ladder walks back (3 s lock).
        SewerCase{"Backpedal", {{1.2, SewerInput::Up, Ladder::FarFromLadder, true}, {3.8, SewerInput::Down, Ladder::CloseToLadder, true},
                                {6.9, SewerInput::Climb, Ladder::FarFromLadder, false}}}),
    [](const ::testing::TestParamInfo<SewerCase>& info) { return std::string(info.param.name); });

TEST_F(L029ScenarioTest, TheClimbBringsAdamBackWalkingAfterFourAndAHalfSecondsAndIgnoresTurns) {
    Load();
    LandInSewer();
    StepSeconds(1.1);
    Send(Command::MoveInSewerCommand(engine::Vector2{0, 1}));
    StepSeconds(2.6);
    Send(Command::ClimbLadderCommand());
    ASSERT_EQ(sewer->state, Ladder::Climbing);
    const float yaw = sewer->transform().eulerAngles().y;
    Send(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Left));
    StepSeconds(0.5);
    EXPECT_NEAR(sewer->transform().eulerAngles().y, yaw, 1e-3) << "a turn while climbing is dropped";
    StepSeconds(3.9);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::LookingSewer);
    StepSeconds(0.2);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Walking);
    EXPECT_EQ(sewer->state, Ladder::Climbing) << "stays Climbing until the next fall";
    EXPECT_TRUE(sewer->sewerView->activeSelf()) << "the return to Walking neither hides nor moves the sewer";
}

TEST_F(L029ScenarioTest, InTheSewerOnlyALookAheadClimbs) {
    Load();
    LandInSewer();
    const int climbs = Count<Event::NotifyClimbLadderArgs>();
    const int moves = Count<Event::NotifyMoveInSewerArgs>();
    StepSeconds(1.5);  // the looking split is over
    adam->PerformMove({-1, 0});
    EXPECT_EQ(model->AdamLookingSide.Value(), EAdamLookingSide::Left) << "the move turns the look";
    EXPECT_EQ(Heard(moves), 1);
    adam->PerformInteraction();
    EXPECT_EQ(Heard(climbs), 0) << "looking to the side does not climb";
    adam->PerformMove({0, 0});
    EXPECT_EQ(model->AdamLookingSide.Value(), EAdamLookingSide::Center) << "letting go looks ahead";
    adam->PerformInteraction();
    EXPECT_EQ(Heard(climbs), 1);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::LookingSewer);
}

TEST_F(L029ScenarioTest, TheFallAchievementWaitsTwoSecondsAndTheDitchOneNeedsPeterAndDylanWithoutJessi) {
    Load();
    LandInSewer();
    StepSeconds(1.9);
    EXPECT_FALSE(Unlocked("L029_A0"));
    StepSeconds(0.3);
    EXPECT_TRUE(Unlocked("L029_A0"));
    Send(Command::BanishAdamFriendCommand(EAdamFriend::Peter));
    Send(Command::BanishAdamFriendCommand(EAdamFriend::Dylan));
    EXPECT_TRUE(sewer->banishedPeter->gameObject().activeSelf());
    EXPECT_FALSE(sewer->banishedJessi->gameObject().activeSelf());
    // Jessi falling in after the timer started does not stop the unlock.
    Send(Command::BanishAdamFriendCommand(EAdamFriend::Jessi));
    StepSeconds(2.1);
    EXPECT_TRUE(Unlocked("L029_A1"));
}

// ---- the looking view

TEST_F(L029ScenarioTest, AJumpDuringAJumpIsDroppedAndThreeLooksDuringItBecomeOneLookAhead) {
    Load();
    ToInteraction();
    looking->lookTweenTime = 0.2f;
    auto* move = looking->moveGroup.get();
    auto* jump = looking->jumpGroup.get();
    const engine::Vector3 centre = looking->centerLookPosition;
    Send(Command::JumpCommand());
    ASSERT_TRUE(looking->jumping);
    StepSeconds(0.25);
    Send(Command::JumpCommand());  // dropped
    Send(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Left));
    Send(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Right));
    Send(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Center));
    StepSeconds(0.2);
    EXPECT_NEAR(move->localPosition().x, centre.x, 1e-4) << "no look moves during the jump";
    StepSeconds(0.6);
    EXPECT_FALSE(looking->jumping) << "the one jump ended after 1 s";
    EXPECT_NEAR(jump->localPosition().y, 0.0f, 1e-4) << "landed at 0";
    StepSeconds(0.3);
    EXPECT_NEAR(move->localPosition().x, centre.x, 1e-3) << "the last look asked for: ahead";
    EXPECT_NEAR(move->localEulerAngles().z, 0.0f, 1e-3);
    // Without a jump a side look moves at once, down and out by the look distances.
    Send(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Right));
    StepSeconds(0.3);
    EXPECT_NEAR(move->localPosition().x, centre.x + looking->lookXDist, 1e-3);
    EXPECT_NEAR(move->localPosition().y, centre.y - looking->lookYDist, 1e-3);
}

// ---- the crowd and the fireworks

TEST_F(L029ScenarioTest, CrowdFiguresStartOnTheFirstToFourthWeakCheerAndAllSwingStronglyAtMidnight) {
    Load();
    auto figures = engine::FindObjectsOfType<CrowdFigureController>();
    ASSERT_FALSE(figures.empty());
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(engine::Random::Range(figures[0]->cheerDelayRange.Min, figures[0]->cheerDelayRange.Max));
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4})) << "the maximum is excluded";
    auto* f = figures[0];
    f->cheerDelay = 4;
    for (int i = 0; i < 3; ++i) f->OnStartCheer(false);
    EXPECT_FALSE(f->cheering) << "a figure that drew 4 stands through the three weak cheers";
    EXPECT_FALSE(f->swingControl->enabled());
    f->OnStartCheer(true);
    EXPECT_TRUE(f->cheering);
    EXPECT_TRUE(f->swingControl->enabled());
    StepSeconds(2.1);
    EXPECT_NEAR(f->swingControl->multiply, f->strongMult, 1e-4);
    auto* g = figures[1];
    g->cheerDelay = 1;
    g->OnStartCheer(false);
    EXPECT_TRUE(g->cheering) << "a figure that drew 1 starts on the first weak cheer";
    const float frequency = g->swingControl->rotateFrequency;
    EXPECT_GE(frequency, 8.0f);
    EXPECT_LE(frequency, 11.0f);
    StepSeconds(2.1);
    EXPECT_NEAR(g->swingControl->multiply, g->weakMult, 1e-4);
    g->OnStartCheer(true);
    EXPECT_EQ(g->swingControl->rotateFrequency, frequency) << "drawn once, when the figure starts";
}

TEST_F(L029ScenarioTest, RocketIGoesToTargetIModTheTargetCountAndExplodesThere) {
    Load();
    auto* launcher = engine::FindObjectOfType<FireworkLauncherController>();
    ASSERT_TRUE(launcher);
    ASSERT_EQ(launcher->burstOrders.size(), 2u);
    const auto& burst = launcher->burstOrders[1];
    ASSERT_EQ(burst.fireworkIds.size(), 5u);
    ASSERT_EQ(burst.targets.size(), 3u);
    std::vector<std::pair<int, engine::Vector3>> launched;
    WaitForCountdownContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyLaunchFireworkArgs>::Create(
        [&launched](Sender, const Event::NotifyLaunchFireworkArgs& a) { launched.emplace_back(a.fireworkId, a.position); }));
    Send(Command::StartCheerCommand(true));
    StepSeconds(1.05);
    ASSERT_EQ(launched.size(), 8u) << "three rockets, then five a second later";
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(launched[3 + i].first, burst.fireworkIds[i]);
        const engine::Vector3 t = burst.targets[i % 3]->position();
        EXPECT_NEAR((launched[3 + i].second - t).magnitude(), 0.0f, 1e-4) << "rocket " << i << " of the second burst";
    }
    StepSeconds(1.1);
    for (auto* rocket : engine::FindObjectsOfType<FireworkController>()) {
        if (rocket->fireworkId != burst.fireworkIds[1]) continue;  // rocket 5, sent to the second target
        EXPECT_NEAR(rocket->transform().position().x, burst.targets[1]->position().x, 1e-3);
        EXPECT_NEAR(rocket->transform().position().y, burst.targets[1]->position().y, 1e-3);
        EXPECT_EQ(rocket->Detonations(), 1);
    }
}

// ---- a second play

TEST_F(L029ScenarioTest, ASecondPlayStartsFromANewModel) {
    Load();
    ToInteraction();
    Send(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Left));
    Send(Command::SwitchAdamStateCommand(EAdamState::LookingSewer));
    Load();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::LookingNormal) << "the container went with the first play's flow";
    EXPECT_EQ(model->AdamLookingSide.Value(), EAdamLookingSide::Center);
    EXPECT_FALSE(sewer->sewerView->activeSelf());
}

// ---- what the player sees

// Held to either side for 10 s, Adam and his friends stay inside the frame (right, Adam falls
// into the sewer first; left, the street's end stops them), and the level still ends.
TEST_F(L029ScenarioTest, HeldToEitherSideTheWalkersStayInTheFrame) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "left" : "right");
        Load();
        ToInteraction();
        StepSeconds(1.2);
        adam->PerformMove({side, 0});
        for (int i = 0; i < 100; ++i) {
            StepSeconds(0.1);
            for (const char* who : {"Adam", "Jessi", "Peter", "Dylan"}) {
                auto* go = engine::GameObject::Find(who);
                ASSERT_NE(go, nullptr);
                ASSERT_LE(std::fabs(go->transform().position().x), 15.0f) << who << " leaves the frame at " << Now();
            }
        }
        adam->PerformMove({0, 0});
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 90));
    }
}

// Midnight's fireworks burst where the camera looks: the frame (the looking view over the crowd
// that "End" shows) holds their colours once they go off.
TEST_F(L029ScenarioTest, MidnightsFireworksShowInTheEndView) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    auto firework = [] {
        const engine::Color colors[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 1, 0.4f, 1}, {0.4f, 0.6f, 1, 1}, {1, 0.9f, 0.3f, 1}, {1, 0.4f, 1, 1}};
        const auto& screen = *engine::Graphics::ScreenBuffer();
        int n = 0;
        for (int y = 0; y < screen.height(); y += 2)
            for (int x = 0; x < screen.width(); x += 2) {
                const engine::Color c = screen.DevicePixel(x, y);
                for (const auto& f : colors)
                    if (std::fabs(c.r - f.r) + std::fabs(c.g - f.g) + std::fabs(c.b - f.b) < 0.25f) {
                        ++n;
                        break;
                    }
            }
        return n;
    };
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 90));
    StepSeconds(2.5);  // the end view's split is over, midnight not yet come
    engine::FrameRender::Render();
    const int before = firework();
    ASSERT_TRUE(StepUntil([&] { return countdown->Ended(); }, 2));
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        StepSeconds(0.05);
        engine::FrameRender::Render();
        most = std::max(most, firework());
    }
    EXPECT_GT(most, before + 100) << "no burst seen (" << before << " before midnight, at most " << most << " after)";
}

// The goal title keeps clear of the looking view's tower and screen, at "Introduction" (the
// tower camera live) and at "End" (the title grown): their rectangles on the screen never meet.
TEST_F(L029ScenarioTest, TheTitleKeepsClearOfTheTowerAtIntroductionAndEnd) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    auto* title = flow->titleText->gameObject().GetComponent<engine::WorldText>();
    ASSERT_NE(title, nullptr);
    auto rectOf = [](const engine::Bounds& b, const engine::Camera& camera) {
        const engine::Vector3 lo = camera.WorldToScreenPoint(b.min()), hi = camera.WorldToScreenPoint(b.max());
        return std::array<float, 4>{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
    };
    auto expectClear = [&](const char* moment) {
        SCOPED_TRACE(moment);
        auto* camera = engine::Camera::FindEnabled("Level Main Camera");
        ASSERT_NE(camera, nullptr);
        const auto t = rectOf(title->bounds(), *camera);
        for (const char* part : {"l029_look_tower_grey", "l029_look_screen_blue"}) {
            auto* go = engine::GameObject::Find(part);
            ASSERT_NE(go, nullptr) << part;
            const auto r = rectOf(go->GetComponent<engine::Renderer>()->bounds(), *camera);
            const bool meet = t[0] < r[2] && r[0] < t[2] && t[1] < r[3] && r[1] < t[3];
            EXPECT_FALSE(meet) << "the title over " << part;
        }
    };
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Introduction"); }, 3));
    while (flow->IsInState("Introduction") && !HasFailure()) {
        expectClear("Introduction");
        StepSeconds(0.1);
    }
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 90));
    for (int i = 0; i < 40 && !HasFailure(); ++i) {
        expectClear("End");
        StepSeconds(0.1);
    }
}

}  // namespace
