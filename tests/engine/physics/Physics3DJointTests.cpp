// 3D joints: a hinged chain, hinge motors, limits and springs, fixed joints and how joints follow
// their bodies.
#include <cmath>

#include "Physics3DTestUtil.h"

using namespace engine;
using namespace physics3d_test;

namespace {

using Joint3DTest = Physics3DFixture;

// A link of 1 x 0.2 x 0.2 lying along x, its top end (local +y) towards -x.
GameObject& Link(Physics3DFixture& f, int i, Rigidbody* previous) {
    // Centres sit one length apart, so link i spans x from i to i + 1 at y = 10, and neighbours
    // start end to end.
    GameObject& go = f.Make("Link" + std::to_string(i), {0.5f + static_cast<float>(i), 10, 0});
    // A quarter turn about z sends local +y to -x. The anchor at (0, 0.5, 0) thus lands at x = i,
    // on the far end of the link before.
    go.transform().SetEulerAngles({0, 0, 90});
    f.Box(go, {0.2f, 1.0f, 0.2f});
    Rigidbody& rb = f.Body(go);
    // Drag takes the energy out of the swing, so the chain can come to rest within the test's
    // steps.
    rb.SetDrag(0.5f);
    rb.SetAngularDrag(0.5f);
    auto& hinge = go.AddComponent<HingeJoint>();
    hinge.SetAnchor({0, 0.5f, 0});
    hinge.SetAxis({0, 0, 1});
    // Null for the first link, which ties its hinge to the world instead of to another body.
    hinge.SetConnectedBody(previous);
    return go;
}

TEST_F(Joint3DTest, HingedChainOfFiveLinksHangsUnderItsAnchor) {
    std::vector<GameObject*> links;
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        links.push_back(&Link(*this, i, previous));
        previous = links.back()->GetComponent<Rigidbody>();
    }
    // The joints are built during a step, so the connected anchor and isBuilt are read only after
    // one. Link 0 has its centre at x = 0.5 and its anchor half a unit back, which gives (0, 10,
    // 0).
    Steps(1);
    // The first link hangs from the world at its own anchor's place.
    EXPECT_EQ(links[0]->GetComponent<HingeJoint>()->connectedAnchor(), Vector3(0, 10, 0));
    for (GameObject* l : links) EXPECT_TRUE(l->GetComponent<HingeJoint>()->isBuilt());
    Steps(10);
    EXPECT_LT(links[4]->transform().position().y, 10.0f) << "the chain swings down";

    // 800 steps of 0.02 s are 16 s, time for the swing to die out.
    Steps(800);
    for (int i = 0; i < 5; ++i) {
        Vector3 p = links[static_cast<size_t>(i)]->transform().position();
        EXPECT_NEAR(p.x, 0.0f, 0.05f) << "link " << i;
        // Half a link below the anchor, then one more length per link: link 4 ends at 10 - 0.5 - 4
        // = 5.5.
        EXPECT_NEAR(p.y, 10.0f - 0.5f - static_cast<float>(i), 0.05f) << "link " << i;
        EXPECT_NEAR(p.z, 0.0f, 1e-3f) << "link " << i;
    }
    // Each link's top end stays on the previous link's bottom end.
    for (int i = 1; i < 5; ++i) {
        Vector3 top = links[static_cast<size_t>(i)]->transform().TransformPoint({0, 0.5f, 0});
        Vector3 bottom = links[static_cast<size_t>(i - 1)]->transform().TransformPoint({0, -0.5f, 0});
        EXPECT_LT(Vector3::Distance(top, bottom), 0.01f) << "joint " << i;
    }
}

