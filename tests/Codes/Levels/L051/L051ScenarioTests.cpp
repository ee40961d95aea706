// Level "L051" played headless and seeded: the opening's cameras, the take's countdown, the
// catch rule, the power cut and its return, Adam's colliders, riders on moving platforms and the
// director's side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L051/Container/ViewController/ClapperAndStaff.h"
#include "Codes/Levels/L051/Container/ViewController/FilmSetControllers.h"
#include "Codes/Levels/L051/Container/ViewController/SetPieces.h"
#include "Codes/Levels/L051/Container/WaitFilmingContainer.h"
#include "Codes/Levels/L051/L051LevelFlow.h"
#include "Codes/Levels/L051/WaitFilmingMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/GameObject.h"
#include "support/CaseName.h"

namespace {

using namespace Codes::Levels::L051;
using namespace Codes::Levels::L051::Container;
using namespace Codes::Levels::L051::Container::ViewController;

class L051ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The pointers are raw and taken once per load. A test that destroys one of these objects, as
    // the last one does with the display and Adam, must not use that pointer afterwards.
    void Load() {
        LoadLevel("L051");
        flow = &Find<L051LevelFlow>();
        adam = &Find<WaitFilmingMainActorController>();
        jessi = &Find<VillainJessiController>();
        display = &Find<RecordingEffectsController>();
        environment = &Find<EnvironmentController>();
    }
    // The forwarding reference lets callers pass a temporary. Inside, the command has a name, so
    // SendCommand receives an lvalue that lives until the call returns.
    template <class C>
    void Send(C&& command) {
        WaitFilmingContainer::Container()->SendCommand(command);
    }
    // Asks the container again on every call instead of keeping a pointer like the others. The
    // result is dereferenced without a check, so a level must be loaded.
    Model::WaitFilmingModel& Model() { return *WaitFilmingContainer::LiveModel(); }
    // A null camera counts as inactive, so a check that expects it to be active fails instead of
    // crashing. The flag read is the object's own, whatever its parents are set to.
    bool Active(engine::VirtualCamera* cam) { return cam && cam->gameObject().activeSelf(); }
    // One try at the heart, as the heart's detector makes it.
    void Try(float distance) { jessi->OnAdamTryCatchHeart(distance); }
    L051LevelFlow* flow = nullptr;
    WaitFilmingMainActorController* adam = nullptr;
    VillainJessiController* jessi = nullptr;
    RecordingEffectsController* display = nullptr;
    EnvironmentController* environment = nullptr;
};

// ---------------------------------------------------------------- the catch rule

struct CatchCase {
    const char* name;
    float roll, possibility, distance;
    // Counts the tries made before the one being judged: 10 here means the eleventh try.
    int attempts;
    bool catches;
};

TEST(L051CatchRule, CatchesOnlyAfterTenTriesWithinOneAndByTheRoll) {
    const CatchCase cases[] = {
        {"try10_attempts9", 0.0f, 1.0f, 0.5f, 9, false},   {"try11_attempts10", 0.0f, 1.0f, 0.5f, 10, true},
        {"try12_attempts11", 0.0f, 1.0f, 0.5f, 11, true},  {"distance_1_0", 0.0f, 1.0f, 1.0f, 10, true},
        {"distance_1_01", 0.0f, 1.0f, 1.01f, 10, false},   {"roll_at_possibility", 0.4f, 0.4f, 0.5f, 10, true},
        {"roll_above_possibility", 0.41f, 0.4f, 0.5f, 10, false}, {"possibility_0_roll_0", 0.0f, 0.0f, 0.5f, 10, true},
        {"possibility_0_roll_up", 0.001f, 0.0f, 0.5f, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VillainJessiController::Catches(c.roll, c.possibility, c.distance, c.attempts), c.catches);
    }
}

TEST_F(L051ScenarioTest, TheEleventhTryCatchesAndTheCounterRestartsOnACatchAndOnACut) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    for (int i = 0; i < 10; ++i) {
        Try(0.5f);
        ASSERT_FALSE(Model().HasCaughtHeart.Value()) << "try " << i + 1;
    }
    EXPECT_EQ(jessi->catchAttempts, 10);
    // The counter goes up after the judgement, so the loop's tries were judged with 0 to 9 behind
    // them and this one is the first judged with 10.
    Try(0.5f);
    EXPECT_TRUE(Model().HasCaughtHeart.Value());
    // Reset by the catch, then counted: the next nine tries fail for sure.
    EXPECT_EQ(jessi->catchAttempts, 1);
    // "L051_A0" is unlocked 2 s after the catch.
    StepSeconds(1.9);
    EXPECT_FALSE(Unlocked("L051_A0"));
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L051_A0"));

    Send(Command::ChangeCaughtHeartCommand(false));
    for (int i = 0; i < 4; ++i) Try(0.5f);
    // Letting the heart go does not reset the counter: the 1 left by the catch plus these four
    // tries makes 5.
    EXPECT_EQ(jessi->catchAttempts, 5);
    Send(Command::ChangeLostElectricCommand(true));
    // No time is stepped between the command and this check, so the reset has to happen while the
    // command is being handled.
    EXPECT_EQ(jessi->catchAttempts, 0);
    // Tries while the power is off are judged and counted like others.
    Try(0.5f);
    EXPECT_EQ(jessi->catchAttempts, 1);
    EXPECT_FALSE(Model().HasCaughtHeart.Value());
}

