// Rigid bodies: gravity and landing, constraints, transform following, body types, the step.
#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/routine/Routine.h"

using namespace engine;
using namespace physics_test;

namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, FallingBodyLandsOnStaticBoxAndRests) {
    GameObject& ground = Make("Ground", {0, 0});
    Box(ground, {10, 1});  // no body: a static collider
    GameObject& ball = Make("Ball", {0, 5});
    Circle(ball, 0.5f);
    Rigidbody2D& rb = Body(ball);

    // Ten steps of 0.02 s drop the ball only about 0.2, so it is still in free fall here and its
    // speed must be downward.
    Steps(10);
    EXPECT_LT(ball.transform().position().y, 5.0f) << "gravity pulls the body down";
    EXPECT_LT(rb.velocity().y, 0.0f);

    // A fall of 4 units takes about 0.9 s; these 4 s leave the rest for settling.
    Steps(200);
    // Resting on the top face (y = 0.5) with its radius of 0.5, within Box2D's skin.
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-4f);
}

TEST_F(BodyTest, StepUsesTheFixedDeltaTimeAndDeltaTimeReadsIt) {
    struct Probe : Component {
        std::vector<float> seen;
        // Read inside the fixed step, where the frame's own 0.05 would be the wrong answer.
        void FixedUpdate() override { seen.push_back(Time::deltaTime()); }
    };
    Time::SetFixedDeltaTime(0.01f);
    GameObject& go = Make("Falling", {0, 0});
    Rigidbody2D& rb = Body(go);
    auto& probe = go.AddComponent<Probe>();
    engine.step(1, 0.05);  // five steps of 0.01 s in one frame
    // Asserted first, because the loop over an empty list would pass without checking anything.
    ASSERT_EQ(probe.seen.size(), 5u);
    for (float dt : probe.seen) EXPECT_FLOAT_EQ(dt, 0.01f);
    // Five steps of semi-implicit Euler under -9.81: v = -0.0981 * 5.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.05f, 1e-4f);
}

