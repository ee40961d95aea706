// Level "L067" played headless and seeded: the level state and its command, Adam's input by
// state, the fall's camera shake, the zones, the buttons and the disk, the hands, the chair's
// lift, end test and fall, the update clock with its finish (and the mended faults: a power-off
// cancels the wait for Main, the wait is single-shot, an empty order list), the workers' orders
// and Taylor's timeline.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/L067/Container/Interaction/ComputerInteractables.h"
#include "Codes/Levels/L067/Container/ViewController/ComputerControllers.h"
#include "Codes/Levels/L067/Container/ViewController/DeskControllers.h"
#include "Codes/Levels/L067/Container/ViewController/OfficeCutsceneController.h"
#include "Codes/Levels/L067/Container/ViewController/PeopleControllers.h"
#include "Codes/Levels/L067/L067LevelFlow.h"
#include "Codes/Levels/L067/WaitInOfficeMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "L067Fixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Codes::Levels::L067;
using namespace Codes::Levels::L067::Container;
using namespace Codes::Levels::L067::Container::ViewController;
using namespace Codes::Levels::L067::Container::Interaction;

class L067ScenarioTest : public Tests::Levels::L067::L067Fixture {
protected:
    void Power(bool on, EWorker w) { Send<Command::ToggleComputerPowerCommand>(on, w); }
    // Plays to "Interaction" (the first boot over).
    void ToInteraction() { ASSERT_TRUE(StepUntil([this] { return Logged("enter Interaction"); }, 15.0)); }
};

TEST_F(L067ScenarioTest, ASameStateSentTwiceLogsTwiceAndNotifiesOnce) {
    int heard = 0;
    auto& screen = Find<AdamComputerScreenController>();
    M().LevelState.Subscribe(screen, [&](ELevelState) { ++heard; });
    heard = 0;
    SetState(ELevelState::ChairGame);
    SetState(ELevelState::ChairGame);
    EXPECT_EQ(2, Count("Level state became: ChairGame"));
    EXPECT_EQ(1, heard);
}

TEST_F(L067ScenarioTest, AdamsInputFollowsTheStateOnlyForMainAndTheComputers) {
    auto& input = *Find<WaitInOfficeMainActorController>().GetInputController();
    struct Case {
        ELevelState from, to;
        bool on;
    };
    const std::vector<Case> cases = {{ELevelState::Main, ELevelState::AdamComputer, false},
                                     {ELevelState::AdamComputer, ELevelState::Main, true},
                                     {ELevelState::Main, ELevelState::TaylorComputer, false},
                                     {ELevelState::TaylorComputer, ELevelState::Fencing, false},
                                     {ELevelState::Main, ELevelState::ChairGame, true},
                                     {ELevelState::Main, ELevelState::Rooftop, true}};
    for (const auto& c : cases) {
        SetState(c.from);
        SetState(c.to);
        EXPECT_EQ(c.on, input.IsInGameInputEnabled()) << EngineEnumName(c.from) << " -> " << EngineEnumName(c.to);
        SetState(ELevelState::Main);
    }
}

TEST_F(L067ScenarioTest, TheFallShakeRestoresTheFollowTargetAndLockY) {
    auto& flow = Find<L067LevelFlow>();
    auto* followed = flow.interactionCam->follow();
    ASSERT_NE(nullptr, followed);
    Send<Command::FallFromChairCommand>();
    EXPECT_EQ(nullptr, flow.interactionCam->follow());
    EXPECT_FALSE(flow.interactionCamLock->lockY);
    StepSeconds(1.9);
    EXPECT_FALSE(flow.interactionCamLock->lockY);
    StepSeconds(0.2);
    EXPECT_EQ(followed, flow.interactionCam->follow());
    EXPECT_TRUE(flow.interactionCamLock->lockY);
}

TEST_F(L067ScenarioTest, EndWithAHandAtAComputerSendsItBackToMain) {
    ToInteraction();
    SetState(ELevelState::AdamComputer);
    auto hands = engine::FindObjectsOfType<AdamHandController>();
    AdamHandController* right = nullptr;
    for (auto* h : hands)
        if (h->handType == EHand::Right) right = h;
    ASSERT_NE(nullptr, right);
    StepSeconds(1.1);
    ASSERT_TRUE(right->activated);
    auto& flow = Find<L067LevelFlow>();
    Send<Codes::Levels::Common::FrameworkContainer::TriggerStateCommand>(std::string("End"), static_cast<Codes::Levels::Common::FrameworkContainer::Interface::IStateTransit*>(&flow));
    StepSeconds(0.1);
    EXPECT_EQ(ELevelState::Main, M().LevelState.Value());
    EXPECT_FALSE(right->activated);
}