TEST_F(L051ScenarioTest, AFailedTryMovesTheHeartAThirdOfItsRangeAwayAndRestartsTheSwingTimer) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& heart = *jessi->heart;
    // Five tries stay below the ten needed before a catch is possible, so every one of them must
    // fail and move the heart.
    for (int i = 0; i < 5; ++i) {
        const float before = heart.localPosition().x;
        Try(0.5f);
        // Read before any time passes, so the timer still holds the value just drawn and has not
        // begun to count down.
        EXPECT_GE(jessi->heartMoveTimer, jessi->heartMoveTimerRange.Min);
        EXPECT_LE(jessi->heartMoveTimer, jessi->heartMoveTimerRange.Max);
        // Gives the heart time to finish its move; the position read next is where it came to
        // rest, not a point on the way.
        StepSeconds(1.0);
        const float after = heart.localPosition().x;
        // Only the distance matters, not the direction. A range 6 units wide would ask for a move
        // of at least 2; the small addition forgives float error when the move is exactly a third.
        EXPECT_GE(std::fabs(after - before) + 1e-3f, (jessi->heartRangeX.Max - jessi->heartRangeX.Min) / 3) << "try " << i + 1;
        EXPECT_GE(after, jessi->heartRangeX.Min - 1e-3f);
        EXPECT_LE(after, jessi->heartRangeX.Max + 1e-3f);
    }
}

// ---------------------------------------------------------------- the opening and the take

TEST_F(L051ScenarioTest, TheOpeningShowsIntroThenLeftAndMovesOnToInteractionFourSecondsIn) {
    Load();
    EXPECT_TRUE(Active(flow->introCamera.get()));
    for (auto* cam : {flow->leftCamera.get(), flow->rightCamera.get(), flow->topRightCamera.get(), flow->topLeftCamera.get(), flow->followCamera.get()})
        EXPECT_FALSE(Active(cam)) << cam->gameObject().name();
    // The checks fall at 1.9 s, 2.1 s and 4.1 s after loading, on both sides of the camera change
    // at 2 s and just past the state change at 4 s.
    StepSeconds(1.9);
    EXPECT_TRUE(Active(flow->introCamera.get()));
    StepSeconds(0.2);
    EXPECT_TRUE(Active(flow->leftCamera.get()));
    EXPECT_FALSE(Active(flow->introCamera.get()));
    // The camera change alone does not move the flow on; the left camera is shown for about two
    // seconds before "Interaction".
    EXPECT_FALSE(flow->IsInState("Interaction"));
    StepSeconds(2.0);
    EXPECT_TRUE(flow->IsInState("Interaction"));
    // A camera value outside the six is ignored.
    Send(Command::ChangeVirtualCameraCommand(static_cast<EVirtualCamera>(9)));
    EXPECT_TRUE(Active(flow->leftCamera.get()));
}

struct TextCase {
    float seconds;
    const char* text;
};

TEST(L051CountdownText, OneDecimalRoundedHalfToEven) {
    const TextCase cases[] = {{12.34f, "12.3"}, {7.0f, "7.0"}, {0.0f, "0.0"}, {0.25f, "0.2"}, {0.75f, "0.8"}, {40.0f, "40.0"}, {9.96f, "10.0"}};
    for (const auto& c : cases) EXPECT_EQ(RecordingEffectsController::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(L051ScenarioTest, TheTakePausesOffTheRecordingCamerasWithoutPowerAndWithTheHeartAndEndsOnce) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    // The value all the paused stretches are compared with. It is taken while the left camera
    // records, and the camera changes in the same instant, so no running time slips in between.
    const float running = display->recordingTimer;
    Send(Command::ChangeVirtualCameraCommand(EVirtualCamera::Right));
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(display->recordingTimer, running);
    Send(Command::ChangeVirtualCameraCommand(EVirtualCamera::Left));
    // The left camera is on again by now, so during the next second the caught heart is the only
    // thing holding the countdown.
    Send(Command::ChangeCaughtHeartCommand(true));
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(display->recordingTimer, running);
    Send(Command::ChangeCaughtHeartCommand(false));
    StepSeconds(1.0);
    // One second has run; the missing tenth is slack for frame steps. The two paused seconds
    // before it must not show up in the difference.
    EXPECT_LT(display->recordingTimer, running - 0.9f);
    // A frame longer than what is left ends the take in that frame, once.
    display->Step(1000.0f);
    EXPECT_EQ(display->recordingTimer, 0.0f);
    // A step after the end must not announce it again. The single "enter End" line counted below
    // would become two if it did.
    display->Step(1.0f);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 1));
    StepSeconds(0.5);
    EXPECT_EQ(LinesWith("[State Machine Log] - enter End").size(), 1u);
    EXPECT_EQ(display->countDownText->text(), "0.0");
}

// ---------------------------------------------------------------- the power

TEST_F(L051ScenarioTest, TwoPowerChangesWithinHalfASecondBothFlickerAndTheLastDecides) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    // The first light stands for the whole list in this test.
    auto* light = environment->lights.front().get();
    EXPECT_TRUE(light->enabled());
    EXPECT_FALSE(environment->darkness->enabled());
    Send(Command::ChangeLostElectricCommand(true));
    StepSeconds(0.2);
    Send(Command::ChangeLostElectricCommand(false));
    // The cut's flicker runs (off at 0.5 s after it), then the restore's decides.
    StepSeconds(0.35);
    // Counted from the cut, the restore came at 0.2 s and this is 0.55 s. The light is still dark
    // although the power is back, because the restore's flicker does not break off the one already
    // running.
    EXPECT_FALSE(light->enabled());
    EXPECT_TRUE(environment->darkness->enabled());
    StepSeconds(1.5);
    EXPECT_TRUE(light->enabled());
    EXPECT_FALSE(environment->darkness->enabled());
    // The cut earns "L051_A1" at the end of its flicker, 3.1 s after it; the restore earns nothing more.
    StepSeconds(1.5);
    EXPECT_TRUE(Unlocked("L051_A1"));
    // Nothing at start: the first delivery's flicker is dropped.
    EXPECT_EQ(LinesWith("L051_A0").size(), 0u);
}

