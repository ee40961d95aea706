// Joints: hinge motor and limits, springs switched on and off, distance and fixed joints,
// rebuilds when the connected body changes.
#include <cmath>
#include <string>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

using JointTest = PhysicsTest;

// The drum is pinned at its centre, so gravity has no lever arm and only the motor turns it. At 50
// steps a second, 90 degrees a second for 50 steps gives 90 degrees. The angle gets 3 degrees of
// tolerance, against 0.5 for the speed, to leave room for the spin-up.
TEST_F(JointTest, HingeWithAMotorTurnsTheBodyWithTheDefaultTorque) {
    GameObject& drum = Make("Drum", {0, 0});
    Circle(drum, 1.0f);
    Rigidbody2D& rb = Body(drum);
    rb.SetMass(5.0f);
    auto& hinge = drum.AddComponent<HingeJoint2D>();  // pinned to the world at its centre
    EXPECT_FLOAT_EQ(hinge.motor().maxMotorTorque, 10000.0f);
    // The torque is read back from the joint and passed on unchanged, so the default asserted
    // above is what drives the drum.
    hinge.SetMotor({90.0f, hinge.motor().maxMotorTorque});
    hinge.SetUseMotor(true);
    Steps(50);  // one second
    EXPECT_TRUE(hinge.isBuilt());
    EXPECT_NEAR(rb.angularVelocity(), 90.0f, 0.5f) << "counter-clockwise for a positive speed";
    EXPECT_NEAR(hinge.jointSpeed(), 90.0f, 0.5f);
    EXPECT_NEAR(hinge.jointAngle(), 90.0f, 3.0f);
    EXPECT_NEAR(drum.transform().eulerAngles().z, hinge.jointAngle(), 0.1f);
    EXPECT_NEAR(drum.transform().position().y, 0.0f, 0.01f) << "held at the pin against gravity";

    hinge.SetUseMotor(false);
    // Switching the motor off does not take away the spin it gave, so the spin is cleared by hand.
    // A motor still at work would bring the drum back towards 90 within these steps.
    rb.SetAngularVelocity(0);
    Steps(10);
    EXPECT_NEAR(rb.angularVelocity(), 0.0f, 1.0f);
}

// Unlimited, 180 degrees a second over 100 steps (two seconds) would make a full turn of 360, so
// resting at 30 shows that the upper limit holds against a motor that is still pushing.
TEST_F(JointTest, HingeLimitsStopTheTurn) {
    GameObject& arm = Make("Arm", {0, 0});
    Box(arm, {2, 0.2f});
    Rigidbody2D& rb = Body(arm, RigidbodyType2D::Dynamic, 0.0f);
    auto& hinge = arm.AddComponent<HingeJoint2D>();
    hinge.SetUseLimits(true);
    hinge.SetLimits({-30.0f, 30.0f});
    hinge.SetMotor({180.0f, 10000.0f});
    hinge.SetUseMotor(true);
    Steps(100);
    EXPECT_NEAR(hinge.jointAngle(), 30.0f, 1.0f);
    EXPECT_NEAR(rb.rotation(), 30.0f, 1.0f);
}