TEST_F(L067ScenarioTest, TheHandsAnswerTheirOwnStateOnly) {
    AdamHandController *left = nullptr, *right = nullptr;
    for (auto* h : engine::FindObjectsOfType<AdamHandController>()) (h->handType == EHand::Left ? left : right) = h;
    ASSERT_TRUE(left && right);
    SetState(ELevelState::AdamComputer);
    StepSeconds(1.1);
    EXPECT_TRUE(right->activated);
    EXPECT_FALSE(left->activated);
    // Main while the other hand rests only clears its fencing flag.
    left->fromFencing = true;
    SetState(ELevelState::Main);
    EXPECT_FALSE(left->fromFencing);
    StepSeconds(1.1);
    EXPECT_FALSE(right->activated);
    // Main while a hand slides in does not send it away: it becomes active on arrival.
    SetState(ELevelState::TaylorComputer);
    StepSeconds(0.5);
    SetState(ELevelState::Main);
    StepSeconds(0.6);
    EXPECT_TRUE(left->activated);
    EXPECT_FALSE(right->activated);
    // The return trigger counts only while active.
    right->OnHandTriggerEnter(nullptr);
    EXPECT_FALSE(right->activated);
    left->OnHandTriggerEnter(nullptr);
    EXPECT_FALSE(left->activated);
    // After Fencing, TaylorComputer brings the left hand 2 s later.
    StepSeconds(1.1);
    SetState(ELevelState::Fencing);
    SetState(ELevelState::TaylorComputer);
    StepSeconds(1.9);
    EXPECT_FALSE(left->rendererGroup->activeSelf());
    StepSeconds(1.2);
    EXPECT_TRUE(left->activated);
}

TEST_F(L067ScenarioTest, AReleaseWithoutAPressChangesNothingAndTheTrayActsOnRelease) {
    auto& tower = *engine::GameObject::Find("AdamTower");
    ComputerButtonInteractable* eject = nullptr;
    for (auto* b : engine::FindObjectsOfType<ComputerButtonInteractable>())
        if (b->computerOwner == EWorker::Adam && b->buttonType == EButtonType::EjectTray) eject = b;
    ASSERT_NE(nullptr, eject);
    auto* tray = tower.GetComponent<FarTowerController>()->cdTray.get();
    Send<Command::ReleaseFingerCommand>();
    EXPECT_FALSE(eject->toggled);
    EXPECT_FALSE(tray->activeSelf());
    eject->InteractWith({}, nullptr);
    EXPECT_TRUE(eject->pressed);
    EXPECT_FALSE(tray->activeSelf());
    Send<Command::ReleaseFingerCommand>();
    EXPECT_FALSE(eject->pressed);
    EXPECT_TRUE(tray->activeSelf());
}

TEST_F(L067ScenarioTest, TheDiskIsTakenOnceAndStaysHidden) {
    Send<Command::ToggleComputerTrayCommand>(true, EWorker::Adam);
    auto& disk = Find<DiskInteractable>();
    // The disk as the close-up and the office's far view show it, and the disk in the hand.
    auto* closeUpDisk = engine::GameObject::Find("AdamTower")->GetComponent<FarTowerController>()->disk.get();
    auto* farDisk = engine::GameObject::Find("AdamFarTower")->GetComponent<FarTowerController>()->disk.get();
    ASSERT_TRUE(closeUpDisk && farDisk);
    EXPECT_FALSE(disk.grabHand->activeSelf());
    disk.InteractWith({}, nullptr);
    EXPECT_TRUE(M().HasDisk.Value());
    EXPECT_FALSE(closeUpDisk->activeSelf());
    EXPECT_FALSE(farDisk->activeSelf());
    EXPECT_TRUE(disk.grabHand->activeSelf());
    StepSeconds(0.9);
    EXPECT_FALSE(Unlocked("L067_A1"));
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L067_A1"));
    const int lines = Count("Achievement: L067_A1 is unlocked!");
    disk.InteractWith({}, nullptr);
    StepSeconds(1.5);
    EXPECT_EQ(lines, Count("Achievement: L067_A1 is unlocked!"));
    Send<Command::SwitchHasDiskCommand>(false);
    EXPECT_FALSE(closeUpDisk->activeSelf());
    EXPECT_FALSE(farDisk->activeSelf());
}

TEST_F(L067ScenarioTest, TaylorsZoneIsClosedTwoSecondsAndALiftedSeatEntersNoZone) {
    ComputerZoneController* taylorZone = nullptr;
    for (auto* z : engine::FindObjectsOfType<ComputerZoneController>())
        if (z->owner == EWorker::Taylor) taylorZone = z;
    ASSERT_NE(nullptr, taylorZone);
    auto& chair = Find<OfficeChairController>();
    auto* chairCollider = chair.gameObject().GetComponent<engine::Collider2D>();
    Power(false, EWorker::Adam);
    EXPECT_FALSE(taylorZone->disabled);  // Adam's computer does not close it
    Power(false, EWorker::Taylor);
    EXPECT_TRUE(taylorZone->disabled);
    taylorZone->OnZoneEntered(chairCollider);
    EXPECT_EQ(ELevelState::Main, M().LevelState.Value());
    StepSeconds(2.1);
    EXPECT_FALSE(taylorZone->disabled);
    // Seat heights: below 10 enters, 10 and above do nothing.
    for (float h : {10.0f, 11.0f, 9.9f}) {
        SetState(ELevelState::Main);
        auto p = chair.chairSeatTransform->localPosition();
        chair.chairSeatTransform->SetLocalPosition({p.x, h, p.z});
        taylorZone->OnZoneEntered(chairCollider);
        EXPECT_EQ(h < 10.0f ? ELevelState::TaylorComputer : ELevelState::Main, M().LevelState.Value()) << "seat at " << h;
    }
}

