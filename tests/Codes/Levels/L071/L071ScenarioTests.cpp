// Level "L071" played headless and seeded: the countdown tower that ends the level (its display,
// its one "End", the end 145 s after "Entry" in the scene's own start order, and a tower that
// joins the flow too late still counting), the sequencer's timeline (open, resolve at the
// minigame's time, close after Adam's outcome clip, the next open 5 s later, nothing after the
// last, the input switched on from open to close), the thinking bubble's timer ring, and the
// alarm clock (its success in single precision, steps, display, and auto-repeat), the scale, and
// saving money (coins caught again after a new drop, the ring pool, the outcome at the required
// coins, the scratch card's prices and payouts), and the instrument (the pitch read at a height,
// the belt's wrap, the count-in's time, the pass test), and the vice (a sign's warning, capture
// window and obstacle, the cooldown, vices that keep wandering).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L071/Container/ViewController/ResolutionCountdownTowerController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/BreakingViceMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/LearnInstrumentMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/SavingMoneyMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/WakingEarlyMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/WeightLossMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionTimerThinkingBubble.h"
#include "Codes/Levels/L071/L071LevelFlow.h"
#include "Codes/Levels/L071/NewYearResolutionMainActorController.h"
#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L071;
using namespace Codes::Levels::L071::Container::ViewController;
using ResolutionMiniGames::EClockButton;
using ResolutionMiniGames::BreakingViceMiniGameController;
using ResolutionMiniGames::LearnInstrumentMiniGameController;
using ResolutionMiniGames::SavingMoneyMiniGameController;
using ResolutionMiniGames::WakingEarlyMiniGameController;
using ResolutionMiniGames::WeightLossMiniGameController;
using BodyState = Codes::Levels::L071::Gameplay::WeightLoss::WeightLossBodyVisualizer::EBodyState;

constexpr double kFrame = 1.0 / 60.0;

class L071ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    double FirstTime(const std::string& fragment) {
        auto lines = LinesWith(fragment);
        return lines.empty() ? -1.0 : lines.front().time;
    }
    std::vector<double> Times(const std::string& fragment) {
        std::vector<double> out;
        for (const auto& l : LinesWith(fragment)) out.push_back(l.time);
        return out;
    }
};

// ---------------------------------------------------------------- the tower

TEST(L071Tower, ShowsTheSecondsLeftRoundedUpAndZeroFromZeroOn) {
    const struct {
        float left;
        const char* shown;
    } cases[] = {{145.0f, "145"}, {144.99f, "145"}, {1.0f, "1"}, {0.2f, "1"}, {0.0f, "0"}, {-0.01f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(ResolutionCountdownTowerController::DisplayFor(c.left), c.shown) << c.left;
}

TEST_F(L071ScenarioTest, TheLevelEnds145SecondsAfterEntryInTheScenesOwnStartOrder) {
    LoadLevel("L071");
    auto& tower = Find<ResolutionCountdownTowerController>();
    EXPECT_TRUE(tower.IsCounting());
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 150.0));
    // "Entry" is the scene's first frame, one frame before "Introduction" (time 0).
    const double sinceEntry = FirstTime("enter End") + kFrame;
    EXPECT_NEAR(sinceEntry, 145.0, 1.5 * kFrame);
    EXPECT_EQ(tower.towerText->text(), "0");
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
    EXPECT_TRUE(tower.HasSentEnd());
    EXPECT_FALSE(tower.IsCounting());
}

TEST_F(L071ScenarioTest, ATowerThatJoinsTheFlowAfterEntryStillEndsTheLevel) {
    // Held back past "Entry": its start, and so its wiring, come only once it is enabled.
    LoadLevel("L071", [] { engine::FindObjectOfType<ResolutionCountdownTowerController>()->SetEnabled(false); });
    auto& tower = Find<ResolutionCountdownTowerController>();
    StepSeconds(1.0);
    EXPECT_FALSE(tower.IsCounting());
    tower.SetEnabled(true);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 150.0)) << "the level never ends";
    EXPECT_NEAR(FirstTime("enter End"), 146.0, 3 * kFrame);
}

TEST_F(L071ScenarioTest, TheCountSendsEndOnceWhateverTheMinigamesAreDoing) {
    LoadLevel("L071");
    ASSERT_TRUE(StepUntil([this] { return Logged("Opening mini game SavingMoney"); }, 5.0));
    auto& tower = Find<ResolutionCountdownTowerController>();
    tower.currentTime = 0.3f;
    StepSeconds(0.2);
    EXPECT_EQ(tower.towerText->text(), "1");
    EXPECT_FALSE(Flow()->IsInState("End"));
    StepSeconds(0.2);
    EXPECT_TRUE(Flow()->IsInState("End"));
    EXPECT_EQ(tower.towerText->text(), "0");
    tower.TickCountdown(0.5f);
    StepSeconds(0.5);
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
}

// ---------------------------------------------------------------- the sequencer and Adam

TEST_F(L071ScenarioTest, TheResolutionsOpenResolveAndCloseOnTheirTimeline) {
    LoadLevel("L071");
    auto& sequencer = Find<ResolutionMiniGameManagerController>();
    auto& adam = Find<NewYearResolutionMainActorController>();
    auto* input = sequencer.resolutionGameInput.get();
    ASSERT_NE(input, nullptr);
    EXPECT_FLOAT_EQ(adam.shakeHeadDuration, 2.0f);
    EXPECT_FLOAT_EQ(adam.writingDuration, 2.0f);

    ASSERT_TRUE(StepUntil([this] { return Logged("Closing mini game SavingMoney"); }, 40.0));
    // Closed: the input is off until the next open, and a press reaches no minigame.
    EXPECT_FALSE(input->IsInGameInputEnabled());
    ASSERT_TRUE(StepUntil([this] { return Logged("Opening mini game WeightLoss"); }, 10.0));
    EXPECT_TRUE(input->IsInGameInputEnabled());
    ASSERT_TRUE(StepUntil([this] { return Logged("Closing mini game BreakingVice"); }, 120.0));
    StepSeconds(8.0);

    const char* names[] = {"SavingMoney", "WeightLoss", "WakingEarly", "LearnInstrument", "BreakingVice"};
    const double interaction = FirstTime("enter Interaction");
    double expectedOpen = interaction;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string n = name;
        const double open = FirstTime("Opening mini game " + n);
        const double resolve = FirstTime("Resolving mini game " + n);
        const double close = FirstTime("Closing mini game " + n);
        EXPECT_NEAR(open, expectedOpen, 2 * kFrame);
        EXPECT_NEAR(resolve - open, 20.0, 2 * kFrame);
        EXPECT_NEAR(close - resolve, adam.shakeHeadDuration, 2 * kFrame);
        expectedOpen = close + 5.0;
    }
    // Five opens only: nothing is scheduled after the last close.
    EXPECT_EQ(LinesWith("Opening mini game ").size(), 5u);
    EXPECT_EQ(sequencer.currentMiniGameIndex, 5);
    // The last opened minigame's object is hidden a second after its close.
    EXPECT_FALSE(sequencer.currentMiniGame->gameObject().activeSelf());
}