TEST_F(JointTest, SpringPullsBackAndCanBeSwitchedOff) {
    GameObject& anchor = Make("Anchor", {0, 0});
    Body(anchor, RigidbodyType2D::Static);
    GameObject& weight = Make("Weight", {0, -1});
    Circle(weight, 0.2f);
    Rigidbody2D& rb = Body(weight, RigidbodyType2D::Dynamic, 0.0f);
    auto& spring = weight.AddComponent<SpringJoint2D>();
    spring.SetConnectedBody(anchor.GetComponent<Rigidbody2D>());
    // Auto-configuring is switched off before the anchor is set, so that (0, 0) in the anchor
    // body's space stays the spring's far end.
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor({0, 0});
    spring.SetFrequency(2.0f);
    spring.SetDampingRatio(1.0f);
    Steps(1);
    EXPECT_NEAR(spring.distance(), 1.0f, 1e-4f) << "measured when built";
    // Moving the body does not measure the spring again: the rest length stays 1, so the weight,
    // now 3 away, is pulled back to y = -1. With damping ratio 1 at 2 Hz, two seconds are ample to
    // settle.
    rb.SetPosition({0, -3});
    Steps(100);
    EXPECT_NEAR(weight.transform().position().y, -1.0f, 0.05f);

    spring.SetEnabled(false);
    // The joint is taken down during a step, not inside SetEnabled, so one step runs before
    // isBuilt is checked.
    Steps(1);
    EXPECT_FALSE(spring.isBuilt());
    // With nothing pulling on it, the weight goes from -1 at one unit a second for 50 steps and
    // ends at -2. A live spring would have held it near -1.
    rb.SetVelocity({0, -1});
    Steps(50);
    EXPECT_NEAR(weight.transform().position().y, -2.0f, 0.05f) << "free once the spring is off";
    spring.SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(spring.isBuilt());
}

TEST_F(JointTest, DistanceJointKeepsTheDistanceAndRopeOnlyTheMaximum) {
    GameObject& bob = Make("Bob", {2, 0});
    Circle(bob, 0.1f);
    Body(bob);
    // No length is given, so the rod takes the distance at build time: from (2, 0) to the origin,
    // 2.
    auto& rod = bob.AddComponent<DistanceJoint2D>();
    rod.SetConnectedAnchor({0, 0});  // a world point; set by hand, it is no longer computed
    EXPECT_FALSE(rod.autoConfigureConnectedAnchor());
    Steps(100);
    Vector3 p = bob.transform().position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 2.0f, 0.02f);
    EXPECT_LT(p.y, -0.5f) << "swung down";

    GameObject& loose = Make("Loose", {10, 0});
    Circle(loose, 0.1f);
    Rigidbody2D& lrb = Body(loose);
    auto& rope = loose.AddComponent<DistanceJoint2D>();
    rope.SetAutoConfigureConnectedAnchor(false);
    rope.SetConnectedAnchor({10, -0.5f});
    // The body starts 0.5 above its anchor, inside the length of 1, so the rope is slack. It drops
    // past the anchor and is caught at -0.5 - 1 = -1.5.
    rope.SetDistance(1.0f);
    rope.SetMaxDistanceOnly(true);
    Steps(100);
    EXPECT_NEAR(loose.transform().position().y, -1.5f, 0.02f);
    (void)lrb;
}