TEST_F(L051ScenarioTest, ACutDropsTheHeartAndAnEarlierRestoreLeftWaitingDoesNotHangItUp) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& detector = Find<HeartDetector>();
    Send(Command::ChangeLostElectricCommand(true));
    // The heart's body is released to physics within the command itself, with no time stepped,
    // whereas hanging it up again waits a second after the power returns.
    EXPECT_FALSE(detector.rigidbody2d->isKinematic());
    Send(Command::ChangeLostElectricCommand(false));
    StepSeconds(0.5);
    // A new outage within the second the restore waits.
    Send(Command::ChangeLostElectricCommand(true));
    StepSeconds(1.0);
    // By now 1.5 s have passed since the first restore, so its one second wait has run out. The
    // body must still be free, because the power was cut again in the meantime.
    EXPECT_FALSE(detector.rigidbody2d->isKinematic());
    Send(Command::ChangeLostElectricCommand(false));
    StepSeconds(1.1);
    EXPECT_TRUE(detector.rigidbody2d->isKinematic());
}

TEST_F(L051ScenarioTest, AnIntroOrLeftCameraRestoresThePowerTwoSecondsLaterOthersDoNot) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    Send(Command::ChangeLostElectricCommand(true));
    Send(Command::ChangeVirtualCameraCommand(EVirtualCamera::Right));
    // Longer than the two second delay, so it shows that neither the outage itself nor the right
    // camera starts a restore.
    StepSeconds(2.5);
    EXPECT_TRUE(Model().HasLostElectric.Value());
    Send(Command::ChangeVirtualCameraCommand(EVirtualCamera::Left));
    // The delay counts from the camera command and not from the cut, which is already 2.5 s old
    // here.
    StepSeconds(1.9);
    EXPECT_TRUE(Model().HasLostElectric.Value());
    StepSeconds(0.2);
    EXPECT_FALSE(Model().HasLostElectric.Value());
}

// ---------------------------------------------------------------- Adam

TEST_F(L051ScenarioTest, TheGroundColliderIsOffOnlyWhileRisingAndTheCatchColliderOnlyInTheAir) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& mover = *adam->waitFilmingMoverController;
    auto& body = *mover.GetRigidBody2D();
    // The ground collider goes off only when Adam is both off the ground and moving up; at zero
    // vertical speed it is already on again, so he can land from the very top of a jump. The catch
    // collider depends on the ground flag alone.
    const struct {
        const char* name;
        bool grounded;
        float vy;
        bool groundOn, catchOn;
    } cases[] = {
        {"grounded", true, 0.0f, true, false},
        {"rising", false, 3.0f, false, true},
        {"top_of_the_arc", false, 0.0f, true, true},
        {"falling", false, -2.0f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Flag and velocity are set by hand and Update is called directly. With a stepped frame,
        // the physics could replace both before the colliders were chosen.
        mover.grounded = c.grounded;
        body.SetVelocity({0, c.vy});
        adam->Update();
        EXPECT_EQ(adam->groundCollider->enabled(), c.groundOn);
        EXPECT_EQ(adam->catchHeartCollider->enabled(), c.catchOn);
    }
}

// A rising Adam (ground box off) pushed against a set's end stays inside the set, and the edge
// box that the walls stop does not stop him under a platform: he passes up and lands on it.
TEST_F(L051ScenarioTest, TheSetsEndsHoldARisingAdamWhilePlatformsAreStillPassedFromBelow) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& mover = *adam->waitFilmingMoverController;
    auto& body = *mover.GetRigidBody2D();
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "left" : "right");
        // Adam is half of 0.9 wide, so his edge starts at 11.25, 0.75 short of the wall. At 10
        // units a second he meets it in under a tenth of a second, while he is still rising.
        body.SetPosition({side * 10.8f, 1.0f});
        body.SetVelocity({side * 10.0f, 12.0f});
        bool roseWithTheGroundBoxOff = false;
        float outmost = 0.0f;
        // The condition never returns true: StepUntil serves here to run a probe on every step for
        // the full 1.5 s, and its result is ignored on purpose.
        StepUntil(
            [&] {
                // Renews the sideways push that the wall takes away, but keeps the vertical speed
                // so that gravity still shapes the jump.
                body.SetVelocity({side * 10.0f, body.velocity().y});
                if (body.velocity().y > 0 && !adam->groundCollider->enabled()) roseWithTheGroundBoxOff = true;
                // Multiplying by the side makes both ends positive, so one maximum and one limit
                // serve left and right alike.
                outmost = std::max(outmost, side * body.position().x);
                return false;
            },
            1.5);
        EXPECT_TRUE(roseWithTheGroundBoxOff);
        // The inner face of the wall is at 12; half of Adam is 0.45 wide.
        EXPECT_LE(outmost, 11.6f);
        // With the ground box off for part of the jump, this makes sure he did not end up below
        // the floor.
        EXPECT_GT(body.position().y, -1.0f);
    }
    // Under the platform (top at 3.5, x 3 to 5): up through it, then standing on it.
    body.SetPosition({4.0f, 0.05f});
    body.SetVelocity({0, 0});
    StepSeconds(0.3);
    body.SetVelocity({0, 12.0f});
    float highest = 0.0f;
    EXPECT_TRUE(StepUntil(
        [&] {
            highest = std::max(highest, body.position().y);
            // The height condition keeps the floor he starts from from counting as the landing,
            // since he is grounded there too.
            return body.velocity().y <= 0 && mover.IsGrounded() && body.position().y > 1.0f;
        },
        4.0));
    // He has to rise clear of the top at 3.5 and come down on it; being pushed out sideways or
    // stopped underneath would not reach this height.
    EXPECT_GT(highest, 4.0f);
    StepSeconds(0.5);
    EXPECT_NEAR(body.position().y, 3.5f, 0.1f);
    EXPECT_TRUE(mover.IsGrounded());
}