TEST_F(L071ScenarioTest, EachOpenShowsTheNextCameraAndACloseChangesNone) {
    LoadLevel("L071");
    auto* flow = dynamic_cast<L071LevelFlow*>(Flow());
    ASSERT_NE(flow, nullptr);
    auto live = [flow] {
        int n = 0;
        for (auto& c : flow->miniGameCams) n += c->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(live(), 0);  // hidden at "Entry"
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    EXPECT_EQ(flow->nextMiniGameCamIndex, 1);  // the first open came with "Interaction"
    EXPECT_EQ(live(), 1);
    ASSERT_TRUE(StepUntil([this] { return Logged("Closing mini game SavingMoney"); }, 40.0));
    EXPECT_EQ(live(), 1);
    ASSERT_TRUE(StepUntil([this] { return Logged("Opening mini game WeightLoss"); }, 10.0));
    EXPECT_EQ(live(), 2);
    // Opens beyond the list change nothing.
    for (int i = 0; i < 6; ++i) flow->OnToggleResolutionMiniGame(true);
    EXPECT_EQ(flow->nextMiniGameCamIndex, 5);
    EXPECT_EQ(live(), 5);
    // The scratch-card camera follows every view event, a repeat included.
    for (bool shown : {true, true, false, false, true}) {
        flow->OnToggleScratchCardView(shown);
        EXPECT_EQ(flow->scratchCardCam->gameObject().activeSelf(), shown);
    }
}

// ---------------------------------------------------------------- the bubble

TEST_F(L071ScenarioTest, TheBubblesRingDrainsLinearlyAndOnlyTheNewestTimerResolves) {
    LoadLevel("L071");
    auto& bubble = Find<ResolutionTimerThinkingBubble>();
    ASSERT_TRUE(StepUntil([this] { return Logged("Opening mini game SavingMoney"); }, 5.0));
    StepSeconds(5.0);
    EXPECT_NEAR(bubble.ClipValue(), 0.75f, 0.01f);
    // On the ring's own material, the one it is drawn with.
    auto* ring = bubble.mainBubbleTimerOutlineRenderer.get();
    ASSERT_NE(bubble.timerMaterial, nullptr);
    EXPECT_EQ(ring->sharedMaterial(), bubble.timerMaterial);
    EXPECT_NEAR(bubble.timerMaterial->GetFloat(ResolutionTimerThinkingBubble::ClipValueId), 0.75f, 0.01f);
    // A new timer starts from a full ring; the old one never resolves.
    bubble.StartTimer(2.0f);
    EXPECT_FLOAT_EQ(bubble.ClipValue(), 1.0f);
    const double restarted = Now();
    StepSeconds(1.0);
    EXPECT_NEAR(bubble.ClipValue(), 0.5f, 0.02f);
    ASSERT_TRUE(StepUntil([this] { return Logged("Resolving mini game SavingMoney"); }, 3.0));
    EXPECT_NEAR(FirstTime("Resolving mini game SavingMoney") - restarted, 2.0, 2 * kFrame);
    EXPECT_FLOAT_EQ(bubble.ClipValue(), 0.0f);
    StepSeconds(20.0);
    EXPECT_EQ(LinesWith("Resolving mini game SavingMoney").size(), 1u);
    // Opened in three steps of 0.2 s with two pauses of 0.3 s: whole after 1.2 s.
    EXPECT_EQ(bubble.mainBubble->localScale().x, 4.0f);
}

// ---------------------------------------------------------------- the alarm clock

class L071ClockTest : public L071ScenarioTest {
protected:
    void SetUp() override {
        L071ScenarioTest::SetUp();
        LoadLevel("L071");
        // Hidden until it is opened: reached through the sequencer's list.
        for (auto& game : Find<ResolutionMiniGameManagerController>().miniGames)
            if (auto* found = dynamic_cast<WakingEarlyMiniGameController*>(game.get())) clock = found;
        ASSERT_NE(clock, nullptr);
    }
    void Press() {
        clock->OnInteract(true);
        clock->OnInteract(false);
    }
    WakingEarlyMiniGameController* clock = nullptr;
};

TEST_F(L071ClockTest, TwentyHourPressesFromNineThirtyReachHalfPastFiveAndTheRangeIsTestedInSinglePrecision) {
    EXPECT_EQ(clock->hour, 9);
    EXPECT_EQ(clock->minute, 30);
    for (int i = 0; i < 20; ++i) Press();
    EXPECT_EQ(clock->hour, 5);
    EXPECT_EQ(clock->minute, 30);
    EXPECT_TRUE(clock->IsSuccess());
    const struct {
        int hour, minute;
        bool success;
    } cases[] = {{5, 30, true}, {6, 36, true}, {6, 0, true}, {5, 29, false}, {6, 37, false}, {9, 30, false}, {17, 30, false}};
    for (const auto& c : cases) {
        clock->hour = c.hour;
        clock->minute = c.minute;
        EXPECT_EQ(clock->IsSuccess(), c.success) << c.hour << ":" << c.minute;
    }
}

TEST_F(L071ClockTest, TheButtonsStepForwardsThroughMidnight) {
    const struct {
        int hour, minute;
        EClockButton button;
        int nextHour, nextMinute;
    } cases[] = {{23, 59, EClockButton::Minute, 0, 0}, {23, 17, EClockButton::Hour, 0, 17}, {9, 59, EClockButton::Minute, 10, 0},
                 {9, 30, EClockButton::Hour, 10, 30}};
    for (const auto& c : cases) {
        clock->hour = c.hour;
        clock->minute = c.minute;
        clock->hoveredButton = c.button;
        clock->StepClock();
        EXPECT_EQ(clock->hour, c.nextHour);
        EXPECT_EQ(clock->minute, c.nextMinute);
    }
}

TEST(L071Clock, TheDisplayShowsTwelveHoursAndThePmLightFromMidnight) {
    const struct {
        int hour, minute;
        const char* text;
        bool pm;
    } cases[] = {{0, 5, "<mspace=0.6em>12:05", true},
                 {12, 0, "<mspace=0.6em>12:00", false},
                 {13, 7, "<mspace=0.6em>1:07", true},
                 {9, 30, "<mspace=0.6em>9:30", false},
                 {23, 59, "<mspace=0.6em>11:59", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(WakingEarlyMiniGameController::DisplayFor(c.hour, c.minute, 0.6f), c.text);
        EXPECT_EQ(WakingEarlyMiniGameController::PmLightFor(c.hour), c.pm) << c.hour;
    }
}

TEST_F(L071ClockTest, OnlyExactLeftAndRightMoveTheHandAndAMoveStopsTheRepeatWithTheFingerDown) {
    const struct {
        float x, y;
        EClockButton hovered;
    } moves[] = {{1, 0, EClockButton::Minute}, {0.7f, 0.7f, EClockButton::Minute}, {0, 1, EClockButton::Minute},
                 {-0.99f, 0, EClockButton::Minute}, {0, 0, EClockButton::Minute}, {-1, 0, EClockButton::Hour}};
    for (const auto& m : moves) {
        clock->OnMove({m.x, m.y});
        EXPECT_EQ(clock->hoveredButton, m.hovered) << m.x << "," << m.y;
    }
    // Held: the repeat starts a second after the press; a move to the other button stops it.
    clock->OnInteract(true);
    StepSeconds(1.5);
    EXPECT_TRUE(clock->holdIncrement);
    clock->OnMove({1, 0});
    EXPECT_FALSE(clock->holdIncrement);
    const int hour = clock->hour, minute = clock->minute;
    StepSeconds(1.0);
    EXPECT_EQ(clock->hour, hour);
    EXPECT_EQ(clock->minute, minute);
    // Resolved: presses are ignored, moves are not.
    clock->resolved = true;
    clock->OnInteract(true);
    EXPECT_EQ(clock->minute, minute);
    clock->OnMove({-1, 0});
    EXPECT_EQ(clock->hoveredButton, EClockButton::Hour);
}

TEST_F(L071ClockTest, TheAutoRepeatStartsAfterASecondAndRunsSeveralStepsAFrameAtTheShortestInterval) {
    clock->hoveredButton = EClockButton::Minute;
    clock->hour = 9;
    clock->minute = 30;
    clock->OnInteract(true);
    EXPECT_EQ(clock->minute, 31);  // the press steps once at once
    StepSeconds(0.95);
    EXPECT_FALSE(clock->holdIncrement);
    EXPECT_EQ(clock->minute, 31);
    StepSeconds(0.1);
    EXPECT_TRUE(clock->holdIncrement);
    EXPECT_NEAR(clock->holdIncrementDelay, 0.8f, 0.05f);
    StepSeconds(3.2);
    EXPECT_NEAR(clock->holdIncrementDelay, 0.005f, 1e-5f);
    clock->OnInteract(false);
    // At the shortest interval: 30 fps gives six or seven steps a frame, 60 fps three or four,
    // the remainder carried to the next frame.
    const struct {
        float fps;
        int frames, stepsMin, stepsMax;
    } rates[] = {{30.0f, 30, 6, 7}, {60.0f, 60, 3, 4}};
    for (const auto& r : rates) {
        clock->holdIncrement = true;
        clock->holdIncrementDelay = 0.005f;
        clock->holdElapsed = 0.0f;
        int total = 0;
        for (int f = 0; f < r.frames; ++f) {
            const int before = clock->hour * 60 + clock->minute;
            clock->UpdateHoldIncrement(1.0f / r.fps);
            const int steps = (clock->hour * 60 + clock->minute - before + 1440) % 1440;
            EXPECT_GE(steps, r.stepsMin);
            EXPECT_LE(steps, r.stepsMax);
            total += steps;
        }
        EXPECT_NEAR(total, 200, 1) << r.fps;  // one second at 0.005 s a step
        clock->StopHoldIncrement();
    }
}

// ---------------------------------------------------------------- losing weight

class L071ScaleTest : public L071ScenarioTest {
protected:
    void SetUp() override {
        L071ScenarioTest::SetUp();
        LoadLevel("L071");
        ASSERT_TRUE(StepUntil([this] { return Logged("Opening mini game WeightLoss"); }, 40.0));
        scale = &Find<WeightLossMiniGameController>();
    }
    WeightLossMiniGameController* scale = nullptr;
};

TEST_F(L071ScaleTest, TheReadingSetsAdamsFatnessAndPicturesWithOnePuffPerChange) {
    auto& body = *scale->bodyVisualizer.get();
    const struct {
        float angle, fatness;
        BodyState state;
        int poofs;
    } cases[] = {{90, 1.0f, BodyState::Normal, 0},       {180, 0.5f, BodyState::Normal, 0},    {270, 0.0f, BodyState::Normal, 0},
                 {20, 1.3889f, BodyState::VeryFat, 1},   {15, 1.4167f, BodyState::VeryFat, 1}, {200, 0.3889f, BodyState::Normal, 2},
                 {300, -0.1667f, BodyState::VerySkinny, 3}, {240, 0.1667f, BodyState::Normal, 4}};
    scale->ignoreNormalBounds = true;  // as after a swing: held only in 5..355
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(scale->FatnessAt(c.angle), c.fatness, 1e-3f);
        scale->SetPointerAngle(c.angle);
        scale->ignoreNormalBounds = true;
        scale->UpdatePointer();
        EXPECT_EQ(body.bodyState, c.state);
        EXPECT_EQ(body.poofs, c.poofs);
        EXPECT_EQ(body.adamVeryFatGroup->gameObject().activeSelf(), c.state == BodyState::VeryFat);
        EXPECT_EQ(body.adamVerySkinnyGroup->gameObject().activeSelf(), c.state == BodyState::VerySkinny);
        EXPECT_EQ(body.adamSilhouetteGroup->gameObject().activeSelf(), c.state == BodyState::Normal);
    }
    // Back inside 90..270 the normal range holds the pointer again.
    EXPECT_FALSE(scale->ignoreNormalBounds);
    scale->SetPointerAngle(300);
    scale->UpdatePointer();
    EXPECT_NEAR(scale->GetPointerAngle(), 270.0f, 0.01f);
}

TEST_F(L071ScaleTest, PushingTurnsThePointerAndSmallOrLateTorquesAreDropped) {
    const struct {
        float x, y, torque;
    } moves[] = {{1, 0, -15}, {-1, 0, 15}, {0.7f, 0.7f, -10.6066f}, {0.01f, 1, 0}, {0, 0, 0}};
    for (const auto& m : moves) {
        scale->OnMove({m.x, m.y});
        scale->UpdatePointer();  // a torque under 0.2 is dropped
        EXPECT_NEAR(scale->pointerTorque, m.torque, 1e-3f) << m.x << "," << m.y;
    }
    const float before = scale->GetPointerAngle();
    scale->OnMove({-1, 0});
    StepSeconds(0.3);
    EXPECT_GT(scale->GetPointerAngle(), before + 10.0f);
    scale->resolved = true;
    scale->OnMove({-1, 0});
    EXPECT_EQ(scale->pointerTorque, 0.0f);
}

TEST_F(L071ScaleTest, TheSwingIsThePlainDifferenceNeverTheShortWay) {
    scale->SetPointerAngle(350.0f);
    scale->ignoreNormalBounds = true;
    scale->OnInteract(true);  // the ghost spins from the pointer's place
    ASSERT_EQ(scale->pointerState, WeightLossMiniGameController::EPointerState::Spinning);
    auto* ghost = scale->ghostPointerRigidbody.get();
    ghost->transform().SetLocalEulerAngles({0, 0, 10.0f});
    scale->pointerState = WeightLossMiniGameController::EPointerState::Stopping;
    ghost->SetAngularVelocity(0.0f);
    scale->UpdatePointer();
    ASSERT_EQ(scale->pointerState, WeightLossMiniGameController::EPointerState::Aligning);
    StepSeconds(0.4);
    // Half-way through the 0.8 s out-quad swing from 350 back to 10: far below 350, never past 360.
    const float mid = scale->GetPointerAngle();
    EXPECT_LT(mid, 200.0f);
    EXPECT_GT(mid, 10.0f);
    StepSeconds(0.5);
    EXPECT_NEAR(scale->GetPointerAngle(), 10.0f, 0.5f);
    EXPECT_EQ(scale->pointerState, WeightLossMiniGameController::EPointerState::Free);
    EXPECT_TRUE(scale->ignoreNormalBounds);
    EXPECT_FALSE(ghost->gameObject().activeSelf());
}

TEST_F(L071ScaleTest, AResolutionDuringASpinWaitsForTheRunDownAndTheSwing) {
    auto outcomes = [this] { return LinesWith("Discarding resolution").size() + LinesWith("Recording resolution").size(); };
    const auto before = outcomes();
    scale->OnInteract(true);
    ASSERT_TRUE(StepUntil([this] { return Logged("Resolving mini game WeightLoss"); }, 25.0));
    const double resolvedAt = FirstTime("Resolving mini game WeightLoss");
    EXPECT_EQ(outcomes(), before);
    EXPECT_EQ(scale->pointerState, WeightLossMiniGameController::EPointerState::Stopping);
    // The ghost runs down on its own drag, then the pointer swings to it: only then the outcome.
    ASSERT_TRUE(StepUntil([&] { return outcomes() > before; }, 30.0)) << "the spin never ends";
    EXPECT_GT(Now() - resolvedAt, 0.8);
    EXPECT_EQ(scale->pointerState, WeightLossMiniGameController::EPointerState::Free);
}

}  // namespace