TEST_F(L067ScenarioTest, TheSeatLiftStopsAtItsCapAndTheEndTestNormalisesTheTilt) {
    auto& chair = Find<OfficeChairController>();
    auto& seat = *chair.chairSeatTransform;
    auto& body = *chair.chairPivotRigidbody;
    body.SetSimulated(false);
    chair.applyTorque = false;
    auto p = seat.localPosition();
    seat.SetLocalPosition({p.x, 51.0f, p.z});
    chair.endHeight = 1000.0f;  // no end test while the lift is measured
    chair.LiftSeat();
    StepSeconds(0.31);
    EXPECT_NEAR(52.0f, seat.localPosition().y, 0.05f);
    // End test at 51.5 with the pivot tilted: 350 degrees is -10 (passes), 349 is -11 (fails).
    chair.endHeight = 51.5f;
    struct Case {
        float euler;
        bool reaches;
    };
    for (const Case& c : {Case{349.0f, false}, Case{350.0f, true}}) {
        chair.reachedEnd = false;
        SetState(ELevelState::Main);
        engine::tween::Kill(seat);
        seat.SetLocalPosition({p.x, 51.5f, p.z});
        body.transform().SetLocalEulerAngles({0, 0, c.euler});
        StepSeconds(1.0 / 60);
        EXPECT_EQ(c.reaches, chair.reachedEnd) << c.euler;
        EXPECT_EQ(c.reaches, M().LevelState.Value() == ELevelState::Rooftop) << c.euler;
    }
}

TEST_F(L067ScenarioTest, ARaisedChairTipsFurtherTheWayItLeansUnlessThePlayerPushesBack) {
    // The shipped imbalance, on its own (the roof route climbs upright, where it gives no torque):
    // a chair leaning 5 degrees tips on until Adam falls; pushing against the lean brings it back.
    struct Case {
        const char* name;
        float push;  // the move input's x while balancing
        float startTilt;
    };
    for (const Case c : {Case{"no push, leaning left", 0.0f, 5.0f}, Case{"no push, leaning right", 0.0f, -5.0f},
                         Case{"pushing right against a left lean", 1.0f, 5.0f}, Case{"pushing left against a right lean", -1.0f, -5.0f}}) {
        auto& chair = Find<OfficeChairController>();
        auto& seat = *chair.chairSeatTransform;
        auto& body = *chair.chairPivotRigidbody;
        ASSERT_GT(chair.imbalanceTorque, 0.0f);
        engine::tween::Kill(seat);
        auto p = seat.localPosition();
        seat.SetLocalPosition({p.x, 8.0f, p.z});  // balancing, below the chair game
        body.SetAngularVelocity(0);
        body.SetRotation(c.startTilt);
        chair.OnPerformMove({c.push, 0});
        if (c.push == 0.0f) {
            ASSERT_TRUE(StepUntil([&] { return seat.localPosition().y == chair.initialSeatHeight; }, 5.0)) << c.name;  // the fall's reset
        } else {
            StepSeconds(0.5);
            EXPECT_LT(std::fabs(body.rotation()), 5.0f) << c.name;
            EXPECT_NEAR(8.0f, seat.localPosition().y, 1e-4f) << c.name;  // no fall
        }
        chair.OnCancelMove({0, 0});
        LoadLevel("L067");
    }
}

TEST_F(L067ScenarioTest, AFallResetsTheSeatAndTheCameraReturnsAfterItsDelays) {
    auto& chair = Find<OfficeChairController>();
    auto& seat = *chair.chairSeatTransform;
    auto p = seat.localPosition();
    seat.SetLocalPosition({p.x, 6.0f, p.z});
    chair.FallFromChair();
    EXPECT_FLOAT_EQ(chair.initialSeatHeight, seat.localPosition().y);
    EXPECT_FALSE(chair.applyTorque);
    EXPECT_FALSE(chair.updateTrackPoint);
    EXPECT_FALSE(chair.chairPivotRigidbody->simulated());
    StepSeconds(1.5 + 1.9);
    EXPECT_FALSE(chair.applyTorque);
    StepSeconds(0.2);
    EXPECT_TRUE(chair.applyTorque);
    EXPECT_TRUE(chair.updateTrackPoint);
    EXPECT_TRUE(chair.chairPivotRigidbody->simulated());
}