TEST_F(JointTest, FixedJointCarriesABodyAndFollowsAConnectedBodyChange) {
    GameObject& clawA = Make("ClawA", {0, 0});
    Rigidbody2D& a = Body(clawA, RigidbodyType2D::Kinematic);
    GameObject& clawB = Make("ClawB", {5, 0});
    Rigidbody2D& b = Body(clawB, RigidbodyType2D::Kinematic);
    GameObject& doll = Make("Doll", {0, -1});
    Box(doll, {0.5f, 0.5f});
    Body(doll);
    auto& fixed = doll.AddComponent<FixedJoint2D>();
    fixed.SetConnectedBody(&a);
    a.SetVelocity({1, 0});
    Steps(50);
    // The claw moved one unit in x in one second and took the doll along, while y stayed at -1
    // although gravity pulls on the doll.
    EXPECT_NEAR(doll.transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(doll.transform().position().y, -1.0f, 0.02f);

    a.SetVelocity({0, 0});
    fixed.SetConnectedBody(&b);  // rebuilt at the doll's current pose relative to B
    b.SetVelocity({0, 1});
    // The doll is not drawn over to B at x = 5: the offset is taken anew, so only B's motion from
    // now on counts, one unit up, from y = -1 to 0.
    Steps(50);
    EXPECT_NEAR(doll.transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(doll.transform().position().y, 0.0f, 0.03f);

    // The reference b belongs to the destroyed object, so nothing below may use it.
    Destroy(clawB);  // a destroyed connected body leaves the joint pinned to the world
    Steps(2);
    EXPECT_TRUE(fixed.isBuilt());
    EXPECT_EQ(fixed.connectedBody(), nullptr);
    // Sampled after the joint has been rebuilt against the world; a doll let go would fall far
    // more than 0.02 in the next 20 steps.
    float y = doll.transform().position().y;
    Steps(20);
    EXPECT_NEAR(doll.transform().position().y, y, 0.02f);
}

TEST_F(JointTest, JointsComeAndGoWithTheirBodies) {
    GameObject& pendulum = Make("Pendulum", {1, 0});
    Circle(pendulum, 0.1f);
    auto& hinge = pendulum.AddComponent<HingeJoint2D>();
    // The anchor is in the pendulum's own space: from (1, 0), an offset of (-1, 0) puts the pin at
    // the world origin, which is the connected anchor expected below.
    hinge.SetAnchor({-1, 0});
    Steps(1);
    EXPECT_FALSE(hinge.isBuilt()) << "no body yet";
    Body(pendulum);
    Steps(1);
    EXPECT_TRUE(hinge.isBuilt());
    EXPECT_EQ(hinge.connectedAnchor(), Vector2(0, 0)) << "auto-configured to the world anchor";
    Steps(60);
    Vector3 p = pendulum.transform().position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 1.0f, 0.02f);
    Destroy(pendulum.GetComponent<Rigidbody2D>());
    Steps(2);
    EXPECT_FALSE(hinge.isBuilt());
}


// A joint whose bodies are neither dynamic (kinematic or static on both ends) has nothing to
// move: each kind leaves both bodies where their own motion puts them, and a kinematic one
// still moves at its velocity.
TEST_F(JointTest, AJointBetweenTwoBodiesThatAreNotDynamicLeavesThemAsTheyAre) {
    // The joint name both selects the component added below and labels the trace; other is the
    // body type of the car at the far end.
    struct Case {
        const char* joint;
        RigidbodyType2D other;
    };
    for (const Case c : {Case{"spring", RigidbodyType2D::Kinematic}, Case{"spring", RigidbodyType2D::Static},
                         Case{"stiff spring", RigidbodyType2D::Kinematic}, Case{"distance", RigidbodyType2D::Kinematic},
                         Case{"hinge", RigidbodyType2D::Kinematic}, Case{"fixed", RigidbodyType2D::Kinematic}}) {
        SCOPED_TRACE(std::string(c.joint) + (c.other == RigidbodyType2D::Static ? " to a static body" : " to a kinematic body"));
        GameObject& car = Make("Car", {0, 0});
        Rigidbody2D& carBody = Body(car, c.other);
        GameObject& rider = Make("Rider", {2, 1});
        Box(rider, {0.5f, 0.5f}, true);
        Rigidbody2D& riderBody = Body(rider, RigidbodyType2D::Kinematic);
        Joint2D* joint = nullptr;
        const std::string kind = c.joint;
        if (kind == "spring" || kind == "stiff spring") {
            auto& spring = rider.AddComponent<SpringJoint2D>();
            // Frequency 0 is the stiff variant, run as a case of its own beside the 1 Hz spring.
            spring.SetFrequency(kind == "spring" ? 1.0f : 0.0f);
            joint = &spring;
        } else if (kind == "distance") {
            joint = &rider.AddComponent<DistanceJoint2D>();
        } else if (kind == "hinge") {
            // The final else takes every remaining name, so a new kind of joint needs its own
            // branch here to be tested at all.
            joint = &rider.AddComponent<HingeJoint2D>();
        } else {
            joint = &rider.AddComponent<FixedJoint2D>();
        }
        joint->SetConnectedBody(&carBody);
        Steps(1);
        riderBody.SetVelocity({-1, 0});
        Steps(50);  // one second
        const Vector3 r = rider.transform().position(), k = car.transform().position();
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y)) << r.x << ", " << r.y;
        // From x = 2 at -1 a second the rider reaches 1. Its distance to the car shrinks from
        // about 2.24 to 1.41, which a working distance joint would have resisted.
        EXPECT_NEAR(r.x, 1.0f, 0.02f);
        EXPECT_NEAR(r.y, 1.0f, 1e-4f);
        EXPECT_NEAR(k.x, 0.0f, 1e-4f);
        EXPECT_NEAR(k.y, 0.0f, 1e-4f);
        // The reaction force is read while the joint is not built, and must still be a finite
        // number.
        EXPECT_TRUE(std::isfinite(joint->reactionForce().x) && std::isfinite(joint->reactionForce().y));
        EXPECT_FALSE(joint->isBuilt());
        // Made dynamic, the rider is tied again.
        riderBody.SetBodyType(RigidbodyType2D::Dynamic);
        Steps(1);
        EXPECT_TRUE(joint->isBuilt());
        // Both objects go, and a step runs, before the next case makes its own pair at the same
        // places.
        Destroy(&rider);
        Destroy(&car);
        Steps(1);
    }
}