TEST_F(L051ScenarioTest, AJumpAskedForInTheAirIsDroppedAndTheAirTargetIsThreeQuartersOfTheRun) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& mover = *adam->waitFilmingMoverController;
    auto& body = *mover.GetRigidBody2D();
    mover.grounded = false;
    mover.Jump();
    mover.MoveBody(0.0f, mover.jumpRequested, 0.02f);
    // The request is used up by the step even though no jump came of it. If it were kept, Adam
    // would jump by himself on his next landing.
    EXPECT_FALSE(mover.jumpRequested);
    EXPECT_FALSE(mover.grounded);
    body.SetVelocity({0, 0});
    // Clears what the smoothing remembers from the earlier step, so the run to the target speed
    // starts from rest.
    mover.smoothVelocity = {};
    // 200 steps of 0.02 s are 4 s, enough for the smoothed speed to settle at its target: 10 *
    // 0.75 = 7.5.
    for (int i = 0; i < 200; ++i) mover.MoveBody(10.0f, false, 0.02f);
    EXPECT_NEAR(body.velocity().x, 7.5f, 0.05f);
}

TEST_F(L051ScenarioTest, AMovingPlatformCarriesAdamAndGivesHimBackToHisParent) {
    Load();
    auto& holder = engine::GameObject::Create("HolderForTest");
    // Gives Adam a known parent of his own. Without it, a detector that simply cleared the parent
    // on exit could pass for one that restores it.
    adam->transform().SetParent(&holder.transform(), true);
    auto& platform = engine::GameObject::Create("LiftTopForTest");
    auto& detector = platform.AddComponent<MovingPlatformDetector>();
    auto& other = engine::GameObject::Create("PropForTest");
    auto& prop = other.AddComponent<engine::BoxCollider2D>();
    detector.OnTriggerEnter2D(prop);
    // The handlers are called directly, so no real overlap is needed. A collider that is not
    // Adam's leaves his parent alone.
    EXPECT_EQ(adam->transform().parent(), &holder.transform());
    detector.OnTriggerEnter2D(*adam->groundCollider);
    EXPECT_EQ(adam->transform().parent(), &platform.transform());
    platform.transform().SetPosition({0, 2, 0});
    const float y = adam->transform().position().y;
    platform.transform().SetPosition({0, 3, 0});
    // Being a child is what carries him: the platform goes from 2 to 3, and his world height goes
    // up by the same 1 without any movement code running.
    EXPECT_NEAR(adam->transform().position().y, y + 1, 1e-4f);
    detector.OnTriggerExit2D(*adam->groundCollider);
    EXPECT_EQ(adam->transform().parent(), &holder.transform());
}

TEST_F(L051ScenarioTest, TheBoxWithThePowerOffOnlyCarriesAdam) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& box = Find<ElectricalBoxController>();
    Send(Command::ChangeLostElectricCommand(true));
    // Counts the lines before the landing, so that any written by the command above do not matter
    // and only a second cut would change the number.
    const size_t cuts = LinesWith("the power is cut").size();
    box.OnTriggerEnter2D(*adam->groundCollider);
    EXPECT_EQ(adam->transform().parent(), &box.transform());
    EXPECT_EQ(LinesWith("the power is cut").size(), cuts);
    // Landing on the box while there is power switches his input off for the squash; with the
    // power already out no squash starts, so he keeps control.
    EXPECT_TRUE(adam->IsInputOn());
    box.OnTriggerExit2D(*adam->groundCollider);
    EXPECT_NE(adam->transform().parent(), &box.transform());
}


// ---------------------------------------------------------------- the lifts

TEST_F(L051ScenarioTest, TheLiftsAnglePingPongsPastItsBoundsByOneStepAndAlternatesOnBothSides) {
    Load();
    auto& lift = Find<ScissorLift>();
    lift.rackRotationRange = {20.0f, 60.0f};
    lift.rackRotationSpeed = 40.0f;
    lift.rackRotation = 58.0f;
    lift.isDecreasing = false;
    // At 40 degrees a second a step of 0.1 s is 4 degrees. The angle is moved first and compared
    // afterwards, so it may stand past a bound for one step: 58, 62, then 58 again, without being
    // clamped to 60.
    lift.StepLift(0.1f);  // 62: over the top by one step, turns
    EXPECT_FLOAT_EQ(lift.rackRotation, 62.0f);
    EXPECT_TRUE(lift.isDecreasing);
    lift.StepLift(0.1f);
    EXPECT_FLOAT_EQ(lift.rackRotation, 58.0f);
    EXPECT_NEAR(lift.leftRackPivots[0]->eulerAngles().z, 58.0f, 1e-3f);
    // Angles are read back between 0 and 360, so a rack turned by -58 reads 302. Neighbouring
    // levels and opposite sides lean against each other, which gives the crossed shape.
    EXPECT_NEAR(lift.leftRackPivots[1]->eulerAngles().z, 360.0f - 58.0f, 1e-3f);
    EXPECT_NEAR(lift.rightRackPivots[0]->eulerAngles().z, 360.0f - 58.0f, 1e-3f);
    EXPECT_NEAR(lift.rightRackPivots[1]->eulerAngles().z, 58.0f, 1e-3f);
    EXPECT_NEAR(lift.topPart->position().y, lift.topReference->position().y, 1e-4f);
    // A start outside the range turns back into it.
    lift.rackRotation = 10.0f;
    lift.isDecreasing = true;
    lift.UpdateRackRotation(0.1f);
    EXPECT_FALSE(lift.isDecreasing);
    // Speed 0: it never moves.
    lift.rackRotationSpeed = 0.0f;
    lift.rackRotation = 30.0f;
    lift.StepLift(1.0f);
    EXPECT_FLOAT_EQ(lift.rackRotation, 30.0f);
}