TEST_F(L067ScenarioTest, TheUpdateCountsAndFinishesThreeSecondsAfterItsEnd) {
    ToInteraction();
    auto& screen = Find<AdamComputerScreenController>();
    EXPECT_TRUE(screen.tickUpdate);
    EXPECT_EQ("0%", screen.ShownText());
    // Nothing but the first boot moves the flow to "Interaction".
    StepSeconds(10.0);
    EXPECT_NEAR(10.0f, screen.currentUpdateTime, 0.1f);
    // A power-on at about 10 s of progress loses 25 s: 0 per cent.
    Power(false, EWorker::Adam);
    Power(true, EWorker::Adam);
    EXPECT_EQ("0%", screen.ShownText());
    EXPECT_FLOAT_EQ(0.0f, screen.currentUpdateTime);
    EXPECT_FALSE(screen.tickUpdate);
    StepSeconds(3.05);
    EXPECT_TRUE(screen.tickUpdate);
    EXPECT_EQ(1, Count("enter Interaction"));
    // The full time: "99%", and 3 s later the finish and "End".
    screen.currentUpdateTime = 99.99f;
    StepSeconds(0.05);
    EXPECT_EQ("99%", screen.ShownText());
    EXPECT_TRUE(screen.IsFinishPending());
    StepSeconds(2.9);
    EXPECT_FALSE(screen.finished);
    StepSeconds(0.2);
    EXPECT_TRUE(screen.finished);
    StepSeconds(0.1);
    EXPECT_TRUE(Logged("enter End"));
}

TEST_F(L067ScenarioTest, APowerOffInTheLastThreeSecondsCancelsTheFinish) {
    ToInteraction();
    auto& screen = Find<AdamComputerScreenController>();
    screen.currentUpdateTime = 99.99f;
    StepSeconds(1.0);
    ASSERT_TRUE(screen.IsFinishPending());
    Power(false, EWorker::Adam);
    EXPECT_FALSE(screen.IsFinishPending());
    StepSeconds(3.0);
    EXPECT_FALSE(screen.finished);
    Power(true, EWorker::Adam);
    EXPECT_EQ("75%", screen.ShownText());
    EXPECT_FALSE(Logged("enter End"));
}

TEST_F(L067ScenarioTest, AFinishDeferredInTheChairGameRunsAtMainOnceAndAPowerOffCancelsIt) {
    ToInteraction();
    auto& screen = Find<AdamComputerScreenController>();
    screen.currentUpdateTime = 99.99f;
    SetState(ELevelState::ChairGame);
    StepSeconds(3.2);
    EXPECT_TRUE(screen.IsWaitingForMain());
    EXPECT_FALSE(screen.finished);
    SetState(ELevelState::Rooftop);
    EXPECT_FALSE(screen.finished);
    SetState(ELevelState::Main);
    EXPECT_TRUE(screen.finished);
    EXPECT_FALSE(screen.IsWaitingForMain());
    StepSeconds(0.1);
    SetState(ELevelState::ChairGame);
    SetState(ELevelState::Main);
    StepSeconds(0.1);
    EXPECT_EQ(1, Count("enter End"));
}

TEST_F(L067ScenarioTest, APowerOffWhileWaitingForMainEndsTheWait) {
    ToInteraction();
    auto& screen = Find<AdamComputerScreenController>();
    screen.currentUpdateTime = 99.99f;
    SetState(ELevelState::ChairGame);
    StepSeconds(3.2);
    ASSERT_TRUE(screen.IsWaitingForMain());
    Power(false, EWorker::Adam);
    EXPECT_FALSE(screen.IsWaitingForMain());
    SetState(ELevelState::Main);
    EXPECT_FALSE(screen.finished);
}

TEST_F(L067ScenarioTest, ASecondBootIsCutShortByTheFirstBootsTimer) {
    ToInteraction();
    auto& screen = Find<AdamComputerScreenController>();
    Power(false, EWorker::Adam);
    Power(true, EWorker::Adam);
    StepSeconds(1.0);
    Power(false, EWorker::Adam);
    Power(true, EWorker::Adam);
    StepSeconds(2.1);  // the first boot's 3 s are over, the second's are not
    EXPECT_TRUE(screen.tickUpdate);
}

TEST_F(L067ScenarioTest, TaylorsPowerForAdamsScreenAndBackNeverTouchAdamsScreen) {
    ToInteraction();
    auto& screen = Find<AdamComputerScreenController>();
    const float before = screen.currentUpdateTime;
    Power(false, EWorker::Taylor);
    EXPECT_TRUE(screen.powered);
    EXPECT_TRUE(screen.tickUpdate);
    EXPECT_GE(screen.currentUpdateTime, before);
}

TEST_F(L067ScenarioTest, TheWorkersOrdersComeAtTheirTimesAndAnEmptyListCarriesOutNothing) {
    auto& workers = Find<OfficeWorkerManagerController>();
    ToInteraction();
    const double start = Now();
    std::vector<double> at;
    int seen = 0;
    while (Now() - start < 20.5) {
        StepSeconds(1.0 / 60);
        if (workers.ordersCarriedOut != seen) {
            seen = workers.ordersCarriedOut;
            at.push_back(Now() - start);
        }
    }
    const std::vector<double> expected = {2, 7, 10, 12, 17, 20};
    ASSERT_EQ(expected.size(), at.size());
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(expected[i], at[i], 0.05) << i;
    // Facing: a walk to the left faces left, to the right or straight up faces right.
    auto& male = *workers.maleWorker;
    male.WalkToTarget({5, 0, 2}, {-5, 0, 2});
    EXPECT_EQ(OfficeWorker::EFace::Left, male.face);
    male.WalkToTarget({5, 0, 2}, {5, 3, 2});
    EXPECT_EQ(OfficeWorker::EFace::Right, male.face);
    // An empty list: no order and no crash.
    auto& go = engine::GameObject::Create("EmptyWorkers");
    auto& empty = go.AddComponent<OfficeWorkerManagerController>();
    empty.ScheduleNextMoveOrder();
    StepSeconds(1.0);
    EXPECT_EQ(0, empty.ordersCarriedOut);
}

