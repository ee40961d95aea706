// Level "L067"'s finger duel, which no level state of the game reaches: here it is opened by
// sending the Fencing state to the level's own scene. The duel's controller entering and leaving,
// a switch request per state, the guard ends, the lunge's cancel window, a clash, a deflect, the
// wound's timeline, the hurt box while switching, the player's input and the opponent's moves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/L067/Container/ViewController/ComputerControllers.h"
#include "Codes/Levels/L067/Container/ViewController/FencingControllers.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "L067Fixture.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Codes::Levels::L067;
using namespace Codes::Levels::L067::Container;
using namespace Codes::Levels::L067::Container::ViewController;
using P = FencingFinger::EPosition;
using S = EFencerState;

class L067FencingTest : public Tests::Levels::L067::L067Fixture {
protected:
    void SetUp() override {
        L067Fixture::SetUp();
        auto& game = Find<FencingGameController>();
        adam = dynamic_cast<AdamFencingFinger*>(game.adamFinger.get());
        taylor = dynamic_cast<TaylorFencingFinger*>(game.taylorFinger.get());
        ASSERT_TRUE(adam && taylor);
    }
    // Opens the duel and waits until both hands stand at Mid, Ready.
    void Open() {
        SetState(ELevelState::Fencing);
        ASSERT_TRUE(StepUntil([this] { return adam->state == S::Ready && taylor->state == S::Ready; }, 1.0));
        StepSeconds(0.1);
    }
    AdamFencingFinger* adam = nullptr;
    TaylorFencingFinger* taylor = nullptr;
};

TEST_F(L067FencingTest, TheControllerOpensOnFencingAndClosesOnMainOrTaylorsComputerOnlyWhileOpen) {
    auto& game = Find<FencingGameController>();
    EXPECT_FALSE(game.playing);  // the first delivery, Main, did nothing
    // Closed: Main and TaylorComputer call no ExitGame (the hands keep their start state).
    SetState(ELevelState::TaylorComputer);
    SetState(ELevelState::Main);
    EXPECT_EQ(S::Ready, adam->state);
    EXPECT_EQ(S::Ready, taylor->state);
    SetState(ELevelState::Fencing);
    EXPECT_TRUE(game.playing);
    EXPECT_EQ(S::Withdrawn, adam->state);
    EXPECT_EQ(S::Withdrawn, taylor->state);
    EXPECT_EQ(adam->outOfGamePosition->localPosition(), adam->wristLocationTransform->localPosition());
    StepSeconds(0.1);
    EXPECT_EQ(S::Ready, adam->state);
    EXPECT_EQ(adam->midTransform->localPosition(), adam->wristLocationTransform->localPosition());
    // ChairGame, AdamComputer and Rooftop leave it open.
    for (auto s : {ELevelState::ChairGame, ELevelState::AdamComputer, ELevelState::Rooftop}) {
        SetState(s);
        EXPECT_TRUE(game.playing) << EngineEnumName(s);
    }
    // Fencing again while open restarts both hands from the out-of-game point.
    SetState(ELevelState::Fencing);
    EXPECT_EQ(S::Withdrawn, taylor->state);
    EXPECT_EQ(taylor->outOfGamePosition->localPosition(), taylor->wristLocationTransform->localPosition());
    StepSeconds(0.1);
    for (auto s : {ELevelState::Main, ELevelState::TaylorComputer}) {
        SetState(ELevelState::Fencing);
        StepSeconds(0.1);
        SetState(s);
        EXPECT_FALSE(game.playing) << EngineEnumName(s);
        EXPECT_EQ(S::Withdrawn, adam->state);
        StepSeconds(1.1);
        EXPECT_EQ(S::Withdrawn, adam->state);  // stays at the disengage point
        EXPECT_EQ(adam->disengagePosition->localPosition(), adam->wristLocationTransform->localPosition());
    }
    EXPECT_THROW(game.OnLevelStateChanged(static_cast<ELevelState>(6)), std::out_of_range);
}

