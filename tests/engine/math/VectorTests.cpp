/*
 * Checks the two-, three- and four-component vectors: arithmetic, lengths, angles, interpolation,
 * smoothing, conversions and indexing. Many comparisons use the vectors' own equality, which
 * accepts a tiny distance; where rounding may exceed that, a helper or an explicit tolerance is
 * used. Clamped and unclamped variants are tested side by side, and zero-length input appears
 * wherever a division by the length could go wrong. The smoothing test alone carries state from
 * step to step, through the velocity handed back into each call.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using namespace engine;

namespace {

void ExpectVector3Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector, TinyVectorsNormaliseToZero) {
    // The squared length is compared instead of the vector, because == tolerates small distances:
    // an unnormalised (1e-6, 0) would count as equal to zero and hide a failure.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3(0, 9e-6f, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector4(0, 0, 0, 5e-6f).normalized().sqrMagnitude(), 0.0f);
    Vector2 v(1e-5f, 0);  // length exactly at the threshold
    v.Normalize();
    EXPECT_EQ(v.x, 0.0f);
    // Just above the threshold normalises.
    EXPECT_NEAR(Vector2(2e-5f, 0).normalized().x, 1.0f, 1e-6f);
    EXPECT_NEAR(Vector3(3, 4, 0).normalized().magnitude(), 1.0f, 1e-6f);
}

TEST(Vector, EqualityUsesSquaredDistanceTolerance) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));   // d^2 ~ 8e-11
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.00002f));   // d^2 ~ 4e-10
    // A distance of 1e-4 squares to 1e-8, well above the limit that lies between the two cases
    // before.
    EXPECT_TRUE(Vector2(0, 0) != Vector2(0, 1e-4f));
    EXPECT_TRUE(Vector4(1, 1, 1, 1) == Vector4(1, 1, 1, 1));
}

TEST(Vector, ArithmeticDotCross) {
    Vector3 a(1, 2, 3), b(4, 5, 6);
    ExpectVector3Near(a + b, {5, 7, 9});
    ExpectVector3Near(b - a, {3, 3, 3});
    ExpectVector3Near(-a, {-1, -2, -3});
    ExpectVector3Near(a * 2.0f, {2, 4, 6});
    ExpectVector3Near(2.0f * a, {2, 4, 6});
    ExpectVector3Near(b / 2.0f, {2, 2.5f, 3});
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 32.0f);
    // Left-handed basis: right x up = forward.
    ExpectVector3Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // Worked out: x = 2*6 - 3*5 = -3, y = 3*4 - 1*6 = 6, z = 1*5 - 2*4 = -3.
    ExpectVector3Near(Vector3::Cross(a, b), {-3, 6, -3});
    // Vector2 times Vector2 multiplies component by component; it is not the dot product.
    EXPECT_EQ(Vector2(1, 2) * Vector2(3, 4), Vector2(3, 8));
    Vector2 c(1, 1);
    c += Vector2(1, 2);
    c *= 2.0f;
    EXPECT_EQ(c, Vector2(4, 6));
}

TEST(Vector, MagnitudeDistanceScaleMinMax) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).sqrMagnitude(), 9.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector2::Min({1, 5}, {3, 2}), Vector2(1, 2));
    EXPECT_EQ(Vector3::Max({1, 5, 0}, {3, 2, -1}), Vector3(3, 5, 0));
}

TEST(Vector, LerpClampsAndUnclampedDoesNot) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), Vector3(5, 10, 15));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 1.5f), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), Vector3(15, 30, 45));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, -1.0f), Vector2(0, 0));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 20}, -1.0f), Vector2(-10, -20));
}

TEST(Vector, MoveTowardsAndClampMagnitude) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
    // A step longer than the remaining 10 units ends on the target instead of passing it.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30.0f), Vector3(10, 0, 0));
    // The target is 5 away, so a step of 2.5 covers half of (3, 4).
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), Vector2(1.5f, 2.0f));
    // Start and target coincide, so there is no direction to divide out; the point must come back
    // unchanged rather than as NaN.
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 1}, 1.0f), Vector2(1, 1));
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 2.5f), Vector2(1.5f, 2.0f));
    EXPECT_EQ(Vector3::ClampMagnitude({1, 0, 0}, 2.0f), Vector3(1, 0, 0));
}

TEST(Vector, AnglesInDegrees) {
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 0}), 180.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0.
    EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    // The sign depends on the side the axis points to: the same pair of vectors gives 90 about +z
    // and -90 about -z.
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90.0f, 1e-4f);
}

TEST(Vector, ReflectPerpendicularProject) {
    EXPECT_EQ(Vector2::Reflect({1, -1}, {0, 1}), Vector2(1, 1));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
    // The vector projected on has length 2, so the projection must divide by its squared length: 6
    // / 4 * 2 = 3.
    EXPECT_EQ(Vector3::Project({2, 3, 4}, {0, 2, 0}), Vector3(0, 3, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({2, 3, 4}, {0, 1, 0}), Vector3(2, 0, 4));
    EXPECT_EQ(Vector3::Project({2, 3, 4}, {0, 0, 0}), Vector3::zero());
}

TEST(Vector, SlerpTurnsTheDirectionAndLerpsTheLength) {
    // The ends have lengths 1 and 3, so half-way the length is 2 while the direction has turned 45
    // of the 90 degrees.
    Vector3 mid = Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, {1, 0, 0}), 45.0f, 1e-3f);
    ExpectVector3Near(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 2.0f), {0, 3, 0});
    ExpectVector3Near(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.0f), {1, 0, 0});
    // Opposite directions still turn through 90 degrees at the half-way point.
    Vector3 half = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    // Opposite ends leave the plane of the turn open, so the checks cover the length and the lost
    // x, not the direction taken.
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(half.x, 0.0f, 1e-5f);
    // A zero end falls back to a straight line.
    ExpectVector3Near(Vector3::Slerp({0, 0, 0}, {2, 0, 0}, 0.25f), {0.5f, 0, 0});
}

TEST(Vector, SmoothDampVectorReachesTargetWithoutOvershoot) {
    // The velocity lives outside the loop because each step continues from the speed the previous
    // one left in it.
    Vector2 pos(0, 0), vel;
    const Vector2 target(3, -4);
    for (int i = 0; i < 600; ++i) {
        pos = Vector2::SmoothDamp(pos, target, vel, 0.2f, Mathf::Infinity, 1.0f / 60);
        // Starting from the origin, this product is -25 at first, rises to 0 at the target and
        // turns positive once the point has gone past it.
        ASSERT_LE(Vector2::Dot(pos - target, target), 1e-6f) << "passed the target at step " << i;
    }
    EXPECT_LT(Vector2::Distance(pos, target), 1e-3f);
    Vector3 p3(0, 0, 0), v3;
    for (int i = 0; i < 10; ++i) {
        Vector3 before = p3;
        p3 = Mathf::SmoothDamp(p3, Vector3(100, 0, 0), v3, 0.1f, 5.0f, 0.1f);
        // A speed limit of 5 over a step of 0.1 seconds allows at most 0.5 units, however far the
        // target is.
        EXPECT_LE(Vector3::Distance(before, p3), 0.5f + 1e-4f);
    }
}

TEST(Vector, ConversionsAndIndexing) {
    Vector3 v3(1, 2, 3);
    EXPECT_EQ(Vector2(v3), Vector2(1, 2));
    EXPECT_EQ(ToVector2(v3), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(4, 5)), Vector3(4, 5, 0));
    EXPECT_EQ(ToVector3(Vector2(4, 5), 7), Vector3(4, 5, 7));
    EXPECT_EQ(Vector4(v3, 9).xyz(), v3);
    EXPECT_EQ(v3[2], 3.0f);
    // Writing through the index must change the vector itself, not a copy.
    v3[0] = 8;
    EXPECT_EQ(v3.x, 8.0f);
    EXPECT_THROW(v3[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_EQ(Vector3::forward(), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::back(), Vector3(0, 0, -1));
    EXPECT_EQ(Vector2::left() + Vector2::right(), Vector2::zero());
    EXPECT_EQ(Vector2::up() + Vector2::down(), Vector2::zero());
}

}  // namespace