TEST_F(L067ScenarioTest, TaylorRollsReachesAndUnlocksOnlyTheFirstTime) {
    auto& taylor = Find<TaylorController>();
    auto& power = Find<TaylorPowerButtonInteractable>();
    ASSERT_TRUE(power.toggled);
    const float startX = taylor.transform().localPosition().x;
    // Adam's release on the switched-on button: Main, then the power goes off.
    power.InteractWith({}, nullptr);
    SetState(ELevelState::TaylorComputer);
    Send<Command::ReleaseFingerCommand>();
    EXPECT_EQ(ELevelState::Main, M().LevelState.Value());
    EXPECT_FALSE(power.toggled);
    EXPECT_TRUE(taylor.IsPointing());
    EXPECT_EQ(TaylorController::EHeadState::Annoyed, taylor.headState);
    StepSeconds(0.85);
    EXPECT_FALSE(power.toggled);
    EXPECT_FALSE(Logged("Achievement: L067_A0 is unlocked!"));
    StepSeconds(0.1);  // 0.9 s: out at his computer, his finger on the button
    EXPECT_TRUE(Logged("Achievement: L067_A0 is unlocked!"));
    EXPECT_TRUE(power.toggled);
    EXPECT_NEAR(startX + 3.0f, taylor.transform().localPosition().x, 0.05f);
    StepSeconds(0.9);  // 1.8 s: back where he was, the hand at rest
    EXPECT_NEAR(startX, taylor.transform().localPosition().x, 0.01f);
    EXPECT_FALSE(taylor.IsPointing());
    EXPECT_TRUE(Unlocked("L067_A0"));
    // The second switch-off: very annoyed and the fencing mode Regular; the third changes neither.
    auto switchOff = [&] {
        SetState(ELevelState::TaylorComputer);
        power.InteractWith({}, nullptr);
        Send<Command::ReleaseFingerCommand>();
        StepSeconds(2.0);
    };
    switchOff();
    EXPECT_EQ(TaylorController::EHeadState::VeryAnnoyed, taylor.headState);
    EXPECT_EQ(EFencingGameMode::Regular, M().FencingGameMode.Value());
    switchOff();
    EXPECT_EQ(TaylorController::EHeadState::VeryAnnoyed, taylor.headState);
    EXPECT_TRUE(taylor.veryAnnoyedHead->activeSelf());
    EXPECT_EQ(1, Count("Achievement: L067_A0 is unlocked!"));
    EXPECT_TRUE(power.toggled);  // switched on again by Taylor each time
}

}  // namespace

namespace {

// A second visit of the level starts from a fresh model, whatever the first one left.
TEST_F(L067ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    SetState(ELevelState::ChairGame);
    Send<Command::SwitchHasDiskCommand>(true);
    Send<Command::SwitchFencingGameModeCommand>(EFencingGameMode::Regular);
    Send<Command::SwitchOfficeProjectilesActiveCommand>(true);
    LoadLevel("L067");
    StepSeconds(0.1);
    auto& m = M();
    EXPECT_EQ(ELevelState::Main, m.LevelState.Value());
    EXPECT_FALSE(m.HasDisk.Value());
    EXPECT_EQ(EFencingGameMode::Skip, m.FencingGameMode.Value());
    EXPECT_FALSE(m.OfficeProjectilesActive.Value());
    EXPECT_TRUE(Find<FarTowerController>().disk->activeSelf());
}

}  // namespace

namespace {

// The chair's move rules by seat height, in their order: above the lean threshold the input only
// tilts; on the floor it rolls; in between (a scene whose lean threshold lies above the floor
// limit) a push jumps the chair once until its snap-back.
TEST_F(L067ScenarioTest, TheChairsMoveRulesFollowTheSeatHeight) {
    auto& chair = Find<OfficeChairController>();
    auto& seat = *chair.chairSeatTransform;
    auto& mover = *chair.moverController;
    chair.applyTorque = false;
    chair.endHeight = 1000.0f;
    chair.spawnProjectilesHeight = 1000.0f;
    auto at = [&](float h) {
        engine::tween::Kill(seat);
        auto p = seat.localPosition();
        seat.SetLocalPosition({p.x, h, p.z});
    };
    // Defaults (lean 2 below the floor limit 10): 1.5 rolls, 3 tilts.
    at(1.5f);
    chair.OnPerformMove({1, 0});
    EXPECT_TRUE(mover.active);
    EXPECT_FLOAT_EQ(0.0f, chair.inputTiltX);
    at(3.0f);
    chair.OnPerformMove({-0.5f, 0});
    EXPECT_FLOAT_EQ(-0.5f, chair.inputTiltX);
    chair.OnCancelMove({0, 0});
    EXPECT_FLOAT_EQ(0.0f, chair.inputTiltX);
    // A jump zone: floor limit 10, lean threshold 20; at 15 a push jumps once, then snaps back.
    chair.leanThresholdHeight = 20.0f;
    at(15.0f);
    chair.OnPerformMove({-1, 0});
    EXPECT_FALSE(mover.active);
    EXPECT_TRUE(chair.lockAerialForce);
    chair.OnPerformMove({1, 0});  // ignored until the snap-back
    StepSeconds(0.55);
    EXPECT_FALSE(chair.lockAerialForce);
}

}  // namespace