// ---------------------------------------------------------------- saving money

class L071PigTest : public L071ScenarioTest {
protected:
    void SetUp() override {
        L071ScenarioTest::SetUp();
        LoadLevel("L071");
        ASSERT_TRUE(StepUntil([this] { return Logged("Opening mini game SavingMoney"); }, 10.0));
        game = &Find<SavingMoneyMiniGameController>();
        spawner = game->coinSpawner.get();
        ASSERT_NE(spawner, nullptr);
        // Past the spawner's start; from here on the test drops the coins itself.
        StepSeconds(1.5);
        spawner->StopActions();
        StepSeconds(3.0);  // what was dropped has landed
    }
    engine::Vector3 Pig() const { return game->pigSmoothMover.get()->transform().position(); }
    Codes::Levels::L071::Gameplay::SavingMoney::SavingMoneyCoin& Coin(int i) const { return *spawner->coinPool[static_cast<std::size_t>(i)].get(); }
    void PressInteract() {
        game->OnInteract(true);
        game->OnInteract(false);
    }
    // Holds a move for `seconds`, then lets go.
    void Hold(engine::Vector2 direction, double seconds) {
        game->OnMove(direction);
        StepSeconds(seconds);
        game->OnMove({0, 0});
        StepSeconds(0.5);
    }
    SavingMoneyMiniGameController* game = nullptr;
    Codes::Levels::L071::Gameplay::SavingMoney::SavingMoneyCoinSpawner* spawner = nullptr;
};

