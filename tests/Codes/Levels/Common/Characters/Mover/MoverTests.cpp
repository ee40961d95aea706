/*
 * Drives the character movers through a headless engine at a 0.02 s physics step and checks
 * velocity, position and body state after a counted number of steps. Most tests build a mover with
 * MakeMover, hand it a request through Move, let e.step run the physics and read the outcome back
 * from the body. The request stays in moveVector, so one Move call acts on the later steps too,
 * until another request or a freeze replaces it. The expected speeds rest on the default settings,
 * under which a full request means 4 units per second at this step length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/CharacterFixture.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/ForceBasedMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverWithRangeController.h"
#include "Codes/Levels/Common/Characters/Mover/TiltedSmoothMoverController.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/FiftyHertz.h"

using namespace Codes::Levels::Common::Characters::Mover;
using engine::RigidbodyConstraints2D;
using engine::Vector2;

namespace {

using testsupport::FiftyHertz;

// A mover of type M on a weightless body of its own, started.
template <class M>
M& MakeMover(engine::HeadlessEngine& e, const std::string& name = "Mover") {
    auto& go = engine::GameObject::Create(name);
    // The object stays inactive while it is put together, so rb2d is already set when the mover
    // wakes on SetActive(true).
    go.SetActive(false);
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    // With gravity on, a falling speed would mix into the y values that several tests expect to be
    // exact.
    body.SetGravityScale(0);
    auto& mover = go.AddComponent<M>();
    mover.rb2d = &body;
    go.SetActive(true);
    // Uses up the start-up step here, so that the steps a test counts begin with its own first
    // request.
    e.step(1);
    return mover;
}

// Reads the body's velocity and not the mover's smoothedVelocity; the two differ when smoothing is
// cancelled or a range holds the body.
Vector2 Velocity(AbstractMoverController& m) { return m.rb2d->velocity(); }

}  // namespace

// The factor is moveSpeed times the fixed step, held between 0 and the maximum: 200 x 0.02 = 4
// passes unchanged, 200 x 0.05 = 10 is cut to 8, and -50 x 0.02 = -1 is raised to 0.
TEST(Movers, SpeedFactorIsTheSpeedScaledByThePhysicsStepAndClamped) {
    struct Case {
        float moveSpeed, step, maxMagnitude, factor;
    };
    for (const Case& c : {Case{200, 0.02f, 8, 4}, Case{100, 0.02f, 8, 2}, Case{200, 0.04f, 8, 8},
                          Case{200, 0.05f, 8, 8}, Case{200, 0.02f, 3, 3}, Case{-50, 0.02f, 8, 0}}) {
        SCOPED_TRACE(std::to_string(c.moveSpeed) + " at " + std::to_string(c.step));
        engine::HeadlessEngine e(FiftyHertz());
        // Replaces the step the engine was built with, so the factor has to come from the current
        // fixed step and not from a constant.
        engine::Time::SetFixedDeltaTime(c.step);
        auto& mover = MakeMover<DefaultHandMoverController>(e);
        mover.SetMoveSpeed(c.moveSpeed);
        mover.SetMaxMoveSpeed(c.maxMagnitude);
        EXPECT_FLOAT_EQ(mover.SpeedFactor(), c.factor);
    }
}

// Velocities after each physics step at 0.02 s: the direct mover follows the request at once,
// the eased ones close a tenth of the gap each step.
TEST(Movers, VelocityStepByStep) {
    // One physics step: the request made just before it and the horizontal velocity expected right
    // after it.
    struct Step {
        Vector2 request;
        float vx;
    };
    struct Case {
        const char* mover;
        std::vector<Step> steps;
    };
    // The eased rows follow v + (target - v) x 0.1 with a target of 4: 0.4, then 0.4 + 0.36 =
    // 0.76, then 0.76 + 0.324 = 1.084. A zero request leaves nine tenths of the speed: 1.084 x 0.9
    // = 0.9756, and 0.76 x 0.9 = 0.684 for the tilted mover.
    const std::vector<Case> cases = {
        {"hand", {{{1, 0}, 4}, {{1, 0}, 4}, {{0.5f, 0}, 2}, {{0, 0}, 0}}},
        {"smooth", {{{1, 0}, 0.4f}, {{1, 0}, 0.76f}, {{1, 0}, 1.084f}, {{0, 0}, 0.9756f}}},
        {"tilted", {{{1, 0}, 0.4f}, {{1, 0}, 0.76f}, {{0, 0}, 0.684f}}},
        {"range", {{{1, 0}, 0.4f}, {{1, 0}, 0.76f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mover);
        engine::HeadlessEngine e(FiftyHertz());
        AbstractMoverController* mover = nullptr;
        const std::string kind = c.mover;
        if (kind == "hand") mover = &MakeMover<DefaultHandMoverController>(e);
        if (kind == "smooth") mover = &MakeMover<SmoothMoverController>(e);
        if (kind == "tilted") mover = &MakeMover<TiltedSmoothMoverController>(e);
        if (kind == "range") {
            auto& range = MakeMover<SmoothMoverWithRangeController>(e);
            // The range is wide enough that the body, which moves far less than one unit here,
            // never reaches it; the row therefore shows the plain ease without the block.
            range.screenXRange = {-10, 10};
            range.screenYRange = {-10, 10};
            mover = &range;
        }
        float x = mover->transform().position().x;
        for (const Step& s : c.steps) {
            mover->Move(s.request);
            e.step(1);
            EXPECT_NEAR(Velocity(*mover).x, s.vx, 1e-4);
            // The distance covered must match the velocity read after the same step, which holds
            // only if the mover sets the velocity before the body is moved. The first eased step
            // covers 0.4 x 0.02 = 0.008.
            EXPECT_NEAR(mover->transform().position().x - x, s.vx * 0.02f, 1e-4) << "moved one step's worth";
            x = mover->transform().position().x;
        }
    }
}

// Here the factor of 4 is a force, so speed adds up from step to step: 4 x 0.02 = 0.08 after one
// step on mass 1 and 0.16 after two. A zero request brakes nothing; the body coasts on at 0.16.
TEST(Movers, ForceMoverPushesInsteadOfSettingTheVelocity) {
    engine::HeadlessEngine e(FiftyHertz());
    auto& mover = MakeMover<ForceBasedMoverController>(e);
    mover.Move({1, 0});
    e.step(1);
    EXPECT_NEAR(Velocity(mover).x, 4 * 0.02f, 1e-4) << "force 4 on mass 1 for one step";
    e.step(1);
    EXPECT_NEAR(Velocity(mover).x, 2 * 4 * 0.02f, 1e-4);
    mover.Move({0, 0});
    e.step(3);
    EXPECT_NEAR(Velocity(mover).x, 2 * 4 * 0.02f, 1e-4) << "no force, no change";
}

// A stop clears the velocity and the eased value but keeps the request, so the ease starts over at
// 0.4. While smoothing is cancelled the full 4 goes to the body and smoothedVelocity is frozen at
// 0.76; switching smoothing on again therefore gives 0.76 + 0.324 = 1.084 and drops the body's
// speed from 4.
TEST(Movers, StopImmediatelyAndCancelledSmoothing) {
    engine::HeadlessEngine e(FiftyHertz());
    auto& mover = MakeMover<SmoothMoverController>(e);
    mover.Move({1, 0});
    e.step(3);
    mover.StopImmediately();
    EXPECT_EQ(Velocity(mover), Vector2(0, 0));
    EXPECT_EQ(mover.moveVector, Vector2(1, 0)) << "the request stays";
    e.step(1);
    EXPECT_NEAR(Velocity(mover).x, 0.4f, 1e-4) << "accelerates again from zero";
    e.step(1);  // smoothed 0.76
    mover.CancelSmooth(true);
    e.step(1);
    EXPECT_NEAR(Velocity(mover).x, 4.0f, 1e-4);
    EXPECT_NEAR(mover.smoothedVelocity.x, 0.76f, 1e-4) << "left as it was";
    mover.CancelSmooth(false);
    e.step(1);
    EXPECT_NEAR(Velocity(mover).x, 1.084f, 1e-4) << "the ease resumes from the old value";
}

// Outside the range only motion further out is stopped, on the body's velocity: a body right of
// the range asked to go right stays; asked to go left it moves once its eased velocity is negative.
TEST(Movers, RangeBlockStopsOutwardMotionOnly) {
    engine::HeadlessEngine e(FiftyHertz());
    auto& mover = MakeMover<SmoothMoverWithRangeController>(e);
    mover.screenXRange = {-1, 1};
    mover.screenYRange = {-1, 1};
    // Starts right of the x range and below the y range, so one run covers an upper and a lower
    // bound.
    mover.transform().SetLocalPosition({2, -2, 0});
    mover.Move({1, -1});
    e.step(5);
    EXPECT_NEAR(mover.transform().localPosition().x, 2, 1e-5);
    EXPECT_NEAR(mover.transform().localPosition().y, -2, 1e-5);
    // Five eased steps bring the value to 4 x (1 - 0.9^5), about 1.64, although the body has not
    // moved.
    EXPECT_GT(mover.smoothedVelocity.x, 1.5f) << "the ease itself is not blocked";

    // The reversal starts from that 1.64 and runs through about 1.07, 0.57 and 0.11 before it
    // reaches -0.30, so the body stays put for three steps and then moves. After all 20 steps it
    // is near x = 1.26, still outside the range, so the whole loop exercises the case of a body
    // outside.
    mover.Move({-1, 1});
    int blockedSteps = 0;
    for (int i = 0; i < 20; ++i) {
        const float before = mover.transform().localPosition().x;
        e.step(1);
        const float moved = mover.transform().localPosition().x - before;
        if (mover.smoothedVelocity.x >= 0) {
            EXPECT_FLOAT_EQ(moved, 0.0f);
            ++blockedSteps;
        } else {
            EXPECT_LT(moved, 0.0f);
        }
    }
    // Makes sure the loop met the blocked branch at all; otherwise its check could pass without
    // ever having run.
    EXPECT_GT(blockedSteps, 0);
    EXPECT_LT(mover.transform().localPosition().x, 2.0f);
    EXPECT_GT(mover.transform().localPosition().y, -2.0f) << "moving back in from below";
}

// With the area kept, the step that would cross an edge is shortened to end on it. At 0.08 per
// step the right edge at 1 is 12.5 steps away: twelve full steps reach 0.96 and the thirteenth may
// cover only 0.04.
TEST(Movers, FreeMoverWalkAreaStopsOnItsEdgesAndLetsABodyOutsideBackIn) {
    engine::HeadlessEngine e(FiftyHertz());
    auto& mover = MakeMover<DefaultSpineFreeMoverController>(e);
    mover.walkXRange = {-1, 1};
    mover.walkYRange = {-2, 0.5f};
    // Off: the area is not kept.
    mover.Move({1, 0});
    e.step(20);
    // 20 steps of 0.08 make 1.6, well past the range's end at 1, so the range does nothing until
    // keepInWalkArea is set.
    EXPECT_GT(mover.transform().position().x, 1.5f);
    mover.transform().SetPosition({0, 0, 0});
    mover.keepInWalkArea = true;
    const struct {
        Vector2 request;
        float x, y;  // where 50 steps (1 s, 4 units at full speed) leave the body from the origin
    } cases[] = {{{1, 0}, 1, 0}, {{-1, 0}, -1, 0}, {{0, 1}, 0, 0.5f}, {{0, -1}, 0, -2}, {{1, 1}, 1, 0.5f}, {{-1, -1}, -1, -2}};
    // Each axis stops on its own: in the diagonal case y is held at 0.5 while x still travels on
    // to 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request.x << ", " << c.request.y);
        mover.transform().SetPosition({0, 0, 0});
        mover.Move(c.request);
        e.step(50);
        EXPECT_NEAR(mover.transform().position().x, c.x, 1e-4) << "stopped on the edge, not short of it nor past it";
        EXPECT_NEAR(mover.transform().position().y, c.y, 1e-4);
        EXPECT_NEAR(Velocity(mover).magnitude(), 0, 1e-4) << "held against the edge: no motion left";
        // Brings the body to rest, so that no request or speed carries over into the next case.
        mover.Move({0, 0});
        e.step(1);
    }
    // A body outside is not pushed, and may walk back in.
    mover.transform().SetPosition({3, 0, 0});
    mover.Move({1, 0});
    e.step(5);
    EXPECT_NEAR(mover.transform().position().x, 3, 1e-4) << "no further out";
    mover.Move({-1, 0});
    e.step(5);
    // Five steps of 0.08 lead from 3 to 2.6, which is still outside: a returning body walks in and
    // is not snapped to the edge.
    EXPECT_NEAR(mover.transform().position().x, 3 - 5 * 0.08f, 1e-4) << "back in at full speed";
}

// The y input becomes motion along depthAxis, scaled to length 1 and multiplied by
// depthSpeedMultiply, and the x input is added unchanged. Axis {3, 4} has length 5, so its unit is
// {0.6, 0.8}, and doubling gives {1.2, 1.6}. A zero axis has no direction: the y input is lost and
// {1, 1} turns into {1, 0}.
TEST(Movers, TiltedRequestRunsAlongTheDepthAxis) {
    struct Case {
        Vector2 axis;
        float multiply;
        Vector2 input, moveVector;
    };
    for (const Case& c : {Case{{0, 0}, 1, {0, 1}, {0, 0}}, Case{{0, 0}, 1, {1, 1}, {1, 0}},
                          Case{{3, 4}, 2, {0, 1}, {1.2f, 1.6f}}, Case{{0, 1}, 0.5f, {1, -1}, {1, -0.5f}}}) {
        engine::HeadlessEngine e(FiftyHertz());
        auto& mover = MakeMover<TiltedSmoothMoverController>(e);
        mover.depthAxis = c.axis;
        mover.depthSpeedMultiply = c.multiply;
        mover.Move(c.input);
        // Read without a physics step in between, because the conversion is done inside Move.
        EXPECT_NEAR(mover.moveVector.x, c.moveVector.x, 1e-5);
        EXPECT_NEAR(mover.moveVector.y, c.moveVector.y, 1e-5);
    }
}

// Freezing zeroes request and velocity; unfreezing always leaves freeze-rotation alone.
TEST(Movers, FreezeAndUnfreeze) {
    // The first three fields are the arguments of the call, the last two the state the body must
    // end in.
    struct Case {
        bool isFrozen, simulateWhenFrozen;
        RigidbodyConstraints2D onFrozen;
        bool simulated;
        RigidbodyConstraints2D constraints;
    };
    // The constraints argument counts only when freezing: the last row passes FreezeAll and still
    // ends with FreezeRotation. In the same way simulateWhenFrozen = false does not switch off the
    // simulation of a body that is being unfrozen.
    for (const Case& c : {Case{true, false, RigidbodyConstraints2D::FreezeAll, false, RigidbodyConstraints2D::FreezeAll},
                          Case{true, true, RigidbodyConstraints2D::FreezePosition, true,
                               RigidbodyConstraints2D::FreezePosition},
                          Case{false, false, RigidbodyConstraints2D::FreezeAll, true,
                               RigidbodyConstraints2D::FreezeRotation}}) {
        engine::HeadlessEngine e(FiftyHertz());
        auto& mover = MakeMover<DefaultHandMoverController>(e);
        // A value that none of the rows expects, so a call that left the constraints untouched
        // would fail.
        mover.rb2d->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
        mover.Move({1, 1});
        e.step(2);
        mover.FreezeRigidbodySimulation(c.isFrozen, c.simulateWhenFrozen, c.onFrozen);
        EXPECT_EQ(mover.moveVector, Vector2(0, 0));
        EXPECT_EQ(Velocity(mover), Vector2(0, 0));
        EXPECT_EQ(mover.rb2d->simulated(), c.simulated);
        EXPECT_EQ(mover.rb2d->constraints(), c.constraints);
        if (c.isFrozen) {
            mover.FreezeRigidbodySimulation(false, false, RigidbodyConstraints2D::FreezeAll);
            EXPECT_TRUE(mover.rb2d->simulated());
            EXPECT_EQ(mover.rb2d->constraints(), RigidbodyConstraints2D::FreezeRotation);
        }
        // The body is simulated again by now, so it stays in place only because the freeze also
        // cleared the request of {1, 1}.
        const auto before = mover.transform().position();
        e.step(2);
        EXPECT_EQ(mover.transform().position(), before) << "nothing moves it after the freeze";
    }
}

// Move both stores the request and passes it to the skeleton, which picks the clip and the facing
// from it. SetMoveVector only stores it, so the figure goes on walking until Move is called with a
// zero request.
TEST(Movers, FreeMoverHandsEveryRequestToTheSkeleton) {
    using Codes::Levels::Common::Characters::Spine::TableAnimSpineController;
    engine::HeadlessEngine e(FiftyHertz());
    auto& kid = character_test::MakeCharacter<TableAnimSpineController>(
        "Kid", [](TableAnimSpineController& k) { k.spineCharacterConfigData = character_test::WalkIdle(); });
    auto& mover = MakeMover<DefaultSpineFreeMoverController>(e);
    // The controller lives on another object than the mover, so the link is made by hand.
    mover.spineController = &kid;
    mover.Move({1, 0});
    e.step(1);
    EXPECT_EQ(kid.skeletonAnimation->state().GetCurrent(0)->animationName(), "Walk");
    EXPECT_FLOAT_EQ(kid.ScaleX(), -1.0f);
    EXPECT_NEAR(mover.GetRigidBody2DVelocity().x, 4.0f, 1e-4);
    EXPECT_EQ(mover.GetSpineController<TableAnimSpineController>(), &kid);
    mover.SetMoveVector({0, 0});
    EXPECT_TRUE(kid.IsWalking()) << "SetMoveVector leaves the animation alone";
    mover.Move({0, 0});
    EXPECT_TRUE(kid.IsIdle());
}

// Five steps, a stop and a freeze all need the body that is missing, yet a single error is logged
// and no call fails. The message begins with the object's name, so the faulty object can be found
// from the log.
TEST(Movers, WithoutABodyTheMoverReportsOnce) {
    engine::HeadlessEngine e(FiftyHertz());
    // Opened before the mover exists, so that a report made while it wakes would be counted too.
    engine::LogCapture log;
    auto& mover = engine::GameObject::Create("Ghost").AddComponent<SmoothMoverController>();
    mover.Move({1, 0});
    e.step(5);
    mover.StopImmediately();
    mover.FreezeRigidbodySimulation(true, false, RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Ghost : the mover has no rigid body (rb2d)"));
}
