// 3D rigid bodies: gravity, force modes, drag, frozen axes, kinematic pushes, teleports, sleep,
// resting on floors and the mass of several colliders.
#include <cmath>

#include "Physics3DTestUtil.h"
#include "engine/render/Mesh.h"

using namespace engine;
using namespace physics3d_test;

namespace {

using Body3DTest = Physics3DFixture;

TEST_F(Body3DTest, MassTwoBodyFallsWithTheExpectedVelocityAfterOneSecond) {
    GameObject& go = Make("Falling", {0, 10, 0});
    Sphere(go);
    Rigidbody& rb = Body(go, 2.0f);
    GameObject& light = Make("Light", {5, 10, 0});
    Sphere(light);
    Rigidbody& lightBody = Body(light, 0.25f);
    GameObject& floating = Make("Floating", {-5, 10, 0});
    Sphere(floating);
    Body(floating, 2.0f, false);

    Steps(50);  // 1 s of 0.02 s steps
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-6f);
    // Semi-implicit Euler: y = y0 - g dt^2 n (n + 1) / 2.
    float dt = 0.02f;
    EXPECT_NEAR(go.transform().position().y, 10.0f - 9.81f * dt * dt * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(lightBody.velocity().y, -9.81f, 1e-3f) << "the mass does not change the fall";
    EXPECT_EQ(floating.transform().position(), Vector3(-5, 10, 0)) << "gravity off";
}

// One step of 0.02 s with gravity off, on a body of mass 2.
TEST_F(Body3DTest, ForceModesChangeTheVelocityAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity x after the step
    };
    for (Case c : {Case{ForceMode::Force, 4.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 4.0f * 0.02f},
                   Case{ForceMode::Impulse, 4.0f / 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
        GameObject& go = Make("Pushed", {0, 0, 0});
        Sphere(go);
        Rigidbody& rb = Body(go, 2.0f, false);
        Steps(1);
        rb.AddForce(Vector3(4, 0, 0), c.mode);
        Steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        Steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f) << "a force lasts one step";
        Destroy(go);
        Steps(1);
    }
    // A torque about y on a sphere of radius 0.5: I = 0.4 m r^2 = 0.2.
    GameObject& ball = Make("Spun", {0, 0, 0});
    Sphere(ball);
    Rigidbody& rb = Body(ball, 2.0f, false);
    rb.SetAngularDrag(0.0f);
    Steps(1);
    rb.AddTorque(Vector3(0, 1, 0));
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().y, 1.0f / 0.2f * 0.02f, 1e-4f);
    // A scene may set the inertia itself.
    rb.SetInertiaTensor(Vector3(0.5f, 0.5f, 0.5f));
    rb.SetAngularVelocity(Vector3());
    Steps(1);
    rb.AddTorque(Vector3(0, 1, 0));
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().y, 1.0f / 0.5f * 0.02f, 1e-4f);
    EXPECT_NEAR(rb.inertiaTensor().y, 0.5f, 1e-5f);
    // Spinning is held at the maximum angular speed.
    rb.AddTorque(Vector3(0, 1000, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().magnitude(), 7.0f, 1e-4f);
}

TEST_F(Body3DTest, DragDividesTheVelocityByOnePlusDragTimesTheStep) {
    GameObject& go = Make("Slowed", {0, 0, 0});
    Sphere(go);
    Rigidbody& rb = Body(go, 1.0f, false);
    rb.SetDrag(5.0f);  // more than Bullet's own damping allows
    rb.SetVelocity(Vector3(10, 0, 0));
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-4f);
    Steps(100);
    EXPECT_GT(rb.velocity().x, 0.0f);
    EXPECT_LT(rb.velocity().x, 0.01f);
}

TEST_F(Body3DTest, FrozenAxesStayPut) {
    struct Case {
        RigidbodyConstraints constraints;
        int frozenAxis;   // position axis that must not move, or -1
        bool spinFrozen;  // the torque about z must not turn it
    };
    for (Case c : {Case{RigidbodyConstraints::FreezePositionY, 1, false},
                   Case{RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationZ, 0, true},
                   Case{RigidbodyConstraints::FreezeAll, 2, true}}) {
        GameObject& go = Make("Held", {1, 2, 3});
        Box(go);
        Rigidbody& rb = Body(go);
        rb.SetConstraints(c.constraints);
        rb.SetVelocity(Vector3(2, 0, 2));
        Steps(1);
        for (int i = 0; i < 25; ++i) {
            rb.AddForce(Vector3(5, 5, 5));
            rb.AddTorque(Vector3(0, 0, 3));
            Steps(1);
        }
        Vector3 p = go.transform().position();
        Vector3 start(1, 2, 3);
        EXPECT_EQ(p[c.frozenAxis], start[c.frozenAxis]) << static_cast<int>(c.constraints);
        EXPECT_EQ(rb.velocity()[c.frozenAxis], 0.0f);
        if (c.constraints != RigidbodyConstraints::FreezeAll) {
            int free = c.frozenAxis == 0 ? 1 : 0;
            EXPECT_NE(p[free], start[free]) << "the free axes still move";
        } else {
            EXPECT_EQ(p, start);
        }
        if (c.spinFrozen)
            EXPECT_NEAR(go.transform().eulerAngles().z, 0.0f, 1e-4f);
        else
            EXPECT_GT(std::fabs(rb.angularVelocity().z), 0.1f);
        // A transform write still moves a frozen body.
        go.transform().SetPosition(Vector3(7, 7, 7));
        Steps(1);
        EXPECT_EQ(go.transform().position()[c.frozenAxis], 7.0f);
        Destroy(go);
        Steps(1);
    }
}

