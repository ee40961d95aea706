/*
 * Runs the small transform components in a headless engine at a fixed frame length and checks
 * where their objects end up, then checks the spherical conversion as plain arithmetic. The follow
 * tests build their pairs through one helper that keeps the follower inactive until it is set up,
 * because the offset is measured when it wakes. After that they move the target, step some frames
 * and read the follower's transform. Expected times are thus frame counts times the frame length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "Codes/Levels/Common/Followers.h"
#include "Codes/Levels/Common/SphericalCoordinates.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {

// Seconds per frame: 10 frames make half a second.
constexpr double kFrame = 0.05;

struct Follow : ::testing::Test {
    engine::HeadlessEngine e;
    void step(int n = 1) { e.step(n, kFrame); }

    struct Pair {
        engine::GameObject* target;
        engine::GameObject* follower;
        FollowTarget* follow;
    };
    // A follower at `at` behind a target at `targetAt`; `setUp` runs before the object wakes.
    Pair Make(Vector3 targetAt, Vector3 at, const std::function<void(FollowTarget&)>& setUp = {}) {
        auto& target = engine::GameObject::Create("Target");
        target.transform().SetPosition(targetAt);
        auto& follower = engine::GameObject::Create("Follower");
        follower.transform().SetPosition(at);
        // Kept inactive while the component is added, so that the target and the fields from setUp
        // are in place before it wakes and measures its offset.
        follower.SetActive(false);
        auto& follow = follower.AddComponent<FollowTarget>();
        follow.target = &target.transform();
        if (setUp) setUp(follow);
        follower.SetActive(true);  // created (awake) now
        return {&target, &follower, &follow};
    }
};

}  // namespace

TEST_F(Follow, TheAxesThatFollowKeepTheOffsetMeasuredAtCreationAndTheOthersStay) {
    struct Case {
        const char* name;
        bool x, y, z;
        Vector3 expected;
    };
    // Target at (1, 1, 1) moved to (10, 20, 30); follower created at (2, 3, 4): offset (1, 2, 3).
    const Case cases[] = {
        {"all", true, true, true, {11, 22, 33}},
        {"not y", true, false, true, {11, 3, 33}},
        {"only z", false, false, true, {2, 3, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p = Make({1, 1, 1}, {2, 3, 4}, [&](FollowTarget& f) {
            f.followX = c.x;
            f.followY = c.y;
            f.followZ = c.z;
        });
        EXPECT_EQ(p.follow->posDiff, Vector3(1, 2, 3));
        p.target->transform().SetPosition({10, 20, 30});
        step();
        EXPECT_EQ(p.follower->transform().position(), c.expected);
        // The pair is removed so that the next case starts without the old objects.
        engine::Destroy(*p.target);
        engine::Destroy(*p.follower);
        step();
    }
}

TEST_F(Follow, AManualOffsetIsTakenAsSet) {
    // The measured offset would be (0, 0, 0) - (5, 0, 0) = (-5, 0, 0) and would leave the follower
    // where it is; the manual one puts it at (5, 0, 0) + (0, 2, 0).
    Pair p = Make({5, 0, 0}, {0, 0, 0}, [](FollowTarget& f) {
        f.useManualPosDiff = true;
        f.posDiff = {0, 2, 0};
    });
    step();
    EXPECT_EQ(p.follower->transform().position(), Vector3(5, 2, 0));
}

TEST_F(Follow, ADelayedFollowLagsAndAnImmediateSnapStopsItsTweens) {
    Pair p = Make({0, 0, 0}, {0, 0, 0}, [](FollowTarget& f) { f.delay = 0.5f; });
    step();
    p.target->transform().SetPosition({10, 0, 0});
    // Two frames are 0.1 s, well short of the 0.5 s delay, so the follower must be caught on its
    // way.
    step(2);
    const float x = p.follower->transform().position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f) << "it lags behind";
    EXPECT_TRUE(engine::tween::IsTweening(p.follower->transform()));

    // With all three update paths off, no new tween can start after the snap, so any later
    // movement could only come from a tween that was not stopped.
    p.follow->followInUpdate = p.follow->followInFixedUpdate = p.follow->followInLateUpdate = false;
    p.follow->SetToTargetPosImmediately();
    EXPECT_EQ(p.follower->transform().position(), Vector3(10, 0, 0));
    EXPECT_FALSE(engine::tween::IsTweening(p.follower->transform()));
    step(3);
    EXPECT_EQ(p.follower->transform().position(), Vector3(10, 0, 0)) << "the stopped tweens stay stopped";
}

TEST_F(Follow, HardFollowLockedRotationAndFaceCamera) {
    auto& leader = engine::GameObject::Create("Leader");
    leader.transform().SetPosition({3, 4, 0});
    leader.transform().SetEulerAngles({0, 0, 45});
    auto& shadow = engine::GameObject::Create("Shadow");
    auto& hard = shadow.AddComponent<HardFollowTransform>();
    hard.followTarget = &leader.transform();
    hard.followRotation = true;

    auto& parent = engine::GameObject::Create("Arm");
    auto& hand = engine::GameObject::Create("Hand", &parent.transform());
    // Turned before the lock is added, so 10 degrees is the world rotation to hold. Without the
    // lock, the arm's turn to 90 would carry the hand to 100.
    hand.transform().SetEulerAngles({0, 0, 10});
    hand.AddComponent<LockWorldRotation>();

    auto& cam = engine::GameObject::Create("Main Camera");
    // The sign is never handed a camera; this tag marks the main one.
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    cam.transform().SetPosition({0, 10, -10});
    auto& sign = engine::GameObject::Create("Sign");
    auto& face = sign.AddComponent<FaceCamera>();
    face.onlyY = true;

    step();
    parent.transform().SetEulerAngles({0, 0, 90});
    step();
    EXPECT_EQ(shadow.transform().position(), Vector3(3, 4, 0));
    EXPECT_NEAR(shadow.transform().eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(hand.transform().eulerAngles().z, 10.0f, 1e-3f) << "whatever the parent does";
    // From the camera to the sign is (0, -10, 10). With onlyY the height is dropped, leaving (0,
    // 0, 10), so forward is +z with no tilt.
    const Vector3 e = sign.transform().eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f) << "upright although the camera is above";
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    EXPECT_NEAR(sign.transform().forward().z, 1.0f, 1e-4f) << "facing away from the camera";
}

TEST_F(Follow, SelfDestroyRemovesItsObjectAfterItsDuration) {
    auto& spark = engine::GameObject::Create("Spark");
    spark.AddComponent<SelfDestroy>();
    engine::Ref<engine::GameObject> ref(&spark);
    // The duration is left at its default, which the two checks place between 19 frames (0.95 s)
    // and 21 frames (1.05 s).
    step(19);
    EXPECT_TRUE(ref) << "0.95 s after it started";
    step(2);
    EXPECT_FALSE(ref);
}

TEST(SphericalCoordinatesTest, ConvertsBothWaysAndTheOriginHasNoElevation) {
    float r = 0, polar = 0, elevation = 0;
    // z / x is 0 here, the same as for (1, 0, 0), so the half turn can only come from the sign of
    // x.
    SphericalCoordinates::CartesianToSpherical({-1, 0, 0}, r, polar, elevation);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(polar, std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(elevation, 0.0f);

    // An elevation of a quarter turn points straight up, so the whole radius goes to y. The cosine
    // of a float near pi / 2 is not exactly 0, hence the tolerances.
    const Vector3 up = SphericalCoordinates(2.0f, 0.0f, std::numbers::pi_v<float> / 2).ToCartesian();
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 2.0f, 1e-6f);
    EXPECT_NEAR(up.z, 0.0f, 1e-6f);

    SphericalCoordinates::CartesianToSpherical({0, 0, 0}, r, polar, elevation);
    EXPECT_EQ(r, 0.0f);
    // At radius 0 the elevation is not a number, so a caller that may pass the origin has to check
    // for it.
    EXPECT_TRUE(std::isnan(elevation));
    SphericalCoordinates::CartesianToSpherical({0, 0, 3}, r, polar, elevation);
    EXPECT_NEAR(polar, std::numbers::pi_v<float> / 2, 1e-6f) << "x = 0 counts as the smallest positive float";
}