TEST_F(L067FencingTest, OnlyAReadyHandTakesASwitchAndTheGuardsEndAtLowAndHigh) {
    Open();
    struct Case {
        S state;
        bool moves;
    };
    for (const Case c : {Case{S::Ready, true}, Case{S::Switching, false}, Case{S::Recovery, false}, Case{S::Staggered, false}, Case{S::Hurt, false},
                         Case{S::Withdrawn, false}}) {
        adam->position = P::Mid;
        adam->state = c.state;
        adam->wristPivotTransform->SetLocalEulerAngles({0, 0, 0});
        adam->SwitchGuard(true);
        EXPECT_EQ(c.moves ? S::Switching : c.state, adam->state) << EngineEnumName(c.state);
        StepSeconds(0.02);
        const bool flicked = std::abs(adam->wristPivotTransform->localEulerAngles().z) > 0.1f;
        EXPECT_EQ(c.moves, flicked) << EngineEnumName(c.state);
        StepSeconds(0.1);
        EXPECT_EQ(c.moves ? P::High : P::Mid, adam->position) << EngineEnumName(c.state);
        adam->state = S::Ready;
    }
    // At the ends of the range nothing happens.
    adam->position = P::High;
    adam->SwitchGuard(true);
    EXPECT_EQ(S::Ready, adam->state);
    adam->position = P::Low;
    adam->SwitchGuard(false);
    EXPECT_EQ(S::Ready, adam->state);
}

TEST_F(L067FencingTest, TheHurtBoxHidesWhileASwitchRuns) {
    Open();
    auto* hurt = &adam->hurtBoxCollider->gameObject();
    ASSERT_TRUE(hurt->activeSelf());
    adam->SwitchGuard(false);
    EXPECT_FALSE(hurt->activeSelf());
    StepSeconds(0.03);
    EXPECT_FALSE(hurt->activeSelf());
    StepSeconds(0.05);
    EXPECT_TRUE(hurt->activeSelf());
    EXPECT_EQ(P::Low, adam->position);
}

TEST_F(L067FencingTest, ASwitchWithinTheCancelWindowTurnsALungeIntoASwitchAndLaterOneIsLost) {
    Open();
    taylor->SetEnabled(false);  // keeps its hand out of the rules here
    taylor->state = S::Withdrawn;
    adam->Lunge();
    EXPECT_EQ(S::Lunging, adam->state);
    StepSeconds(0.03);
    adam->SwitchGuard(true);  // in the window: cancelled, and the switch starts in the same call
    EXPECT_EQ(S::Switching, adam->state);
    StepSeconds(0.12);
    EXPECT_EQ(P::High, adam->position);
    EXPECT_NEAR(0.0f, adam->wristLungeTransform->localPosition().x, 0.05f);  // retracted in 0.1 s

    adam->Lunge();
    StepSeconds(0.07);
    adam->SwitchGuard(false);  // after the window: nothing until the lunge is back
    EXPECT_EQ(S::Lunging, adam->state);
    ASSERT_TRUE(StepUntil([this] { return adam->state == S::Ready; }, 0.5));
    EXPECT_EQ(P::High, adam->position);
}

TEST_F(L067FencingTest, TwoLungesIntoEachOtherClash) {
    Open();
    // Taylor's lunge at the same guard meets Adam's blade; Adam lunges just after: both tips
    // touch a blade, both go to Recovery, each with a clash effect spawned by the other.
    taylor->Lunge();
    StepSeconds(0.03);
    adam->Lunge();
    bool adamRecovered = false, taylorRecovered = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            adamRecovered |= adam->state == S::Recovery;
            taylorRecovered |= taylor->state == S::Recovery;
            return adamRecovered && taylorRecovered;
        },
        0.3));
    EXPECT_EQ(1, adam->spawnedEffects);
    EXPECT_EQ(1, taylor->spawnedEffects);
    EXPECT_NE(S::Hurt, adam->state);  // a clash rules out a wound
    EXPECT_NE(S::Hurt, taylor->state);
    StepSeconds(0.1);
    EXPECT_EQ(S::Ready, adam->state);
    EXPECT_EQ(S::Ready, taylor->state);
}