TEST_F(Body3DTest, KinematicBodyPushesADynamicOne) {
    GameObject& pusher = Make("Pusher", {0, 0, 0});
    Box(pusher);
    Rigidbody& kinematic = Body(pusher, 1.0f, false, true);
    GameObject& crate = Make("Crate", {1.5f, 0, 0});
    Box(crate);
    Rigidbody& dynamic = Body(crate, 1.0f, false);
    // A kinematic body takes no velocity or force of its own.
    kinematic.SetVelocity(Vector3(0, 5, 0));
    kinematic.AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_EQ(pusher.transform().position(), Vector3(0, 0, 0));

    float x = 0.0f;
    for (int i = 0; i < 60; ++i) {
        x += 0.05f;  // 2.5 units per second
        kinematic.MovePosition(Vector3(x, 0, 0));
        Steps(1);
        EXPECT_NEAR(pusher.transform().position().x, x, 1e-5f) << "the move arrives in its step";
    }
    EXPECT_NEAR(kinematic.velocity().x, 2.5f, 1e-3f);
    float gap = crate.transform().position().x - pusher.transform().position().x;
    EXPECT_GT(crate.transform().position().x, 2.5f) << "pushed along";
    EXPECT_GT(gap, 0.9f) << "ahead of the pusher, not through it";
    EXPECT_GT(dynamic.velocity().x, 1.0f);
}

// A kinematic body moved by its transform, its own or a parent's (a fork carried by the hand), is
// a pusher too: its velocity is what it moved by in the step, and a ball in its way leaves at
// its speed, not merely shoved out of it. A pose set through the body is still a teleport.
TEST_F(Body3DTest, KinematicBodyMovedByItsTransformPushesAtItsSpeed) {
    enum class MovedBy { OwnTransform, Parent };
    for (MovedBy how : {MovedBy::OwnTransform, MovedBy::Parent}) {
        SCOPED_TRACE(how == MovedBy::OwnTransform ? "its own transform" : "its parent");
        GameObject& hand = Make("Hand", {0, 0, 0});
        GameObject& pusher = how == MovedBy::Parent ? Make("Fork", {0, 0, 0}, &hand.transform()) : hand;
        Box(pusher);
        Rigidbody& kinematic = Body(pusher, 1.0f, false, true);
        GameObject& ball = Make("Ball", {1.5f, 0, 0});
        Sphere(ball, 0.3f);
        Rigidbody& dynamic = Body(ball, 0.05f, false);
        Steps(1);
        float x = 0.0f;
        for (int i = 0; i < 20; ++i) {
            x += 0.05f;  // 2.5 units per second
            hand.transform().SetPosition(Vector3(x, 0, 0));
            Steps(1);
        }
        EXPECT_NEAR(kinematic.velocity().x, 2.5f, 1e-3f);
        EXPECT_NEAR(pusher.transform().position().x, x, 1e-5f);
        EXPECT_GT(dynamic.velocity().x, 2.0f) << "the ball leaves at the pusher's speed";
        // Held still, it has no velocity; set through the body far away, it arrives at rest.
        Steps(1);
        EXPECT_NEAR(kinematic.velocity().x, 0.0f, 1e-5f);
        kinematic.SetPosition(Vector3(-20, 0, 0));
        Steps(1);
        EXPECT_NEAR(kinematic.velocity().x, 0.0f, 1e-5f) << "a teleport, not a sweep";
        Destroy(ball);
        Destroy(hand);
        Steps(1);
    }
}