TEST_F(L051ScenarioTest, TheSwitchTakesOnlyAFallingAdamAndTheLiftFollowsThePowerOnceOn) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& liftSwitch = Find<ScissorLiftSwitchController>();
    auto& lift = Find<ScissorLift>();
    auto& body = *adam->waitFilmingMoverController->GetRigidBody2D();
    // Standing and rising contacts are refused. The wait of 0.4 s is longer than a whole press, so
    // a press wrongly begun would show.
    for (float vy : {0.0f, 2.0f}) {
        body.SetVelocity({0, vy});
        liftSwitch.OnTriggerEnter2D(*adam->groundCollider);
        StepSeconds(0.4);
        EXPECT_FALSE(liftSwitch.isSwitchedOn) << vy;
    }
    body.SetVelocity({0, -1.0f});
    liftSwitch.OnTriggerEnter2D(*adam->groundCollider);
    StepSeconds(0.2);
    EXPECT_FALSE(liftSwitch.isSwitchedOn);
    // A power change during the press is ignored by the switch.
    Send(Command::ChangeLostElectricCommand(true));
    StepSeconds(0.1);
    EXPECT_TRUE(liftSwitch.isSwitchedOn);
    // The press finishes during an outage and still activates the lift, as the change that came in
    // the middle of it was not followed.
    EXPECT_TRUE(lift.isActivated);
    // The power is already off at this point. It has to come back and go again for the switch, now
    // on, to receive a change that it passes to the lift.
    Send(Command::ChangeLostElectricCommand(false));
    Send(Command::ChangeLostElectricCommand(true));
    EXPECT_FALSE(lift.isActivated);
    const float angle = lift.rackRotation;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(lift.rackRotation, angle);
    Send(Command::ChangeLostElectricCommand(false));
    EXPECT_TRUE(lift.isActivated);
}

// ---------------------------------------------------------------- the hanger, the cable, the rope