TEST_F(L071PigTest, ACaughtCoinDroppedAgainIsCaughtAgainAndACoinOnTheFloorIsNot) {
    const int before = game->numCoins;
    auto& coin = Coin(0);
    for (int drop = 1; drop <= 2; ++drop) {
        coin.StartFall(Pig() + engine::Vector3{0, 2.5f, 0});
        ASSERT_TRUE(StepUntil([&] { return game->numCoins == before + drop; }, 3.0)) << "drop " << drop << " was not caught";
        EXPECT_FALSE(coin.coinTrigger.get()->enabled());
        EXPECT_EQ(game->coinText.get()->text(), std::to_string(before + drop));
        StepSeconds(1.0);  // it has hopped, spun and faded, and left the physics
        EXPECT_FALSE(coin.coinRigidbody.get()->simulated());
        EXPECT_NEAR(coin.coinRenderer.get()->color().a, 0.0f, 1e-4f);
    }
    // Dropped far from the pig, it stops on the floor; the pig then runs under it and gets nothing.
    const engine::Vector3 far = Pig() + engine::Vector3{-6.0f, 2.5f, 0};
    coin.StartFall(far);
    EXPECT_NEAR(coin.coinRenderer.get()->color().a, 1.0f, 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return !coin.coinRigidbody.get()->simulated(); }, 4.0)) << "the coin never stopped on the floor";
    const float restY = coin.transform().position().y;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(coin.transform().position().y, restY);
    auto& pigAt = game->pigSmoothMover.get()->transform();
    pigAt.SetPosition({coin.transform().position().x, Pig().y, Pig().z});
    StepSeconds(0.5);
    EXPECT_EQ(game->numCoins, before + 2);
}