namespace {

// The towers follow only their owner's power and tray events.
TEST_F(L067ScenarioTest, TheTowersFollowTheirOwnComputerOnly) {
    ComputerTowerController *adams = nullptr, *taylors = nullptr;
    for (auto* t : engine::FindObjectsOfType<ComputerTowerController>()) (t->owner == EWorker::Adam ? adams : taylors) = t;
    ASSERT_TRUE(adams && taylors);
    EXPECT_FALSE(adams->powerLightOn->activeSelf());
    EXPECT_TRUE(taylors->powerLightOn->activeSelf());
    Power(true, EWorker::Adam);
    EXPECT_TRUE(adams->powerLightOn->activeSelf());
    EXPECT_TRUE(taylors->powerLightOn->activeSelf());
    Power(false, EWorker::Taylor);
    EXPECT_TRUE(adams->powerLightOn->activeSelf());
    EXPECT_FALSE(taylors->powerLightOn->activeSelf());
    Send<Command::ToggleComputerTrayCommand>(true, EWorker::Taylor);
    EXPECT_TRUE(taylors->trayOpened->activeSelf());
    EXPECT_FALSE(adams->trayOpened->activeSelf());
    EXPECT_FALSE(engine::GameObject::Find("AdamFarTower")->GetComponent<FarTowerController>()->cdTray->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("TaylorFarTower")->GetComponent<FarTowerController>()->cdTray->activeSelf());
}

}  // namespace