TEST_F(L067FencingTest, ASwitchingHandDeflectsALungeOnlyWithTwoBladeContacts) {
    Open();
    struct Case {
        int contacts;
        bool staggers;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        taylor->SetEnabled(false);
        taylor->state = S::Lunging;
        adam->state = S::Switching;
        adam->farBladeHits = c.contacts;
        adam->midBladeHits = adam->closeBladeHits = 0;
        adam->CheckContacts();
        EXPECT_EQ(c.staggers ? S::Staggered : S::Lunging, taylor->state) << c.contacts;
        adam->farBladeHits = 0;
        adam->state = S::Ready;
        if (c.staggers) {
            taylor->SetEnabled(true);
            StepSeconds(0.75);
            EXPECT_EQ(S::Ready, taylor->state);
        }
    }
}

TEST_F(L067FencingTest, AWoundSendsBothAwayForAboutASecondAndTheWoundedBlinksRed) {
    Open();
    // Adam's tip on Taylor's hand while lunging.
    adam->state = S::Lunging;
    adam->wounding = true;
    taylor->SetEnabled(false);
    adam->CheckContacts();
    const double t0 = Now();
    adam->wounding = false;
    taylor->SetEnabled(true);
    EXPECT_EQ(S::Withdrawn, adam->state);
    EXPECT_EQ(S::Hurt, taylor->state);
    const auto red = taylor->hurtColor;
    EXPECT_EQ(red, taylor->handRenderers[0]->color());
    StepSeconds(0.3);
    EXPECT_NE(S::Ready, adam->state);
    StepSeconds(0.55);
    EXPECT_EQ(S::Withdrawn, taylor->state);  // hurt for 0.8 s
    StepSeconds(0.2);
    EXPECT_EQ(S::Withdrawn, adam->state);
    ASSERT_TRUE(StepUntil([this] { return adam->state == S::Ready && taylor->state == S::Ready; }, 0.2));
    EXPECT_NEAR(1.1, Now() - t0, 0.05);  // 0.05 s out, 1 s held, 0.05 s back
    EXPECT_EQ(P::Mid, adam->position);
    EXPECT_EQ(P::Mid, taylor->position);
    EXPECT_EQ(taylor->baseColor, taylor->handRenderers[0]->color());
}

TEST_F(L067FencingTest, AHandWoundedDuringItsRecoveryStaysAwayUntilItsReengage) {
    Open();
    // Taylor clashes (Recovery for 0.05 s) and is wounded at once by Adam's lunge.
    adam->SetEnabled(false);
    taylor->SetEnabled(false);
    taylor->state = S::Lunging;
    taylor->farBladeHits = 1;
    taylor->CheckContacts();
    taylor->farBladeHits = 0;
    ASSERT_EQ(S::Recovery, taylor->state);
    adam->state = S::Lunging;
    adam->wounding = true;
    adam->CheckContacts();
    adam->wounding = false;
    ASSERT_EQ(S::Hurt, taylor->state);
    adam->SetEnabled(true);
    taylor->SetEnabled(true);
    StepSeconds(0.1);  // past the recovery's end: still hurt, not Ready
    EXPECT_EQ(S::Hurt, taylor->state);
    StepSeconds(0.8);
    EXPECT_EQ(S::Withdrawn, taylor->state);
    ASSERT_TRUE(StepUntil([this] { return taylor->state == S::Ready; }, 0.4));
    EXPECT_EQ(P::Mid, taylor->position);
}