TEST_F(L071PigTest, TheRingPoolTakesTheFirstCoinAgainAndResetsIt) {
    const int n = static_cast<int>(spawner->coinPool.size());
    ASSERT_GE(n, 2);
    spawner->nextCoinIndex = 0;
    // Coin 0 caught and fading, as after a catch.
    auto& first = Coin(0);
    first.StartFall(Pig() + engine::Vector3{0, 2.5f, 0});
    ASSERT_TRUE(StepUntil([&] { return !first.coinTrigger.get()->enabled(); }, 3.0));
    StepSeconds(0.2);
    for (int i = 0; i < n; ++i) {
        spawner->DropNextCoin();
        spawner->StopActions();
    }
    EXPECT_EQ(spawner->nextCoinIndex, 0);
    first.StartFall(Pig() + engine::Vector3{0, 2.5f, 0});  // caught again mid-fade
    ASSERT_TRUE(StepUntil([&] { return !first.coinTrigger.get()->enabled(); }, 3.0));
    StepSeconds(0.2);
    spawner->DropNextCoin();  // the (n + 1)-th drop
    spawner->StopActions();
    EXPECT_EQ(spawner->nextCoinIndex, 1);
    EXPECT_TRUE(first.coinRigidbody.get()->simulated());
    EXPECT_TRUE(first.coinTrigger.get()->enabled());
    EXPECT_NEAR(first.coinRenderer.get()->color().a, 1.0f, 1e-4f);
    EXPECT_NEAR(first.coinRenderer.get()->transform().localEulerAngles().y, 0.0f, 1e-3f);
    bool atADropPoint = false;
    for (auto& p : spawner->dropPoints) {
        const auto d = p.get()->position() - first.transform().position();
        atADropPoint = atADropPoint || (std::fabs(d.x) < 1e-3f && std::fabs(d.y) < 1e-3f);
    }
    EXPECT_TRUE(atADropPoint);
}