TEST_F(L051ScenarioTest, TheHangersWheelsTurnAtAFixedRateTheWayTheHeartGoesAndStandWithoutPower) {
    Load();
    auto& hanger = Find<HeartWireHangerController>();
    auto& heart = *hanger.heart;
    const struct {
        const char* name;
        float dx;
        bool powerLost;
        float spin;
    } cases[] = {{"right", 0.3f, false, -50.0f}, {"left", -0.3f, false, 50.0f}, {"still", 0.0f, false, 0.0f}, {"no_power", 0.3f, true, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Send(Command::ChangeLostElectricCommand(c.powerLost));
        // Sets the remembered position to the present one, so the step sees a move of exactly dx
        // and nothing left over from earlier cases.
        hanger.lastHeartX = heart.position().x;
        auto p = heart.position();
        p.x += c.dx;
        heart.SetPosition(p);
        const float before = hanger.wheelLeft->eulerAngles().z;
        hanger.LateStep(0.1f);
        float turned = hanger.wheelLeft->eulerAngles().z - before;
        // The angle wraps at 360. A turn of -50 from 30 reads 340, a difference of 310, and this
        // brings it back to -50. It is unambiguous because the expected turns are far below half a
        // circle.
        if (turned > 180.0f) turned -= 360.0f;
        if (turned < -180.0f) turned += 360.0f;
        EXPECT_NEAR(turned, c.spin, 1e-2f);
        // The position is remembered even without power, so the heart's travel during an outage is
        // not taken for one sudden move when the power returns.
        EXPECT_FLOAT_EQ(hanger.lastHeartX, heart.position().x);
        // The wire is drawn to the heart wherever it is.
        EXPECT_NEAR(hanger.hangingLine->GetPosition(0).x, heart.position().x, 1e-4f);
    }
}

TEST_F(L051ScenarioTest, TheCableIsTwoHundredPointsEndingJustShortOfItsEndAndSagsBelowTheLowerEnd) {
    Load();
    auto& cable = Find<CurveLineDrawer>();
    const struct { float x, y; } p0{0, 0}, p1{5, -3}, p2{10, 0};
    // Point i lies at t = i / 200 on a quadratic curve, so the last, 199, stops at 0.995 and never
    // touches the end.
    cable.DrawCurve({p0.x, p0.y, 0}, {p1.x, p1.y, 0}, {p2.x, p2.y, 0});
    auto& line = *cable.lineRenderer;
    ASSERT_EQ(line.positionCount(), 200);
    EXPECT_NEAR(line.GetPosition(0).x, 0.0f, 1e-5f);
    // The last point at t = 0.995.
    const float t = 0.995f, u = 1 - t;
    // In numbers: 2 * 0.995 * 0.005 * 5 + 0.990025 * 10 = 9.95, and for y about -0.03.
    EXPECT_NEAR(line.GetPosition(199).x, 2 * t * u * 5 + t * t * 10, 1e-3f);
    EXPECT_NEAR(line.GetPosition(199).y, 2 * t * u * -3, 1e-3f);
    // The middle (t = 0.5) lies 1.5 below ends at one height with the mid point settled.
    EXPECT_NEAR(line.GetPosition(100).y, -1.5f, 1e-3f);
    EXPECT_NEAR(line.GetPosition(100).x, 5.0f, 1e-3f);
    // The sag follows at 10 units a second.
    cable.startPoint->SetPosition({0, 0, 0});
    cable.endPoint->SetPosition({10, 0, 0});
    cable.midPoint->SetPosition({5, 0, 0});
    cable.LateStep(0.1f);
    EXPECT_NEAR(cable.midPoint->position().y, -1.0f, 1e-4f);
    // Two of these ten steps bring the middle from -1 to -3. The other eight check that it stays
    // there and does not sink further or swing past.
    for (int i = 0; i < 10; ++i) cable.LateStep(0.1f);
    EXPECT_NEAR(cable.midPoint->position().y, -3.0f, 1e-4f);
}

TEST_F(L051ScenarioTest, ARopeLaysItsSegmentsFromTheStartAndARopeOfNoSegmentsIsRefused) {
    Load();
    auto makeRope = [&](const char* name, float endX, int n) -> PhysicalLine& {
        auto& start = engine::GameObject::Create(std::string(name) + "Start");
        start.transform().SetPosition({0, 5, 0});
        start.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
        // The start carries a hinge of its own, which takes hold of the first segment. The end
        // needs only a body, because the last segment's hinge reaches for it.
        start.AddComponent<engine::HingeJoint2D>();
        auto& end = engine::GameObject::Create(std::string(name) + "End");
        end.transform().SetPosition({endX, 3, 0});
        auto& endBody = end.AddComponent<engine::Rigidbody2D>();
        endBody.SetBodyType(engine::RigidbodyType2D::Static);
        auto& ropeObject = engine::GameObject::Create(name);
        auto& rope = ropeObject.AddComponent<PhysicalLine>();
        rope.lineJoint = std::make_shared<engine::Prefab>(std::string(name) + "Segment", [](engine::GameObject& root) {
            root.AddComponent<engine::Rigidbody2D>();
            // With automatic anchors on, the joint would work out the connected anchor itself and
            // overwrite the spacing that the rope assigns.
            root.AddComponent<engine::HingeJoint2D>().SetAutoConfigureConnectedAnchor(false);
        });
        rope.startPoint = start.GetComponent<engine::Rigidbody2D>();
        rope.endPoint = &endBody;
        rope.lineRenderer = &ropeObject.AddComponent<engine::LineRenderer>();
        rope.jointsHolder = &ropeObject.transform();
        rope.numberOfJoints = n;
        return rope;
    };
    auto& left = makeRope("RopeLeftForTest", -4.0f, 4);
    auto& one = makeRope("RopeOneForTest", 2.0f, 1);
    auto& none = makeRope("RopeNoneForTest", 2.0f, 0);
    // The ropes are built once frames run, not when the component is added, so all the fields set
    // above are in place by then.
    StepSeconds(0.05);
    ASSERT_TRUE(left.built());
    ASSERT_EQ(left.joints.size(), 4u);
    // From 0 to -4 in four segments is a spacing of -1, with the first segment on the start
    // itself, so the second hangs at -1. The wide tolerance allows for physics having already
    // moved it a little.
    EXPECT_NEAR(left.joints[1]->transform().position().x, -1.0f, 0.1f);
    // The spacing keeps its sign; a plain length would give +1 here and pull a rope that runs to
    // the left the wrong way.
    EXPECT_EQ(left.joints[0]->GetComponent<engine::HingeJoint2D>()->connectedAnchor().x, -1.0f);
    EXPECT_EQ(left.joints[3]->GetComponent<engine::HingeJoint2D>()->connectedBody(), left.endPoint.get());
    ASSERT_TRUE(one.built());
    // With one segment the first is also the last: the start's hinge holds it, and its own hinge
    // holds the end.
    EXPECT_EQ(one.startPoint->GetComponent<engine::HingeJoint2D>()->connectedBody(), one.joints[0]->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(one.joints[0]->GetComponent<engine::HingeJoint2D>()->connectedBody(), one.endPoint.get());
    EXPECT_EQ(one.lineRenderer->positionCount(), 1);
    EXPECT_FALSE(none.built());
    EXPECT_FALSE(none.enabled());
    EXPECT_TRUE(none.joints.empty());
    int refusals = 0;
    // The comparison adds 1 or 0, so this counts the matching errors. Exactly one is expected,
    // although three ropes were made and several frames ran.
    for (const auto& e : Errors()) refusals += e.find("a rope needs at least one segment") != std::string::npos;
    EXPECT_EQ(refusals, 1);
}


TEST_F(L051ScenarioTest, ARestoreDuringTheSquashLeavesThePlatformsUpAndTheStaffChangeAtOnce) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& box = Find<ElectricalBoxController>();
    auto& staff = Find<FilmStaffController>();
    const auto defaultLook = staff.staff1->sprite();
    box.OnTriggerEnter2D(*adam->groundCollider);
    // The power goes and the staff change on landing; the platforms alone wait for the squash to
    // end.
    EXPECT_TRUE(Model().HasLostElectric.Value());
    EXPECT_EQ(staff.staff1->sprite(), staff.staff1PowerOffSprite);
    EXPECT_FLOAT_EQ(staff.staff1->transform().localPosition().x, staff.staff1PowerOffPositionX);
    StepSeconds(0.2);
    // The power comes back inside the 0.75 s squash (an earlier camera's restore).
    Send(Command::ChangeLostElectricCommand(false));
    EXPECT_EQ(staff.staff1->sprite(), defaultLook);
    StepSeconds(1.0);
    // The squash ended long ago, 1.2 s after the landing, but the power was back by then, so its
    // closing step must not lower the platforms.
    EXPECT_FLOAT_EQ(box.platformGroup->localPosition().y, box.platformsPowerOnY);
    box.OnTriggerExit2D(*adam->groundCollider);
    // A cut that runs its squash to the end lowers them.
    box.OnTriggerEnter2D(*adam->groundCollider);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(box.platformGroup->localPosition().y, box.platformsPowerOffY);
}

TEST_F(L051ScenarioTest, TheClapperStopsFloatingAtIntroductionAndRisesToWhereItStartedAtEnd) {
    Load();
    auto& clapper = Find<ClapperBoardController>();
    auto& idle = *clapper.gameObject().GetComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    EXPECT_FALSE(idle.enabled());
    EXPECT_FALSE(clapper.upperPart->gameObject().activeSelf());
    EXPECT_NEAR(clapper.transform().localPosition().y, clapper.boardBodyMoveDownY, 1e-3f);
    // Uses up the whole take in one step, which brings on "End" without waiting for the countdown.
    display->Step(1000.0f);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 1));
    StepSeconds(1.1);
    EXPECT_TRUE(clapper.upperPart->gameObject().activeSelf());
    EXPECT_NEAR(clapper.transform().localPosition().y, clapper.startLocalY, 1e-3f);
    // Back at its starting height, the board still does not take up its idle floating again.
    EXPECT_FALSE(idle.enabled());
}