TEST_F(L067FencingTest, ADuelOpenedOrClosedDuringAMoveLeavesNeitherTheHurtBoxHiddenNorTheFingerOut) {
    // The player's hand takes its keys before the duel opens too, so a switch or a lunge can be
    // running when the duel opens again or closes; the move's own end no longer sets the state,
    // but the hand must not keep its hurt box hidden or its finger out for the rest of the duel.
    struct Case {
        const char* name;
        bool lunge;
        bool closeFirst;
    };
    for (const Case c : {Case{"a switch, Fencing again", false, false}, Case{"a switch, Main then Fencing", false, true},
                         Case{"a lunge, Fencing again", true, false}, Case{"a lunge, Main then Fencing", true, true}}) {
        Open();
        taylor->SetEnabled(false);  // keeps the other hand's rules out of it
        if (c.lunge)
            adam->OnStartPerformInteraction(true);
        else
            adam->OnPerformMove({0, 1});
        StepSeconds(0.02);
        if (c.closeFirst) {
            SetState(ELevelState::Main);
            StepSeconds(1.2);
        } else {
            SetState(ELevelState::ChairGame);  // leaves the duel open
        }
        SetState(ELevelState::Fencing);
        StepSeconds(1.0);
        EXPECT_EQ(S::Ready, adam->state) << c.name;
        EXPECT_EQ(P::Mid, adam->position) << c.name;
        EXPECT_TRUE(adam->hurtBoxCollider->gameObject().activeSelf()) << c.name;
        EXPECT_NEAR(0.0f, adam->wristLungeTransform->localPosition().x, 0.05f) << c.name;
        EXPECT_NEAR(0.0f, adam->indexPivotTransform->localEulerAngles().z, 0.5f) << c.name;
        taylor->SetEnabled(true);
        SetState(ELevelState::Main);
        StepSeconds(1.2);
    }
}

TEST_F(L067FencingTest, ThePlayersInputStepsTheGuardAndLungesOnAPress) {
    Open();
    adam->OnPerformMove({1, 0});  // sideways: nothing
    EXPECT_EQ(S::Ready, adam->state);
    adam->OnPerformMove({0.3f, 0.5f});
    StepSeconds(0.1);
    EXPECT_EQ(P::High, adam->position);
    adam->OnPerformMove({0, -1});
    StepSeconds(0.1);
    EXPECT_EQ(P::Mid, adam->position);
    taylor->state = S::Withdrawn;
    taylor->SetEnabled(false);
    adam->OnStartPerformInteraction(false);  // a release does not lunge
    EXPECT_EQ(S::Ready, adam->state);
    adam->OnStartPerformInteraction(true);
    EXPECT_EQ(S::Lunging, adam->state);
}

TEST_F(L067FencingTest, TheOpponentAttacksAwayFromTheGuardAndWandersOneStepAtATime) {
    Open();
    adam->position = P::Low;
    adam->SetEnabled(false);
    engine::Random::InitState(4);
    taylor->Attack();
    EXPECT_EQ(S::Switching, taylor->state);
    StepSeconds(0.1);
    EXPECT_EQ(P::High, taylor->position);
    const double t0 = Now();
    ASSERT_TRUE(StepUntil([this] { return taylor->state == S::Lunging; }, 0.7));
    EXPECT_GE(Now() - t0 + 0.1, 0.15 - 0.02);
    EXPECT_LE(Now() - t0 + 0.1, 0.65 + 0.02);
    ASSERT_TRUE(StepUntil([this] { return taylor->state == S::Ready; }, 0.5));
    // Two Wander calls leave one pending step.
    taylor->Wander();
    auto first = taylor->wanderTimer.DisposableTimer;
    taylor->Wander();
    EXPECT_TRUE(first.IsDisposed());
    EXPECT_FALSE(taylor->wanderTimer.DisposableTimer.IsDisposed());
    // Defend follows the guard.
    StepSeconds(0.1);
    taylor->wanderTimer.DisposableTimer.Dispose();
    StepSeconds(0.1);
    adam->position = P::High;
    taylor->position = P::Low;
    taylor->state = S::Ready;
    taylor->Defend();
    StepSeconds(0.1);
    EXPECT_EQ(P::Mid, taylor->position);
}

}  // namespace