TEST_F(L071PigTest, ThePigMovesSidewaysOnlyLeansIntoItsWayAndStandsUprightOnAVerticalMove) {
    auto* group = game->pigRendererGroup.get();
    auto tilt = [group] {
        float z = group->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    const float y = Pig().y;
    game->OnMove({-1, 0});
    StepSeconds(0.3);
    EXPECT_EQ(game->pigDir, SavingMoneyMiniGameController::EPigDirection::Left);
    EXPECT_TRUE(game->pigRenderers.front().get()->flipX());
    EXPECT_NEAR(tilt(), 5.0f, 1e-3f);
    StepSeconds(0.6);  // past one wobble flip
    EXPECT_NEAR(tilt(), -5.0f, 1e-3f);
    game->OnMove({-0.707f, 0.707f});  // a diagonal on the same side: the wobble afresh, no new mirroring
    EXPECT_NEAR(tilt(), 5.0f, 1e-3f);
    EXPECT_TRUE(game->pigRenderers.front().get()->flipX());
    game->OnMove({0, 1});
    EXPECT_NEAR(tilt(), game->idlePigRotation, 1e-3f);
    StepSeconds(0.5);  // the eased speed runs out
    const float x = Pig().x;
    StepSeconds(1.0);
    EXPECT_NEAR(Pig().x, x, 1e-3f) << "a vertical move stops the pig";
    EXPECT_NEAR(Pig().y, y, 1e-3f);
    // Held left for long, the pig stops at the end of its range.
    Hold({-1, 0}, 4.0);
    EXPECT_NEAR(game->pigSmoothMover.get()->transform().localPosition().x, game->pigXRange.Min, 0.05f);
}

TEST_F(L071PigTest, WithNoCoinsTheCardDoesNotOpenAndAScratchCostsOneWhileAWinnerPaysThree) {
    ASSERT_EQ(game->numCoins, 0);
    // To the card (left on the stage).
    Hold({-1, 0}, 3.0);
    ASSERT_EQ(game->pigState, SavingMoneyMiniGameController::EPigState::NearScratchCard);
    PressInteract();
    StepSeconds(0.2);
    EXPECT_EQ(game->pigState, SavingMoneyMiniGameController::EPigState::NearScratchCard) << "no coins, no card";
    game->OnChangeNumCoins(2);
    PressInteract();
    StepSeconds(0.6);
    ASSERT_EQ(game->pigState, SavingMoneyMiniGameController::EPigState::Scratching);
    auto* scratcher = game->scratcher.get();
    ASSERT_NE(scratcher->hoveredCell.get(), nullptr) << "the hand starts over a cell";
    auto* cell = scratcher->hoveredCell.get();
    // The cell under the hand made a winner or a loser, to see both prices.
    for (bool wins : {false, true}) {
        cell->scratched = false;
        cell->hitCell = wins;
        const int before = game->numCoins;
        PressInteract();
        StepSeconds(0.1);
        EXPECT_EQ(game->numCoins, before + (wins ? 2 : -1)) << (wins ? "a winning cell" : "a losing cell");
        EXPECT_TRUE(scratcher->scratching);
        // A second press on the scratched cell does nothing and costs nothing; nor does a move.
        const int after = game->numCoins;
        game->OnMove({1, 0});
        game->OnMove({0, 0});
        PressInteract();
        StepSeconds(0.1);
        EXPECT_EQ(game->numCoins, after);
        EXPECT_EQ(scratcher->hoveredCell.get(), cell) << "the hand does not move while it scratches";
        StepSeconds(scratcher->scratchTime);
        EXPECT_FALSE(scratcher->scratching);
    }
    // A scratch asked for while the hand steps to the next cell is refused and costs nothing.
    const int before = game->numCoins;
    game->OnMove({1, 0});
    game->OnMove({0, 0});
    ASSERT_TRUE(scratcher->gridMover.get()->IsInTween());
    PressInteract();
    EXPECT_EQ(game->numCoins, before);
    EXPECT_FALSE(scratcher->scratching);
    // On to the exit: the view closes, and opens again with the hand back at its start cell.
    StepSeconds(0.5);
    game->OnMove({1, 0});
    game->OnMove({0, 0});
    StepSeconds(0.5);
    game->OnMove({1, 0});
    game->OnMove({0, 0});
    ASSERT_TRUE(StepUntil([this] { return game->pigState != SavingMoneyMiniGameController::EPigState::Scratching; }, 2.0))
        << "the exit did not close the view";
    EXPECT_EQ(game->pigState, SavingMoneyMiniGameController::EPigState::NearScratchCard);
    PressInteract();
    StepSeconds(0.6);
    EXPECT_EQ(scratcher->gridMover.get()->rowIndex, scratcher->resetRow);
    EXPECT_EQ(scratcher->gridMover.get()->columnIndex, scratcher->resetColumn);
    EXPECT_EQ(scratcher->hoveredCell.get(), cell);
}

TEST_F(L071ScenarioTest, TheScratchCardsWinningCellsAreDistinctAndAShortCardWinsEverywhere) {
    using namespace Codes::Levels::L071::Gameplay::SavingMoney;
    const struct {
        int cells, hits, winners;
    } cases[] = {{6, 2, 2}, {1, 2, 1}, {3, 3, 3}, {4, 0, 0}};
    for (const auto& c : cases) {
        std::vector<engine::GameObject*> objects;
        auto& cardObject = engine::GameObject::Create("Card");
        auto& card = cardObject.AddComponent<SavingMoneyScratchCard>();
        card.numHitCells = c.hits;
        std::vector<SavingMoneyScratchCardCell*> all;
        for (int i = 0; i < c.cells; ++i) {
            auto& go = engine::GameObject::Create("Cell");
            objects.push_back(&go);
            all.push_back(&go.AddComponent<SavingMoneyScratchCardCell>());
            card.cells.emplace_back(all.back());
        }
        card.OnStart();
        int winners = 0;
        for (auto* cell : all) winners += cell->hitCell ? 1 : 0;
        EXPECT_EQ(winners, c.winners) << c.cells << " cells, " << c.hits << " to win";
        EXPECT_EQ(static_cast<int>(card.cells.size()), c.cells - c.winners);
        for (auto* go : objects) engine::Destroy(*go);
        engine::Destroy(cardObject);
    }
}

class L071SavingOutcomeTest : public L071ScenarioTest {
protected:
    // Plays saving money holding `coins` when its time is up; the outcome it reports and that a
    // catch after the resolution still counts without revising it.
    void PlayWith(int coins, const char* outcome) {
        LoadLevel("L071");
        ASSERT_TRUE(StepUntil([this] { return Logged("Opening mini game SavingMoney"); }, 10.0));
        auto& game = Find<SavingMoneyMiniGameController>();
        StepSeconds(1.5);
        game.coinSpawner.get()->StopActions();
        game.OnChangeNumCoins(coins - game.numCoins);
        ASSERT_TRUE(StepUntil([this] { return Logged("Resolving mini game SavingMoney"); }, 25.0));
        StepSeconds(0.1);
        EXPECT_EQ(LinesWith("Recording resolution").size() + LinesWith("Discarding resolution").size(), 1u);
        EXPECT_TRUE(Logged(outcome)) << coins << " coins";
        game.OnInteract(true);  // ignored now: nothing opens
        EXPECT_EQ(game.pigState, SavingMoneyMiniGameController::EPigState::Free);
        game.OnChangeNumCoins(5);
        EXPECT_EQ(game.coinText.get()->text(), std::to_string(coins + 5));
        StepSeconds(0.5);
        EXPECT_EQ(LinesWith("Recording resolution").size() + LinesWith("Discarding resolution").size(), 1u);
    }
};

TEST_F(L071SavingOutcomeTest, ThreeCoinsKeepTheResolution) { PlayWith(3, "Recording resolution"); }
TEST_F(L071SavingOutcomeTest, TwoCoinsDiscardIt) { PlayWith(2, "Discarding resolution"); }

// ---------------------------------------------------------------- learning an instrument

namespace LI = Codes::Levels::L071::Gameplay::LearnInstrument;
using SongState = LI::LearningInstrumentSongManager::ESongState;

TEST(L071Song, ThePitchAtAHeightRoundsHalvesToEvenAndReadsASemitoneHighFromE3ToB3) {
    using Data = LI::LearningInstrumentNoteData;
    // Each pitch's own height read back: G2..Eb3 their own, E3..B3 one higher (kept as the game
    // reads them), C4 its own.
    for (int p = 0; p < Data::numPitches; ++p) {
        const int expected = (p >= 9 && p <= 16) ? p + 1 : p;
        EXPECT_EQ(Data::GetPitchAtHeight(Data::GetPitchHeight(p)), expected) << "pitch " << p;
    }
    const struct {
        float height;
        int pitch;
    } cases[] = {{-4.0f, 0}, {-10.0f, 0}, {10.0f, 17}, {0.0f, 9},
                 // true halves go to the even neighbour: -2 reads 4.5 -> 4, 2 reads 13.5 -> 14, -3 reads 2.25 -> 2
                 {-2.0f, 4}, {2.0f, 14}, {-3.0f, 2}, {-1.0f, 7}};
    for (const auto& c : cases) EXPECT_EQ(Data::GetPitchAtHeight(c.height), c.pitch) << c.height;
    EXPECT_FLOAT_EQ(Data::GetPitchHeight(0), -4.0f);
    EXPECT_FLOAT_EQ(Data::GetPitchHeight(17), 4.0f);
    EXPECT_EQ(Data::GetSlidePosition(4), 7);
    EXPECT_EQ(Data::GetSlidePosition(17), 3);
    for (int bad : {-1, 18}) {
        try {
            Data::GetSlidePosition(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "notePitch");
        }
    }
}

class L071SongTest : public L071ScenarioTest {
protected:
    void SetUp() override {
        L071ScenarioTest::SetUp();
        LoadLevel("L071");
        // Hidden until it is opened: reached through the sequencer's list.
        for (auto& g : Find<ResolutionMiniGameManagerController>().miniGames)
            if (auto* found = dynamic_cast<LearnInstrumentMiniGameController*>(g.get())) game = found;
        ASSERT_NE(game, nullptr);
        song = game->songManager.get();
        ASSERT_NE(song, nullptr);
    }
    LearnInstrumentMiniGameController* game = nullptr;
    LI::LearningInstrumentSongManager* song = nullptr;
};

TEST_F(L071SongTest, TheSongIsLaidOutOnceWithoutRestsAndShortEnoughToPassInTime) {
    ASSERT_FALSE(song->notes.empty());
    float elapsed = 0.0f;
    for (auto& n : song->notes) {
        EXPECT_FALSE(n.get()->isRest) << "a rest can never be hit, so the song could never pass";
        EXPECT_FLOAT_EQ(n.get()->transform().localPosition().x, elapsed * song->noteGridLineSpacing);
        elapsed += n.get()->noteLength;
    }
    EXPECT_LE(elapsed, 7.0f) << "a first run must end within the minigame's 20 s";
    EXPECT_FLOAT_EQ(song->songLength, (elapsed + 8.0f) * 0.6f);
    ASSERT_EQ(song->noteGridLines.size(), 12u);
    for (std::size_t i = 0; i < song->noteGridLines.size(); ++i)
        EXPECT_EQ(song->noteGridLines[i].get()->IsWholeNoteLine(), i % 4 == 0) << i;
}

TEST_F(L071SongTest, GridLinesWrapBelowZeroOnlyAndPlayRefusesWhileWaitingForTheBar) {
    auto& line = *song->noteGridLines[1].get();
    const struct {
        float x, after;
    } cases[] = {{0.0f, 0.0f}, {-0.01f, 23.99f}, {3.0f, 3.0f}};
    for (const auto& c : cases) {
        line.transform().SetLocalPosition({c.x, 0, 0});
        song->WrapGridLine(line);
        EXPECT_NEAR(line.transform().localPosition().x, c.after, 1e-4f) << c.x;
    }
    song->songState = SongState::PrepClickIn;
    EXPECT_THROW(song->Play(), std::out_of_range);
    // A bar line's wrap starts the count-in; four more wraps start the run.
    auto& bar = *song->noteGridLines[0].get();
    bar.transform().SetLocalPosition({-0.01f, 0, 0});
    song->WrapGridLine(bar);
    EXPECT_EQ(song->songState, SongState::ClickIn);
    EXPECT_EQ(song->clicksLeft, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(song->songState, SongState::ClickIn) << i;
        line.transform().SetLocalPosition({-0.01f, 0, 0});
        song->WrapGridLine(line);
    }
    EXPECT_EQ(song->songState, SongState::Playing);
    EXPECT_FLOAT_EQ(song->noteGroup.get()->localPosition().x, 24.0f);
    song->Play();  // nothing during a run
    EXPECT_EQ(song->songState, SongState::Playing);
}

TEST_F(L071SongTest, TheFirstRunStartsWithinItsCountInWindowAndAnUnplayedRunFails) {
    ASSERT_TRUE(StepUntil([this] { return Logged("Opening mini game LearnInstrument"); }, 100.0));
    // 2 s before the machinery, 4 s of speeding up, up to four beats for a bar line and four
    // beats of count-in: 8.4 to 10.8 s after the open.
    const double opened = LinesWith("Opening mini game LearnInstrument").front().time;
    ASSERT_TRUE(StepUntil([this] { return Logged("Start playing note Note0"); }, 20.0));
    // The first note meets the play line (its right edge at 9.05) after scrolling from 24 at
    // 2 x 100 / 60 units a second.
    const double runStart = LinesWith("Start playing note Note0").front().time - (24.0 - 9.05) / (2.0 * 100.0 / 60.0) - opened;
    EXPECT_GE(runStart, 8.4 - 3 * kFrame);
    EXPECT_LE(runStart, 10.8 + 3 * kFrame);
    ASSERT_TRUE(StepUntil([this] { return song->songState == SongState::SongOver; }, 10.0));
    EXPECT_FALSE(song->songPassedOnce) << "nobody played";
    for (auto& n : song->notes) EXPECT_EQ(n.get()->noteState, LI::LearningInstrumentNote::ENoteState::Miss);
    ASSERT_TRUE(StepUntil([this] { return Logged("Resolving mini game LearnInstrument"); }, 10.0));
    StepSeconds(0.1);
    EXPECT_TRUE(Logged("Discarding resolution"));
}

TEST_F(L071SongTest, TheMarkerSeesFourTriggersAtMostAndHoldsTheLastStartItFinds) {
    auto& player = *game->player.get();
    const engine::Vector3 at = player.transform().position();
    // A press over nothing only recolours the marker.
    player.StartPlay();
    EXPECT_EQ(player.heldNote.get(), nullptr);
    EXPECT_EQ(player.playerRenderer.get()->color(), player.playingColor);
    player.StopPlay();
    EXPECT_EQ(player.playerRenderer.get()->color(), player.defaultColor);
    // Five start triggers under the marker.
    std::vector<LI::LearningInstrumentNote*> notes;
    for (int i = 0; i < 5; ++i) {
        auto& noteObject = engine::GameObject::Create("StackedNote" + std::to_string(i));
        auto& note = noteObject.AddComponent<LI::LearningInstrumentNote>();
        auto& start = engine::GameObject::Create("StackedStart" + std::to_string(i));
        start.SetLayer(Brinvale::Constants::LayerId::Interactables);
        start.transform().SetPosition(at);
        auto& box = start.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.3f, 0.3f});
        box.SetIsTrigger(true);
        start.AddComponent<LI::LearningInstrumentStartNoteTrigger>().ownerNote = &note;
        notes.push_back(&note);
    }
    // The marker's object is hidden with its minigame until the open: shown for the query.
    game->gameObject().SetActive(true);
    StepSeconds(kFrame);
    player.StartPlay();
    int held = 0;
    for (auto* n : notes) held += n->noteState == LI::LearningInstrumentNote::ENoteState::BeingHeld ? 1 : 0;
    EXPECT_EQ(held, player.overlapLimit) << "entries past the buffer are not seen";
    ASSERT_NE(player.heldNote.get(), nullptr);
    EXPECT_EQ(player.heldNote.get()->noteState, LI::LearningInstrumentNote::ENoteState::BeingHeld);
    // A release with no end trigger of the held note under the marker ends nothing.
    player.StopPlay();
    EXPECT_EQ(player.heldNote.get()->noteState, LI::LearningInstrumentNote::ENoteState::BeingHeld);
}