// A finger on a motor hinge under a kinematic head that its transform moves: the motor opens it to
// one limit while the head goes down and, changed once the head stands, closes it to the other.
TEST_F(JointTest, AChangedHingeMotorTurnsAFingerBackUnderAMovingKinematicHead) {
    for (const bool hiddenFirst : {false, true}) {
        SCOPED_TRACE(hiddenFirst ? "built under a hidden part, shown later" : "built shown");
        GameObject& part = Make("Part", {0, 0});
        GameObject& head = Make("Head", {0, 5}, &part.transform());
        Body(head, RigidbodyType2D::Kinematic);
        GameObject& finger = Make("Finger", {0.6f, 4.7f}, &head.transform());
        // Half the height of 1.3 as a downward offset puts the top edge of the box at the finger's
        // origin, so it hangs from there.
        Box(finger, {0.18f, 1.3f}).SetOffset({0, -0.65f});
        Rigidbody2D& fb = Body(finger, RigidbodyType2D::Dynamic, 0.0f);
        fb.SetMass(0.5f);
        auto& hinge = finger.AddComponent<HingeJoint2D>();
        hinge.SetConnectedBody(head.GetComponent<Rigidbody2D>());
        hinge.SetUseMotor(true);
        hinge.SetUseLimits(true);
        hinge.SetLimits({-20.0f, 60.0f});
        if (hiddenFirst) {
            // Hidden before any step has run, so the joint's first build has to wait until the
            // part is shown again.
            part.SetActive(false);
            Steps(5);
            part.SetActive(true);
        }
        Steps(2);
        hinge.SetMotor({300.0f, 10000.0f});
        // Open, the head goes down 4.5 units a second for two seconds, moved by its transform,
        // then stands.
        for (int i = 0; i < 100; ++i) {
            head.transform().SetLocalPosition(head.transform().localPosition() + Vector3(0, -0.09f, 0));
            Steps(1);
        }
        Steps(10);
        EXPECT_NEAR(hinge.jointAngle(), 60.0f, 1.5f);
        // Only the motor's speed changes sign on a joint already built and resting at its limit.
        // The way back is 80 degrees, about 0.27 seconds at 300 a second, well inside the 50
        // steps.
        hinge.SetMotor({-300.0f, 10000.0f});
        Steps(50);
        EXPECT_NEAR(hinge.jointAngle(), -20.0f, 1.5f);
        // Euler angles may come back as 0 to 360, so -20 can read as 340; taking off 360 makes it
        // comparable. The head never turns, so the finger's world angle equals the joint angle.
        EXPECT_NEAR(finger.transform().eulerAngles().z > 180 ? finger.transform().eulerAngles().z - 360 : finger.transform().eulerAngles().z,
                    -20.0f, 1.5f);
        Destroy(&part);
        Steps(1);
    }
}

}  // namespace