TEST_F(Body3DTest, TransformWritesTeleportBodiesKeepingTheirVelocity) {
    GameObject& go = Make("Jumper", {0, 0, 0});
    Sphere(go);
    Rigidbody& rb = Body(go, 1.0f, false);
    rb.SetVelocity(Vector3(1, 0, 0));
    Steps(5);
    go.transform().SetPosition(Vector3(20, 5, 0));
    Steps(1);
    EXPECT_NEAR(go.transform().position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(go.transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
    // Through the body: at once.
    rb.SetPosition(Vector3(-3, 0, 0));
    EXPECT_EQ(go.transform().position(), Vector3(-3, 0, 0));
    EXPECT_EQ(rb.position(), Vector3(-3, 0, 0));
    // A moving parent carries a body along.
    GameObject& parent = Make("Carrier", {0, 0, 0});
    GameObject& child = Make("Rider", {0, 3, 0}, &parent.transform());
    Sphere(child);
    Body(child, 1.0f, false);
    Steps(1);
    parent.transform().SetPosition(Vector3(10, 0, 0));
    Steps(1);
    EXPECT_NEAR(child.transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(child.transform().position().y, 3.0f, 1e-4f);
}

TEST_F(Body3DTest, BodiesComeToRestOnFloorsAndSleep) {
    Floor();
    GameObject& ball = Make("Ball", {0, 3, 0});
    Sphere(ball, 0.5f);
    Rigidbody& rb = Body(ball);
    GameObject& crate = Make("Crate", {3, 2, 0});
    Box(crate);
    Body(crate);
    // A mesh floor too: two triangles facing up.
    GameObject& ramp = Make("MeshFloor", {10, 0, 0});
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-3, 0, -3}, {3, 0, -3}, {-3, 0, 3}, {3, 0, 3}};
    mesh->triangles = {0, 2, 1, 1, 2, 3};
    ramp.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    GameObject& onMesh = Make("OnMesh", {10, 2, 0});
    Sphere(onMesh, 0.5f);
    Body(onMesh);

    Steps(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(onMesh.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb.velocity().magnitude(), 0.0f, 0.05f);
    EXPECT_TRUE(rb.IsSleeping()) << "at rest for more than the sleeping time";
    Vector3 resting = ball.transform().position();

    rb.AddForce(Vector3(0, 500, 0));
    EXPECT_FALSE(rb.IsSleeping()) << "a force wakes it";
    Steps(1);
    EXPECT_GT(ball.transform().position().y, resting.y);

    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_EQ(rb.velocity(), Vector3(0, 0, 0));
    Vector3 asleep = ball.transform().position();
    Steps(3);
    EXPECT_EQ(ball.transform().position(), asleep) << "a sleeping body stays where it is";
    rb.WakeUp();
    Steps(10);
    EXPECT_LT(ball.transform().position().y, asleep.y) << "awake, it falls back";
}

TEST_F(Body3DTest, HidingTheFloorWakesWhatSleepsOnIt) {
    GameObject& floor = Floor();
    GameObject& ball = Make("Ball", {0, 0.5f, 0});
    Sphere(ball);
    Rigidbody& rb = Body(ball);
    Steps(150);
    ASSERT_TRUE(rb.IsSleeping());
    floor.SetActive(false);
    Steps(10);
    EXPECT_LT(ball.transform().position().y, 0.3f);
}

TEST_F(Body3DTest, CollidersOfABodyShareItsMassAndItsCentre) {
    GameObject& go = Make("Dumbbell", {0, 0, 0});
    GameObject& left = Make("Left", {-1, 0, 0}, &go.transform());
    Box(left);  // volume 1
    GameObject& right = Make("Right", {2, 0, 0}, &go.transform());
    Box(right, {2, 1, 1});  // volume 2
    Rigidbody& rb = Body(go, 3.0f, false);
    Steps(1);
    // Masses 1 and 2: the centre lies at (-1 * 1 + 2 * 2) / 3 = 1.
    EXPECT_NEAR(rb.centerOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 1.0f, 1e-4f);
    // A push through the centre moves it without turning it.
    rb.AddForce(Vector3(0, 30, 0));
    Steps(1);
    EXPECT_NEAR(rb.velocity().y, 30.0f / 3.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().magnitude(), 0.0f, 1e-5f);
    // Off centre it turns as well.
    rb.AddForceAtPosition(Vector3(0, 30, 0), Vector3(3, 0, 0));
    Steps(1);
    EXPECT_GT(rb.angularVelocity().z, 0.01f);
    // A centre set by hand: a push through it no longer turns the body.
    rb.SetCenterOfMass(Vector3(0, 0, 0));
    rb.SetAngularVelocity(Vector3());
    Steps(1);
    EXPECT_NEAR(rb.worldCenterOfMass().x, go.transform().position().x, 1e-4f);
    rb.AddForceAtPosition(Vector3(0, 30, 0), rb.worldCenterOfMass());
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().magnitude(), 0.0f, 1e-4f);
    // Its colliders move with it; the children keep their places on the body.
    Steps(20);
    EXPECT_NEAR(Vector3::Distance(left.transform().position(), right.transform().position()), 3.0f, 1e-4f);
}

TEST_F(Body3DTest, SwitchingKinematicAndBack) {
    GameObject& go = Make("Lid", {0, 5, 0});
    Box(go);
    Rigidbody& rb = Body(go);
    Steps(10);
    rb.SetIsKinematic(true);
    Steps(10);
    Vector3 held = go.transform().position();
    Steps(10);
    EXPECT_EQ(go.transform().position(), held) << "kinematic: gravity no longer pulls";
    rb.SetIsKinematic(false);
    Steps(1);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 1e-4f) << "dynamic again, from rest";
}

}  // namespace