// A connected anchor set by hand (auto-configuration off) is where the anchor is pulled to.
TEST_F(Joint3DTest, ConnectedAnchorSetByHandPinsTheAnchorThere) {
    GameObject& hook = Make("Hook", {0, 5, 0});
    Rigidbody& hookBody = Body(hook, 1.0f, false, true);
    // The link's top end starts at (0.5, 4, 0), about 1.1 units from the hook, so the joint has to
    // pull it in rather than just hold it.
    GameObject& link = Make("Link", {0.5f, 3.5f, 0});
    Box(link, {0.2f, 1.0f, 0.2f});
    Body(link).SetDrag(1.0f);
    auto& hinge = link.AddComponent<HingeJoint>();
    hinge.SetAxis({0, 0, 1});
    hinge.SetAnchor({0, 0.5f, 0});
    hinge.SetConnectedBody(&hookBody);
    // In the hook's own space, so zero means world (0, 5, 0). Setting it also turns
    // auto-configuration off, as the next check shows.
    hinge.SetConnectedAnchor({0, 0, 0});
    EXPECT_FALSE(hinge.autoConfigureConnectedAnchor());
    Steps(300);
    Vector3 top = link.transform().TransformPoint({0, 0.5f, 0});
    EXPECT_LT(Vector3::Distance(top, Vector3(0, 5, 0)), 0.02f);
    EXPECT_NEAR(link.transform().position().y, 4.5f, 0.05f) << "hanging from it";
    EXPECT_EQ(hinge.connectedAnchor(), Vector3(0, 0, 0));
}

// A unit box on a vertical hinge through its centre, without gravity.
struct Wheel {
    GameObject* go;
    Rigidbody* body;
    HingeJoint* hinge;
};
Wheel MakeWheel(Physics3DFixture& f, Vector3 at) {
    GameObject& go = f.Make("Wheel", at);
    f.Box(go);
    Rigidbody& rb = f.Body(go, 1.0f, false);
    // No body is connected, so the hinge holds the box to the world.
    auto& hinge = go.AddComponent<HingeJoint>();
    hinge.SetAxis({0, 1, 0});
    return {&go, &rb, &hinge};
}

TEST_F(Joint3DTest, HingeMotorTurnsTheBodyAtItsTargetSpeed) {
    Wheel w = MakeWheel(*this, {0, 0, 0});
    w.hinge->SetUseMotor(true);
    w.hinge->SetMotor({90.0f, 100.0f, false});
    Steps(50);
    EXPECT_NEAR(w.hinge->velocity(), 90.0f, 1.0f);
    // The hinge reports degrees per second and the body radians: 90 degrees is about 1.57.
    EXPECT_NEAR(w.body->angularVelocity().y, 90.0f * Mathf::Deg2Rad, 0.02f) << "a positive turn about the axis";
    // 50 steps are one second, so a full-speed turn would reach 90 degrees; the lower bound leaves
    // room for spinning up.
    EXPECT_GT(w.hinge->angle(), 70.0f);
    EXPECT_LT(w.hinge->angle(), 91.0f);
    EXPECT_NEAR(w.go->transform().position().magnitude(), 0.0f, 1e-3f) << "it turns in place";
    // A weak motor only gets part of the way.
    Wheel weak = MakeWheel(*this, {5, 0, 0});
    weak.hinge->SetUseMotor(true);
    weak.hinge->SetMotor({90.0f, 0.01f, false});
    Steps(10);
    EXPECT_LT(weak.hinge->velocity(), 45.0f);
    EXPECT_GT(weak.hinge->velocity(), 0.0f);
}

TEST_F(Joint3DTest, HingeLimitsStopTheTurn) {
    Wheel w = MakeWheel(*this, {0, 0, 0});
    w.hinge->SetUseLimits(true);
    w.hinge->SetLimits({-20.0f, 30.0f});
    // One step builds the joint in the starting pose before the wheel is spun.
    Steps(1);
    // Spun at 172 degrees per second each way, it stops at each end.
    struct Case {
        float spin, limit;
    };
    for (Case c : {Case{3.0f, 30.0f}, Case{-3.0f, -20.0f}}) {
        // 3 radians per second is about 3.44 degrees a step, which is why the check below allows
        // 3.5. The second case starts near the upper limit and has some 50 degrees to cross, about
        // 15 of its 60 steps.
        w.body->SetAngularVelocity({0, c.spin, 0});
        float furthest = w.hinge->angle();
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            // Keeps the extreme angle, since the final one alone would hide an overshoot that was
            // pushed back.
            furthest = c.spin > 0 ? std::max(furthest, w.hinge->angle()) : std::min(furthest, w.hinge->angle());
        }
        EXPECT_NEAR(furthest, c.limit, 3.5f) << "within one step's turn";
        EXPECT_LT(std::fabs(w.body->angularVelocity().y), 0.2f) << "stopped, not bounced back";
    }
    w.hinge->SetUseLimits(false);
    w.body->SetAngularVelocity({0, -3, 0});
    // 0.6 s at this speed is about 103 degrees, enough to pass well beyond the old limit of -20.
    Steps(30);
    EXPECT_LT(w.hinge->angle(), -40.0f) << "free again";
}