namespace {

// The panels of the office: what each level state opens and what Main closes.
class L067PanelsTest : public L067ScenarioTest {
protected:
    OfficeCutsceneController& C() { return Find<OfficeCutsceneController>(); }
    FrameOutlineGroupControl& Frame() { return *C().frameOutlineGroupControl; }
    float MainX() { return C().mainCutscene->localPosition().x; }
    bool Shown(engine::Transform* content) { return content->gameObject().activeSelf(); }
    // Switches the state and lets the split, the slide and a hand's slide in run out.
    void Go(ELevelState s, double seconds = 1.2) {
        SetState(s);
        StepSeconds(seconds);
    }
    AdamHandController& Hand(EHand type) {
        for (auto* h : engine::FindObjectsOfType<AdamHandController>())
            if (h->handType == type) return *h;
        throw std::logic_error("no such hand");
    }
};

TEST_F(L067PanelsTest, EachSideStateOpensItsPanelAndMainClosesItAfterTheTransition) {
    auto& c = C();
    // The scene's contents keep their state until "Interaction", which hides all four.
    EXPECT_TRUE(Shown(c.rightCutscene.get()));
    ToInteraction();
    for (auto* content : {c.rightCutscene.get(), c.leftCutscene.get(), c.roofCutscene.get()}) EXPECT_FALSE(Shown(content));
    EXPECT_FLOAT_EQ(1.0f, Frame().clipValue);
    EXPECT_FLOAT_EQ(c.mainCutsceneMiddleX, MainX());
    struct Case {
        ELevelState state;
        engine::Transform* content;
        float split;
        bool flipped;
        float mainX;
        float closedSplit;
    };
    const std::vector<Case> cases = {
        {ELevelState::AdamComputer, c.rightCutscene.get(), 0.6f, false, c.mainCutsceneRightX, 1.0f},
        {ELevelState::TaylorComputer, c.leftCutscene.get(), 0.4f, true, c.mainCutsceneLeftX, 0.0f},
        // The rooftop fills the frame; the office stays where it is.
        {ELevelState::Rooftop, c.roofCutscene.get(), 0.0f, false, c.mainCutsceneMiddleX, 1.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(EngineEnumName(k.state));
        Go(k.state);
        EXPECT_NEAR(k.split, Frame().clipValue, 1e-4);
        EXPECT_EQ(k.flipped, Frame().maskMeshStencilIsFlipped);
        EXPECT_NEAR(k.mainX, MainX(), 1e-4);
        EXPECT_TRUE(Shown(k.content));
        EXPECT_EQ(k.state, c.lastLevelState);
        // Main: the split closes and the office slides back at once; the content goes 0.5 s later.
        SetState(ELevelState::Main);
        StepSeconds(0.4);
        EXPECT_TRUE(Shown(k.content));
        StepSeconds(0.2);
        EXPECT_FALSE(Shown(k.content));
        EXPECT_NEAR(k.closedSplit, Frame().clipValue, 1e-4);
        EXPECT_EQ(k.flipped, Frame().maskMeshStencilIsFlipped);  // closing never turns the stencil
        EXPECT_NEAR(c.mainCutsceneMiddleX, MainX(), 1e-4);
        StepSeconds(0.6);  // a hand that was in goes back to its rest
    }
}

TEST_F(L067PanelsTest, ChairGameChangesNothingAndASideStateAfterAnotherHidesNothing) {
    auto& c = C();
    ToInteraction();
    Go(ELevelState::AdamComputer);
    const float split = Frame().clipValue, x = MainX();
    Go(ELevelState::ChairGame);
    EXPECT_FLOAT_EQ(split, Frame().clipValue);
    EXPECT_FLOAT_EQ(x, MainX());
    EXPECT_TRUE(Shown(c.rightCutscene.get()));
    EXPECT_EQ(ELevelState::ChairGame, c.lastLevelState);
    // The next Main closes nothing: the right content stays, the split goes to 1.
    Go(ELevelState::Main);
    EXPECT_TRUE(Shown(c.rightCutscene.get()));
    EXPECT_NEAR(1.0f, Frame().clipValue, 1e-4);
    // Side to side: Taylor's right after Adam's opens the left one and hides neither; Main then
    // hides only the left content.
    Go(ELevelState::AdamComputer);
    Go(ELevelState::TaylorComputer);
    EXPECT_TRUE(Shown(c.rightCutscene.get()));
    EXPECT_TRUE(Shown(c.leftCutscene.get()));
    EXPECT_TRUE(Frame().maskMeshStencilIsFlipped);
    EXPECT_NEAR(0.4f, Frame().clipValue, 1e-4);
    Go(ELevelState::Main);
    EXPECT_TRUE(Shown(c.rightCutscene.get()));
    EXPECT_FALSE(Shown(c.leftCutscene.get()));
}

// A panel closed and opened again before its hide ran keeps its content while it is open.
TEST_F(L067PanelsTest, APanelReopenedWithinTheTransitionKeepsItsContent) {
    auto& c = C();
    ToInteraction();
    struct Case {
        ELevelState state;
        EHand hand;
        engine::Transform* content;
    };
    for (const auto& k : {Case{ELevelState::AdamComputer, EHand::Right, c.rightCutscene.get()}, Case{ELevelState::TaylorComputer, EHand::Left, c.leftCutscene.get()}}) {
        SCOPED_TRACE(EngineEnumName(k.state));
        Go(k.state);
        // The hand is steered onto its return strip; back at its rest it sends Main. The chair
        // rolls out of the zone and straight back in 0.3 s later.
        Hand(k.hand).OnHandTriggerEnter(nullptr);
        ASSERT_TRUE(StepUntil([&] { return M().LevelState.Value() == ELevelState::Main; }, 1.5));
        StepSeconds(0.3);
        Go(k.state, 0.6);
        EXPECT_TRUE(Shown(k.content));
        StepSeconds(1.0);
        EXPECT_TRUE(Shown(k.content));
        EXPECT_EQ(k.state, M().LevelState.Value());
        Hand(k.hand).OnHandTriggerEnter(nullptr);
        ASSERT_TRUE(StepUntil([&] { return M().LevelState.Value() == ELevelState::Main; }, 1.5));
        StepSeconds(0.6);
        EXPECT_FALSE(Shown(k.content));
    }
}

TEST_F(L067PanelsTest, AStateOutsideTheEnumerationIsRefusedBeforeTheLastStateMoves) {
    auto& c = C();
    EXPECT_THROW(c.OnLevelStateChanged(static_cast<ELevelState>(6)), std::out_of_range);
    EXPECT_EQ(ELevelState::Main, c.lastLevelState);
}

}  // namespace

namespace {

// Adam glances at Taylor while Taylor's computer is off: his face turns left, his head stays
// upright, and after the glance he faces his own computer again.
TEST_F(L067ScenarioTest, TaylorsSwitchOffTurnsAdamsFaceToHimUprightForTheGlance) {
    auto at = [](const char* name) { return engine::GameObject::Find(name)->transform().position(); };
    auto facesRight = [&] { return at("l067_adam_eye_black").x > at("l067_adam_head_skin").x; };
    auto upright = [&] { return at("l067_adam_hair_brown").y > at("l067_adam_head_skin").y; };
    EXPECT_TRUE(facesRight());
    EXPECT_TRUE(upright());
    Power(false, EWorker::Taylor);
    EXPECT_FALSE(facesRight());
    EXPECT_TRUE(upright());
    StepSeconds(2.1);
    EXPECT_TRUE(facesRight());
    EXPECT_TRUE(upright());
}

}  // namespace

namespace {

// The introduction's timeline from "Introduction": the computer camera at 1 s, the boot press at
// 3.5 s, the power-on 0.9 s after it and "Interaction" when the 3 s boot is over (7.4 s).
TEST_F(L067ScenarioTest, TheIntroductionShowsTheComputerThenBootsItAndHandsOver) {
    auto& flow = Find<L067LevelFlow>();
    auto& screen = Find<AdamComputerScreenController>();
    double bootAt = -1, powerAt = -1;
    MorvLib::MVCContainer::Listen<Event::NotifyDoIntroComputerBootArgs>(screen, [&] { bootAt = Now(); });
    MorvLib::MVCContainer::Listen<Event::NotifyToggleComputerPowerArgs>(screen, [&](const Event::NotifyToggleComputerPowerArgs& a) {
        if (a.powerOn && a.worker == EWorker::Adam && powerAt < 0) powerAt = Now();
    });
    ASSERT_TRUE(StepUntil([&] { return flow.introComputerCam->gameObject().activeSelf(); }, 5.0));
    EXPECT_NEAR(1.0, Now(), 0.05);
    ToInteraction();
    EXPECT_NEAR(3.5, bootAt, 0.05);
    EXPECT_NEAR(4.4, powerAt, 0.05);
    EXPECT_NEAR(7.4, LinesWith("enter Interaction").front().time, 0.05);
    EXPECT_TRUE(flow.interactionCam->gameObject().activeSelf());
}

// A push of the raised chair to the left leans Adam counter-clockwise, to the right clockwise;
// both lean back upright.
TEST_F(L067ScenarioTest, TheLeanFollowsThePushsSide) {
    auto& adam = Find<WaitInOfficeMainActorController>();
    auto tilt = [&] {
        const float z = adam.transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    for (bool left : {true, false}) {
        Send<Command::DoLeanCommand>(left);
        StepSeconds(0.15);
        EXPECT_NEAR(left ? adam.leanRot : -adam.leanRot, tilt(), 0.2f) << (left ? "left" : "right");
        StepSeconds(0.2);
        EXPECT_NEAR(0.0f, tilt(), 0.05f);
    }
}

}  // namespace

namespace {

// The chair's mover switched off leaves the body to physics, however it is asked to move; back
// on, it eases from its own smoothed velocity, not from the body's, and sets the body's again.
TEST_F(L067ScenarioTest, TheChairsMoverOffLeavesTheBodyAloneAndResumesFromItsOwnVelocity) {
    auto& chair = Find<OfficeChairController>();
    auto& mover = *chair.moverController;
    auto& body = *chair.chairPivotRigidbody;
    EXPECT_TRUE(mover.active);  // on from its start
    mover.SetActive(false);
    mover.smoothedVelocity = {1.0f, 0.0f};
    body.SetVelocity({-2.0f, 0.0f});
    mover.Move({1.0f, 0.0f});
    StepSeconds(0.1);
    EXPECT_NEAR(-2.0f, body.velocity().x, 1e-3);
    EXPECT_FLOAT_EQ(1.0f, mover.smoothedVelocity.x);
    mover.SetActive(true);
    mover.Move({0.0f, 0.0f});
    StepSeconds(1.0 / 60.0);
    // One ease step from the mover's 1 towards 0: still positive, whatever the body had.
    EXPECT_GT(body.velocity().x, 0.5f);
    EXPECT_LT(body.velocity().x, 1.0f);
}

}  // namespace

namespace {

// The interaction camera rides up with the seat so that Adam stays in view on his climb, as far
// as the top of the office, and is held at its desk height while a computer's close-up is open
// (the close-ups stand there), whatever the seat's height.
TEST_F(L067ScenarioTest, TheInteractionCameraFollowsTheSeatUpAndHoldsAtTheDesks) {
    ToInteraction();
    auto& flow = Find<L067LevelFlow>();
    auto& chair = Find<OfficeChairController>();
    auto* seat = chair.chairSeatTransform.get();
    auto* body = chair.chairPivotRigidbody.get();
    ASSERT_TRUE(seat && body);
    const float start = seat->localPosition().y;
    const struct {
        float height;
        ELevelState state;
        float cameraY;
    } cases[] = {{0.0f, ELevelState::Main, 0.0f},          {8.0f, ELevelState::Main, 8.0f},          {8.0f, ELevelState::AdamComputer, 0.0f},
                 {8.0f, ELevelState::TaylorComputer, 0.0f}, {8.0f, ELevelState::Fencing, 0.0f},      {8.0f, ELevelState::Main, 8.0f},
                 {30.0f, ELevelState::ChairGame, 30.0f},    {47.0f, ELevelState::ChairGame, 47.0f}};
    for (const auto& c : cases) {
        // Held upright and out of the projectiles' way: the camera is the point here.
        body->SetSimulated(false);
        seat->SetLocalPosition({seat->localPosition().x, start + c.height, seat->localPosition().z});
        SetState(c.state);
        StepSeconds(1.5);
        EXPECT_NEAR(c.cameraY, flow.interactionCam->state().rawPosition.y, 0.3f) << c.height << " in " << EngineEnumName(c.state);
    }
    // Past the top of the climb's range it stops under the ceiling.
    EXPECT_FLOAT_EQ(flow.climbCamYRange.Max, flow.interactionCamLock->lockYPositionRange.Max);
    EXPECT_GE(flow.climbCamYRange.Max, 47.0f);
}

}  // namespace