// ---------------------------------------------------------------- the director

TEST(L051DirectorSide, TheThresholdIsHalfTheSpanNotTheMidpoint) {
    // Kept as the set was made: with edges not symmetric about 0 the director may come from the
    // far side.
    EXPECT_FLOAT_EQ(DirectorAdamController::SideThreshold(-12.0f, 12.0f), 12.0f);
    // Half of 12 - (-4) is 8, where the midpoint would be 4. For 2 and 12 it is 5 against a
    // midpoint of 7.
    EXPECT_FLOAT_EQ(DirectorAdamController::SideThreshold(-4.0f, 12.0f), 8.0f);
    EXPECT_FLOAT_EQ(DirectorAdamController::SideThreshold(2.0f, 12.0f), 5.0f);
}

TEST_F(L051ScenarioTest, TheDirectorComesInFromTheRightStopsBesideAdamLecturesWithTwoPanelsAndGivesTheHeartBack) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& director = Find<DirectorAdamController>();
    ASSERT_NE(director.spineBaseController.get(), nullptr);
    ASSERT_NE(director.spineMesh.get(), nullptr);
    ASSERT_NE(director.talkingBubble.get(), nullptr);
    EXPECT_FALSE(director.spineMesh->enabled());
    auto& pivot = *director.talkingBubble->pivot;
    Send(Command::ChangeCaughtHeartCommand(true));
    StepSeconds(3.1);
    EXPECT_TRUE(director.spineMesh->enabled());
    EXPECT_EQ(director.spineBaseController->CurrentState().value_or(""), "Walk");
    // Taken once, as the place the director walks to; the stop is later measured from this value.
    const float adamX = adam->transform().position().x;
    EXPECT_GT(director.transform().position().x, adamX);
    ASSERT_TRUE(StepUntil([&] { return director.spineBaseController->CurrentState().value_or("") == "Idle"; }, 10));
    EXPECT_NEAR(director.transform().position().x, adamX + director.minDistanceToMainActor, 0.05f);
    // 2 s after he arrives the bubble opens on the grab-heart panel, mirrored toward Adam with its
    // content read the right way.
    StepSeconds(2.3);
    EXPECT_NEAR(pivot.localScale().x, 1.0f, 0.05f);
    EXPECT_TRUE(director.grabHeartImages->gameObject().activeSelf());
    EXPECT_FALSE(director.chaseHeartImages->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(director.talkingBubble->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(director.talkingBubbleContent->localScale().x, director.bubbleContentScaleX);
    StepSeconds(4.0);  // closed between the panels
    EXPECT_NEAR(pivot.localScale().x, 0.0f, 0.05f);
    // The second panel is seen about 6.8 s after his arrival. The pictures are swapped while the
    // bubble is closed, so the change itself is not visible.
    StepSeconds(0.5);
    EXPECT_NEAR(pivot.localScale().x, 1.0f, 0.05f);
    EXPECT_FALSE(director.grabHeartImages->gameObject().activeSelf());
    EXPECT_TRUE(director.chaseHeartImages->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !Model().HasCaughtHeart.Value(); }, 20));
    // Checked as soon as the heart is released, so the director must already be hidden at that
    // moment.
    EXPECT_FALSE(director.spineMesh->enabled());
    EXPECT_TRUE(Logged("L051: the director gives the heart back"));
}

// ---------------------------------------------------------------- Adam's skeleton