TEST_F(Joint3DTest, HingeSpringPullsTowardsItsTargetAngle) {
    Wheel w = MakeWheel(*this, {0, 0, 0});
    w.hinge->SetUseSpring(true);
    w.hinge->SetSpring({50.0f, 5.0f, 45.0f});
    // Five seconds, so that the damped spring has settled before the angle is read.
    Steps(250);
    EXPECT_NEAR(w.hinge->angle(), 45.0f, 1.0f);
    EXPECT_NEAR(w.go->transform().eulerAngles().y, 45.0f, 1.0f) << "the angle is the body's turn about the axis";
    w.hinge->SetUseSpring(false);
    w.body->SetAngularVelocity({0, 1, 0});
    // 0.4 s at 1 radian per second adds about 23 degrees to the 45.
    Steps(20);
    EXPECT_GT(w.hinge->angle(), 50.0f) << "nothing pulls back once the spring is off";
}

TEST_F(Joint3DTest, FixedJointCarriesABodyAndFollowsItsConnectedBody) {
    GameObject& carrier = Make("Carrier", {0, 0, 0});
    Box(carrier);
    Rigidbody& kinematic = Body(carrier, 1.0f, false, true);
    GameObject& load = Make("Load", {0, -2, 0});
    Box(load, {0.5f, 0.5f, 0.5f});
    Rigidbody& loadBody = Body(load);
    auto& joint = load.AddComponent<FixedJoint>();
    // No anchor is given: the joint keeps the offset the two bodies have when it is built, here 2
    // units down.
    joint.SetConnectedBody(&kinematic);
    Steps(1);
    ASSERT_TRUE(joint.isBuilt());
    for (int i = 1; i <= 50; ++i) {
        // The target moves 0.04 a step, 2 units per second, and ends at x = 2.
        kinematic.MovePosition({0.04f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(load.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(load.transform().position().y, -2.0f, 0.05f) << "held up against gravity";

    // Hiding the connected body takes the joint out; showing it brings it back.
    carrier.SetActive(false);
    Steps(1);
    EXPECT_FALSE(joint.isBuilt());
    carrier.SetActive(true);
    // Free for a step, the load kept its sideways speed and began to fall; this clears both before
    // the joint is built again.
    loadBody.SetVelocity({0, 0, 0});
    Steps(1);
    EXPECT_TRUE(joint.isBuilt());

    // Once the connected body is gone the joint holds the load to the world where it is.
    Destroy(carrier);
    Steps(2);
    EXPECT_TRUE(joint.isBuilt());
    // Taken after the joint is rebuilt, so the check measures drift from the new hold and not from
    // the carrier's last place.
    Vector3 held = load.transform().position();
    Steps(30);
    EXPECT_LT(Vector3::Distance(load.transform().position(), held), 0.05f);
    joint.SetEnabled(false);
    // Free fall over 0.6 s is about 1.8 units, well past the 1 asked for.
    Steps(30);
    EXPECT_LT(load.transform().position().y, held.y - 1.0f) << "free, it falls";
}

TEST_F(Joint3DTest, JointedBodiesDoNotCollideUnlessAsked) {
    for (bool collide : {false, true}) {
        log.clear();
        GameObject& a = Make("A", {0, 0, 0});
        Box(a);
        Rigidbody& ra = Body(a, 1.0f, false);
        Listen(a, "a");
        // Unit boxes 0.8 apart overlap by 0.2, so they touch from the first step unless the joint
        // keeps the pair out.
        GameObject& b = Make("B", {0.8f, 0, 0});
        Box(b);
        Body(b, 1.0f, false);
        auto& hinge = b.AddComponent<HingeJoint>();
        hinge.SetConnectedBody(&ra);
        hinge.SetEnableCollision(collide);
        Steps(5);
        EXPECT_EQ(Count(log, "a CollisionEnter B"), collide ? 1 : 0) << collide;
        Destroy(a);
        Destroy(b);
        // Lets the destruction take effect before the next round puts new boxes with the same
        // names in the same place.
        Steps(1);
    }
}

}  // namespace