// ---------------------------------------------------------------- breaking a vice

namespace BV = Codes::Levels::L071::Gameplay::BreakingVice;

class L071ViceTest : public L071ScenarioTest {
protected:
    void SetUp() override {
        L071ScenarioTest::SetUp();
        LoadLevel("L071");
        ASSERT_TRUE(StepUntil([this] { return Logged("Opening mini game BreakingVice"); }, 130.0));
        game = &Find<BreakingViceMiniGameController>();
        container = game->interdictionSymbolContainer.get();
    }
    void Press() {
        game->OnInteract(true);
        game->OnInteract(false);
    }
    int Signs() const { return static_cast<int>(container->childCount()); }
    BV::InterdictionSymbol& LastSign() const {
        return *container->GetChild(container->childCount() - 1)->gameObject().GetComponent<BV::InterdictionSymbol>();
    }
    BreakingViceMiniGameController* game = nullptr;
    engine::Transform* container = nullptr;
};

TEST_F(L071ViceTest, ASignWarnsForASecondCapturesForAThirdThenStaysAsAnObstacle) {
    // A vice held still (no agent) under the reticle: it cannot run, so the capture finds it.
    auto& vice = *game->vices.front().get();
    vice.StopMoving();
    vice.navAgent = nullptr;
    game->reticleMover.get()->transform().SetPosition(vice.transform().position());
    StepSeconds(kFrame);
    Press();
    ASSERT_EQ(Signs(), 1);
    auto& sign = LastSign();
    auto active = [](const engine::Ref<engine::Collider2D>& c) { return c.get()->gameObject().activeSelf(); };
    const struct {
        double at;
        bool warning, capture, obstacle;
    } timeline[] = {{0.5, true, false, false}, {1.1, false, true, true}, {1.5, false, false, true}, {5.0, false, false, true}};
    double now = 0.0;
    for (const auto& step : timeline) {
        StepSeconds(step.at - now);
        now = step.at;
        EXPECT_EQ(active(sign.warningTrigger), step.warning) << step.at;
        EXPECT_EQ(active(sign.captureTrigger), step.capture) << step.at;
        EXPECT_EQ(sign.navObstacleGroup.get()->gameObject().activeSelf(), step.obstacle) << step.at;
        if (step.at < 1.0) {
            EXPECT_FALSE(vice.IsCaptured()) << "caught during the warning";
        }
    }
    EXPECT_TRUE(vice.IsCaptured()) << "a vice inside the capture area when it opens is caught";
    EXPECT_FALSE(vice.defaultIcon.get()->gameObject().activeSelf());
    EXPECT_TRUE(vice.capturedIcon.get()->gameObject().activeSelf());
    // Said once, for the routes: a second catch changes nothing.
    vice.GetCaptured();
    EXPECT_EQ(LinesWith("L071: " + vice.gameObject().name() + " is caught").size(), 1u);
    EXPECT_TRUE(vice.IsCaptured());
    EXPECT_FALSE(vice.defaultIcon.get()->gameObject().activeSelf());
}