// The velocity is set before the freeze and the force is added after it, so both orders are
// covered. Position is compared exactly: even a small drift over the 50 steps fails. The body must
// still count as simulated, which sets a freeze apart from taking it out of the world.
TEST_F(BodyTest, FreezeAllHoldsASimulatedBodyInPlace) {
    GameObject& go = Make("Frozen", {2, 3});
    Box(go);
    Rigidbody2D& rb = Body(go);
    rb.SetVelocity({4, 4});
    rb.SetConstraints(RigidbodyConstraints2D::FreezeAll);
    rb.AddForce({100, 100});
    Steps(50);
    EXPECT_TRUE(rb.simulated());
    EXPECT_EQ(go.transform().position(), Vector3(2, 3, 0));
    EXPECT_EQ(rb.velocity(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(rb.rotation(), 0.0f);

    // Releasing everything but the rotation lets it fall again.
    rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    // Five steps fall about 0.06, enough for a strict comparison with the starting height.
    Steps(5);
    EXPECT_LT(go.transform().position().y, 3.0f);
}

TEST_F(BodyTest, FreezePositionXKeepsXButFallsInY) {
    GameObject& go = Make("Marker", {1, 0});
    Box(go);
    Rigidbody2D& rb = Body(go);
    rb.SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    // Unfrozen, this speed would carry x by 5 * 0.4 s = 2 during the 20 steps, while y falls about
    // 0.8.
    rb.SetVelocity({5, 0});
    Steps(20);
    EXPECT_FLOAT_EQ(go.transform().position().x, 1.0f);
    EXPECT_LT(go.transform().position().y, -0.1f);
}

TEST_F(BodyTest, FrozenBodyFollowsTransformWrites) {
    GameObject& go = Make("Walker", {0, 0});
    Box(go);
    Rigidbody2D& rb = Body(go);
    rb.SetConstraints(RigidbodyConstraints2D::FreezeAll);
    // The world first holds the body at the origin, so the later steps would show it if that old
    // pose were written back over the new one.
    Steps(2);
    go.transform().SetPosition(Vector3(3, 1, 0));  // a walk tween moves the frozen body
    Steps(3);
    EXPECT_EQ(go.transform().position(), Vector3(3, 1, 0));
    EXPECT_EQ(rb.position(), Vector2(3, 1));
}

TEST_F(BodyTest, DirectTransformWriteMovesDynamicBodyKeepingVelocity) {
    GameObject& go = Make("Teleported", {0, 0});
    Circle(go);
    Rigidbody2D& rb = Body(go, RigidbodyType2D::Dynamic, 0.0f);
    rb.SetVelocity({1, 0});
    Steps(1);
    go.transform().SetPosition(Vector3(10, 10, 0));
    // No step runs between the write and this read, so the body cannot be answering with the pose
    // its last step left.
    EXPECT_EQ(rb.position(), Vector2(10, 10)) << "the body reports the written pose before the next step";
    Steps(1);
    // One step at the kept velocity: 10 + 1 * 0.02. A velocity worked out from the jump itself
    // would land far away.
    EXPECT_NEAR(go.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(go.transform().position().y, 10.0f, 1e-4f);
    EXPECT_EQ(rb.velocity(), Vector2(1, 0));
}

TEST_F(BodyTest, BodyRidesAMovingParent) {
    GameObject& platform = Make("Slot", {0, 0});
    GameObject& rider = Make("Rider", {0, 1}, &platform.transform());
    Circle(rider);
    Rigidbody2D& rb = Body(rider, RigidbodyType2D::Dynamic, 0.0f);
    Steps(1);
    for (int i = 1; i <= 5; ++i) {
        // The rider has no velocity of its own, so its x can only come from the parent: five moves
        // of 0.5 end at 2.5.
        platform.transform().SetPosition(Vector3(i * 0.5f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(rider.transform().position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(rb.position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(rider.transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(BodyTest, BodyTypeSwitchKeepsVelocityExceptForStatic) {
    GameObject& go = Make("Switcher", {0, 0});
    Box(go);
    Rigidbody2D& rb = Body(go, RigidbodyType2D::Dynamic, 0.0f);
    rb.SetVelocity({2, 0});
    Steps(1);
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_EQ(rb.velocity(), Vector2(2, 0));
    // Read again because the step above already moved the body; five more steps at speed 2 add 2 *
    // 0.1 s = 0.2.
    float x = go.transform().position().x;
    Steps(5);
    EXPECT_NEAR(go.transform().position().x, x + 0.2f, 1e-4f) << "a kinematic body moves at its velocity";
    rb.SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(rb.velocity(), Vector2(2, 0));
    rb.SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(rb.velocity(), Vector2(0, 0));
    x = go.transform().position().x;
    Steps(5);
    EXPECT_FLOAT_EQ(go.transform().position().x, x);
}

TEST_F(BodyTest, UnsimulatedBodyStandsStillAndResumes) {
    GameObject& go = Make("Paused", {0, 0});
    Box(go);
    Rigidbody2D& rb = Body(go);
    rb.SetSimulated(false);
    // Were this kept for later, it would throw the body upward on resuming and the last check
    // would fail.
    rb.AddForce({0, 1000});  // ignored while out of the world
    Steps(10);
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0));
    rb.SetSimulated(true);
    Steps(10);
    EXPECT_LT(go.transform().position().y, 0.0f);
}

TEST_F(BodyTest, ForcesImpulsesAndTorque) {
    GameObject& go = Make("Pushed", {0, 0});
    Box(go);
    Rigidbody2D& rb = Body(go, RigidbodyType2D::Dynamic, 0.0f);
    rb.SetMass(2.0f);
    rb.AddForce({100, 0});  // one step: dv = F / m * dt = 1
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
    rb.AddForce({4, 0}, ForceMode2D::Impulse);  // at once: dv = 2
    // No step lies between the impulse and this check: the 1 from the force plus 4 / 2 = 2 must
    // already be there.
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rb.mass(), 2.0f);
    rb.AddTorque(1.0f, ForceMode2D::Impulse);
    EXPECT_GT(rb.angularVelocity(), 0.0f) << "positive torque turns counter-clockwise";
    float before = rb.rotation();
    Steps(1);
    EXPECT_GT(rb.rotation(), before);
    rb.SetFreezeRotation(true);
    // Freezing the rotation clears the spin at once, without waiting for a step.
    EXPECT_EQ(rb.angularVelocity(), 0.0f);
}

TEST_F(BodyTest, AngularVelocityInDegreesAndUnboundedRotation) {
    GameObject& go = Make("Spinner", {0, 0});
    Circle(go);
    Rigidbody2D& rb = Body(go, RigidbodyType2D::Dynamic, 0.0f);
    // Any damping would slow the spin and leave the total short of 450 degrees.
    rb.SetAngularDrag(0.0f);
    rb.SetAngularVelocity(90.0f);
    EXPECT_NEAR(rb.angularVelocity(), 90.0f, 1e-3f);
    Steps(250);  // 5 s at 90 degrees per second
    EXPECT_NEAR(rb.rotation(), 450.0f, 0.05f);
    // The body counts full turns, the transform's angle wraps: 450 - 360 = 90.
    EXPECT_NEAR(go.transform().eulerAngles().z, 90.0f, 0.05f);
}

TEST_F(BodyTest, KinematicMovePositionArrivesInOneStepAndPushes) {
    GameObject& go = Make("Mover", {0, 0});
    Box(go);
    Rigidbody2D& rb = Body(go, RigidbodyType2D::Kinematic);
    GameObject& crate = Make("Crate", {1.6f, 0});
    Box(crate, {0.5f, 0.5f});
    Body(crate, RigidbodyType2D::Dynamic, 0.0f);
    // At x = 1 the mover's right face is at 1.5, past the crate's left face at 1.6 - 0.25 = 1.35,
    // so the two must collide.
    rb.MovePosition({1, 0.5f});
    Steps(1);
    EXPECT_NEAR(go.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(go.transform().position().y, 0.5f, 1e-4f);
    EXPECT_EQ(rb.velocity(), Vector2(0, 0)) << "the move lasts one step";
    // A second step shows that the move is not repeated and gives the contact time to push the
    // crate.
    Steps(1);
    EXPECT_NEAR(go.transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(crate.GetComponent<Rigidbody2D>()->velocity().x, 0.1f) << "the crate in the way was pushed";
    // Farther than Box2D moves a body in one step: a teleport.
    rb.MovePosition({20, 20});
    Steps(1);
    EXPECT_EQ(go.transform().position(), Vector3(20, 20, 0));
}

// Both pointers are held across the wait, so the body and the float must outlive the routine's
// resumption.
Routine SeesTheStep(const Rigidbody2D* body, float* seenVelocityY) {
    co_await WaitForFixedUpdate{};
    *seenVelocityY = body->velocity().y;
}

Routine WaitsAFrame() { co_await NextFrame{}; }

// The routines' fixed-step hook may be added before the world is made (a routine started before
// the first body): a WaitForFixedUpdate routine still resumes after that step's physics.
TEST_F(BodyTest, WaitForFixedUpdateResumesAfterTheStepsPhysicsWhateverWasMadeFirst) {
    struct Owner : Component {};
    for (bool routinesFirst : {true, false}) {
        SCOPED_TRACE(routinesFirst ? "routines before the world" : "the world before routines");
        HeadlessEngine fresh;
        auto& owner = GameObject::Create("Owner").AddComponent<Owner>();
        if (routinesFirst) StartRoutine(owner, WaitsAFrame());
        GameObject& go = Make("Falling", {0, 5});
        Rigidbody2D& rb = Body(go);
        // Starts positive, so a routine that never resumed cannot match the falling body's
        // negative velocity.
        float seen = 1.0f;
        StartRoutine(owner, SeesTheStep(&rb, &seen));
        fresh.step(1, Time::fixedDeltaTime());
        EXPECT_LT(rb.velocity().y, 0.0f);
        // One step gives about -9.81 * 0.02 = -0.196; a routine resumed before the physics would
        // have read 0.
        EXPECT_EQ(seen, rb.velocity().y) << "the routine saw the body before the step moved it";
    }
}

TEST_F(BodyTest, SameSceneTwiceGivesTheSameResult) {
    auto run = [](std::vector<float>& out) {
        HeadlessEngine e;
        GameObject& ground = GameObject::Create("Ground");
        ground.AddComponent<BoxCollider2D>().SetSize({20, 1});
        for (int i = 0; i < 5; ++i) {
            GameObject& box = GameObject::Create("Box");
            // The boxes start 1.1 apart in height and 0.3 apart sideways, so they land off centre
            // on one another and the result depends on many contacts.
            box.transform().SetPosition(Vector3(i * 0.3f, 2.0f + i * 1.1f, 0));
            box.AddComponent<BoxCollider2D>();
            box.AddComponent<Rigidbody2D>();
        }
        e.step(120, 0.02);
        for (GameObject* go : FindObjectsOfType<Rigidbody2D>()[0]->gameObject().scene().GetRootGameObjects()) {
            out.push_back(go->transform().position().x);
            out.push_back(go->transform().position().y);
        }
    };
    std::vector<float> a, b;
    run(a);
    run(b);
    // Six root objects, the ground and five boxes, with two coordinates each; this also keeps two
    // empty lists from passing as equal.
    ASSERT_EQ(a.size(), 12u);
    // Exact float equality on purpose: a tolerance would hide a difference in the order of
    // solving.
    EXPECT_EQ(a, b);
}

TEST_F(BodyTest, EachEngineHasItsOwnWorld) {
    Physics2D::SetGravity({0, -1});
    Physics2D::IgnoreLayerCollision(3, 4);
    {
        // While this engine lives, the static Physics2D calls reach its world; the block ends it
        // so that the checks below read the fixture's engine again.
        HeadlessEngine other;
        EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    }
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -1));
    // Asked with the layers swapped, since the ignored pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
}

}  // namespace