TEST_F(L051ScenarioTest, AdamsSkeletonJumpsInTheAirHoldsHisHandsUpWithTheHeartAndRunsToTheLecture) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto* spine = adam->GetComponentInChildren<AdamWaitFilmingSpineController>();
    ASSERT_NE(spine, nullptr);
    auto& mover = *adam->waitFilmingMoverController;
    ASSERT_EQ(mover.spineController.get(), spine);
    auto clip = [&] { return spine->CurrentState().value_or(""); };
    auto scale = [&] {
        auto entry = spine->skeletonAnimation->state().GetCurrent(0);
        // Without a running entry this gives -1, which cannot be mistaken for the full speed of 1
        // that is expected below.
        return entry ? entry->timeScale : -1.0f;
    };
    ASSERT_TRUE(StepUntil([&] { return mover.IsGrounded(); }, 2));
    // On the ground: walk with a sideways input, the vertical part dropped; idle without.
    mover.Move({1, 1});
    EXPECT_EQ(clip(), "Walk");
    mover.Move({0, 0});
    StepSeconds(0.1);
    EXPECT_EQ(clip(), "Idle");
    // Standing on the floor the physics step keeps him idle: the contact's trace of speed is no walk.
    StepSeconds(1.0);
    EXPECT_EQ(clip(), "Idle");
    // Speeds this small count as standing still. Without such a limit the leftovers of floor
    // contact would make him flicker between walking and resting.
    spine->OnMoveSpinePlatformUpdate({0.01f, -0.02f}, false);
    EXPECT_EQ(clip(), "Idle");
    spine->OnMoveSpinePlatformUpdate({3.0f, 0.0f}, false);
    EXPECT_EQ(clip(), "Walk");
    mover.Move({0, 0});
    spine->OnMoveSpinePlatformUpdate({0, 0}, false);
    // In the air: an upward input starts the jump clip at full speed; the physics step keeps it.
    mover.grounded = false;
    mover.Move({0, 1});
    EXPECT_EQ(clip(), "Jump");
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // A catch raises his hands, and no movement update changes that while he holds the heart.
    Send(Command::ChangeCaughtHeartCommand(true));
    EXPECT_EQ(clip(), "Handsup");
    mover.Move({1, 1});
    StepSeconds(0.2);
    EXPECT_EQ(clip(), "Handsup");
    // The lecture turns him to the director at once and runs him 1 s later.
    spine->SetFaceDirection(Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Left);
    Send(Command::DirectorBeginLectureCommand(true));
    EXPECT_EQ(spine->FacingDirection(), Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Right);
    StepSeconds(0.9);
    EXPECT_EQ(clip(), "Handsup");
    StepSeconds(0.2);
    EXPECT_EQ(clip(), "Run");
    mover.Move({0, 0});
    Send(Command::ChangeCaughtHeartCommand(false));
    // The run ends once the heart is given back and his ordinary movement updates choose the clip
    // again. Which clip that is depends on whether he is grounded, so only "Run" is ruled out.
    StepSeconds(0.2);
    EXPECT_NE(clip(), "Run");
}

// ---------------------------------------------------------------- the box's squash and Jessi's skins

TEST_F(L051ScenarioTest, TheBoxSquashesThroughItsStretchAmountsPuffsAndHidesTheIntactBox) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    auto& box = Find<ElectricalBoxController>();
    ASSERT_NE(box.goodBoxStretch.get(), nullptr);
    ASSERT_NE(box.brokenBoxStretch.get(), nullptr);
    ASSERT_NE(box.poofParticle.get(), nullptr);
    // The stretch sits on a child; its parent is the object that is shown and hidden as a whole.
    auto& intact = box.goodBoxStretch->transform().parent()->gameObject();
    box.OnTriggerEnter2D(*adam->groundCollider);
    EXPECT_FALSE(adam->IsInputOn());
    // The checks come 0.28, 0.33, 0.63 and 0.93 s after the landing: squashed flat with the intact
    // box still showing, swapped behind the puff, stretched beyond normal, and at rest with input
    // given back. Both boxes share one amount, so the swap shows no jump in shape.
    StepSeconds(0.28);
    EXPECT_LT(box.goodBoxStretch->amount(), -0.15f);
    EXPECT_FLOAT_EQ(box.goodBoxStretch->amount(), box.brokenBoxStretch->amount());
    EXPECT_TRUE(intact.activeSelf());
    StepSeconds(0.05);
    EXPECT_FALSE(intact.activeSelf());
    EXPECT_TRUE(box.poofParticle->isPlaying());
    StepSeconds(0.3);
    EXPECT_GT(box.goodBoxStretch->amount(), 0.0f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(box.goodBoxStretch->amount(), 0.0f);
    EXPECT_TRUE(adam->IsInputOn());
    Send(Command::ChangeLostElectricCommand(false));
    EXPECT_TRUE(intact.activeSelf());
}

TEST_F(L051ScenarioTest, JessiRestsAfterACatchAndACutAndActsAgainOnTheReleaseAndASecondAfterThePower) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    ASSERT_NE(jessi->spineBaseController.get(), nullptr);
    auto skin = [&] { return jessi->spineBaseController->skinBaseName; };
    EXPECT_EQ(skin(), "Action");
    Send(Command::ChangeCaughtHeartCommand(true));
    // The rest after a catch comes half a second late, checked at 0.4 s and 0.6 s. The rest after
    // a cut further down comes at once, with no time stepped.
    StepSeconds(0.4);
    EXPECT_EQ(skin(), "Action");
    StepSeconds(0.2);
    EXPECT_EQ(skin(), "Rest");
    Send(Command::ChangeCaughtHeartCommand(false));
    EXPECT_EQ(skin(), "Action");
    Send(Command::ChangeLostElectricCommand(true));
    EXPECT_EQ(skin(), "Rest");
    Send(Command::ChangeLostElectricCommand(false));
    // The waiting period after an outage is a second, unlike the release of the heart, where she
    // acts again immediately.
    StepSeconds(0.9);
    EXPECT_EQ(skin(), "Rest");
    StepSeconds(0.2);
    EXPECT_EQ(skin(), "Action");
}

// ---------------------------------------------------------------- handlers bound to their objects

TEST_F(L051ScenarioTest, ACameraEventAfterTheDisplayAndTheActorAreGoneReachesNeither) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    engine::Destroy(&display->gameObject());
    engine::Destroy(&adam->gameObject());
    // Destruction is carried out as frames run, so the objects must be given time to go before the
    // commands are sent.
    StepSeconds(0.1);
    Send(Command::ChangeLostElectricCommand(true));
    Send(Command::ChangeVirtualCameraCommand(EVirtualCamera::Left));
    Send(Command::DirectorBeginLectureCommand(true));
    // Long enough for delayed work set off by these commands to come due as well, such as the
    // restore two seconds after the left camera.
    StepSeconds(5.0);
    // The text after the check is evaluated only when it fails, and then the list has a first
    // element.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