TEST_F(L071ViceTest, TheReticleStaysOnTheFieldWhereverItIsPushed) {
    // The field is 13 x 8.4 round (0, -0.6) of the minigame's stage; the reticle's middle keeps
    // to it, into each corner, so a sign always lands where the vices are.
    auto& reticle = game->reticleMover.get()->transform();
    const engine::Vector2 pushes[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 0}, {0, 1}};
    for (const auto& push : pushes) {
        game->OnMove(push);
        StepSeconds(3.0);
        const auto at = reticle.localPosition();
        EXPECT_LE(std::fabs(at.x), 6.5f) << push.x << "," << push.y;
        EXPECT_GE(at.y, -0.6f - 4.2f) << push.x << "," << push.y;
        EXPECT_LE(at.y, -0.6f + 4.2f) << push.x << "," << push.y;
        if (push.x != 0) {
            EXPECT_GT(std::fabs(at.x), 6.0f) << "it reaches the side";
        }
    }
    game->OnMove({0, 0});
}

TEST_F(L071ViceTest, APressInTheCooldownOnlyClicksAndPressesAfterTheResolutionDropNothing) {
    auto* icon = game->reticleIcon.get();
    Press();
    EXPECT_EQ(Signs(), 1);
    StepSeconds(0.5);
    Press();
    StepSeconds(0.04);
    EXPECT_LT(icon->localScale().x, 1.0f) << "the click plays in the cooldown too";
    EXPECT_EQ(Signs(), 1);
    StepSeconds(0.6);
    Press();
    EXPECT_EQ(Signs(), 2);
    ASSERT_TRUE(StepUntil([this] { return Logged("Resolving mini game BreakingVice"); }, 25.0));
    StepSeconds(1.1);
    Press();
    EXPECT_EQ(Signs(), 2);
}

TEST_F(L071ViceTest, TheVicesKeepWanderingEveryMoveEndingInTheNextPause) {
    // Each move's end schedules the next pause, also for a goal off the field, so no vice stops
    // while the minigame runs (its 20 s).
    std::vector<engine::Vector3> last;
    std::vector<int> moves(game->vices.size(), 0);
    for (auto& v : game->vices) last.push_back(v.get()->transform().position());
    for (int i = 0; i < 16; ++i) {
        StepSeconds(1.0);
        for (std::size_t k = 0; k < game->vices.size(); ++k) {
            const auto now = game->vices[k].get()->transform().position();
            if (std::fabs(now.x - last[k].x) + std::fabs(now.y - last[k].y) > 0.05f) ++moves[k];
            last[k] = now;
        }
    }
    for (std::size_t k = 0; k < game->vices.size(); ++k) {
        EXPECT_GE(moves[k], 3) << game->vices[k].get()->gameObject().name() << " stood still";
        EXPECT_FALSE(game->vices[k].get()->IsCaptured());
    }
}
