/*
 * Checks rotations, in degrees, and 4x4 matrices by turning known vectors and comparing the
 * outcome with values worked out by hand or by a second route. Two helpers carry the tolerances:
 * one compares components, the other compares angles that may differ by full turns. The quaternion
 * results underpin the matrix tests, where a combined matrix must agree with scaling, rotating and
 * translating a point step by step. Each test builds its own values, so no state is shared and the
 * order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Compares angles modulo 360.
void ExpectSameAngles(const Vector3& actual, const Vector3& expected, float tolerance = 2e-3f) {
    // DeltaAngle wraps the difference, so 359.999 against 0 counts as 0.001 apart instead of
    // almost a full turn.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, tolerance) << "axis " << i;
}

TEST(Quaternion, AxisRotationsFollowTheLeftHandedConventions) {
    // Rotations about z turn x towards y, about x turn y towards z, about y turn z towards x.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    // The axis has length 2 on purpose: AngleAxis has to normalise it, or the half turn would also
    // distort the vector.
    ExpectNear(Quaternion::AngleAxis(180, Vector3(0, 0, 2)) * Vector3(1, 2, 0), Vector3(-1, -2, 0));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 50, 70);
    // Products apply from right to left: 70 about z first, then 30 about x, then 50 about y.
    Quaternion composed = Quaternion::AngleAxis(50, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(70, Vector3::forward());
    EXPECT_TRUE(q == composed);
    Vector3 p(0.3f, -1.2f, 2.0f);
    ExpectNear(q * p, Quaternion::Euler(0, 50, 0) * (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 70) * p)));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},     {10, 20, 30},   {45, 0, 0},     {0, 270, 0},   {0, 0, 359},
                             {300, 40, 10}, {80, 190, 275}, {89, 10, 20},   {271, 5, 6},   {0, 0, 180},
                             {10, 180, 0},  {359.5f, 0.5f, 0.25f}};
    for (const Vector3& e : cases) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // The angles may differ as a triple but must give the same rotation.
        EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e)) << e.x << " " << e.y << " " << e.z;
        // An x between 90 and 270 has a twin triple outside that range, for example (100, 0, 0)
        // turns the same way as (80, 180, 180), so the angles could not be compared one by one.
        // The cases listed now all pass this condition; it matters when a case is added.
        if (e.x < 90 || e.x > 270) ExpectSameAngles(back, e);
    }
    // Negative input angles come back in [0, 360).
    ExpectSameAngles(Quaternion::Euler(-10, -20, -30).eulerAngles(), {350, 340, 330});
    Vector3 z = Quaternion::Euler(0, 0, -90).eulerAngles();
    EXPECT_NEAR(z.z, 270.0f, 1e-3f);
}

TEST(Quaternion, LookingStraightUpOrDownStillRoundTrips) {
    for (float x : {90.0f, -90.0f}) {
        // With x at 90 or -90 the y and z angles turn about the same line, so just their
        // combination can be recovered. The result must put it all into y and leave z at 0: x = 90
        // gives y = 30 - 40 = -10, that is 350, and x = -90 gives y = 30 + 40 = 70.
        Quaternion q = Quaternion::Euler(x, 30, 40);
        Vector3 e = q.eulerAngles();
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        Vector3 p(1, 2, 3);
        ExpectNear(Quaternion::Euler(e) * p, q * p, 2e-3f);
    }
}

TEST(Quaternion, InverseUndoes) {
    Quaternion q = Quaternion::Euler(12, 34, 56);
    Vector3 p(1, -2, 3);
    ExpectNear(Quaternion::Inverse(q) * (q * p), p);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
    ExpectNear(Quaternion::identity() * p, p);
}

TEST(Quaternion, AngleSlerpLerp) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    // Slerp clamps its factor, so 3 ends at b and -1 stays at a; the unclamped form goes on to 1.5
    // * 90 = 135 degrees.
    EXPECT_TRUE(Quaternion::Slerp(a, b, 3.0f) == b);
    EXPECT_TRUE(Quaternion::Slerp(a, b, -1.0f) == a);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-2f);
    Quaternion l = Quaternion::Lerp(a, b, 0.5f);
    // Averaging the components of two unit quaternions gives something shorter than 1 (here the
    // squared length would be about 0.85), so Lerp must normalise its result.
    EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(a, l), 45.0f, 1e-2f);
    // The shorter way round: from 10 to 350 degrees passes through 0, not 180.
    Quaternion m = Quaternion::Slerp(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 350), 0.5f);
    EXPECT_NEAR(Quaternion::Angle(m, a), 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30), a), 30.0f, 1e-2f);
}

TEST(Matrix4x4, TrsMatchesScaleRotateTranslate) {
    Vector3 t(1, 2, 3), s(2, 3, 4);
    Quaternion r = Quaternion::Euler(10, 20, 30);
    Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    Vector3 p(0.5f, -1, 2);
    // Scale comes first: p becomes (1, -3, 8), which is then rotated and moved by t. Another order
    // would give a different point because the scale is uneven.
    Vector3 expected = t + r * Vector3::Scale(s, p);
    ExpectNear(m.MultiplyPoint3x4(p), expected);
    ExpectNear(m.MultiplyPoint(p), expected);
    // A vector is a direction with a length, so the translation must not take part.
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    ExpectNear(m.GetPosition(), t);
    Matrix4x4 same = Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s);
    ExpectNear(same.MultiplyPoint3x4(p), expected);
}

TEST(Matrix4x4, InverseAndIdentity) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(40, 50, 60), {2, 0.5f, 3});
    Matrix4x4 product = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    Vector3 p(3, -4, 5);
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
    // A singular matrix has no inverse: the zero matrix comes back.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero());
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_EQ(m.transpose()(0, 3), m(3, 0));
    // The translation sits in the last column. The 8 at row 1, column 3 is therefore the y of
    // column 3 and the w of row 1.
    EXPECT_EQ(Matrix4x4::Translate({7, 8, 9}).GetColumn(3).y, 8.0f);
    EXPECT_EQ(Matrix4x4::Translate({7, 8, 9}).GetRow(1).w, 8.0f);
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
    Matrix4x4 m = Matrix4x4::identity();
    // This makes w equal 2 for each point, so MultiplyPoint halves (2, 4, 6), while
    // MultiplyPoint3x4 skips the division.
    m(3, 3) = 2.0f;
    ExpectNear(m.MultiplyPoint({2, 4, 6}), {1, 2, 3});
    ExpectNear(m.MultiplyPoint3x4({2, 4, 6}), {2, 4, 6});
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpright) {
    struct Case {
        Vector3 forward, up, expectedEuler;
    } cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
        {{0, 0, -3}, {0, 1, 0}, {0, 180, 0}},
        {{0, -1, 0}, {0, 0, 1}, {90, 0, 0}},   // looking down, top of the view towards +z
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 270}},   // rolled: the view's up along +x
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::forward(), c.forward.normalized());
        ExpectSameAngles(q.eulerAngles(), c.expectedEuler);
    }
    // Any forward, with the world up: the view's right stays level.
    Vector3 forward(3, 2, -5);
    Quaternion q = Quaternion::LookRotation(forward);
    ExpectNear(q * Vector3::forward(), forward.normalized());
    EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
    EXPECT_GT((q * Vector3::up()).y, 0.0f);
    // Degenerate input: no direction, or an up along the forward axis.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // The forward is parallel to the default up, which leaves the roll undetermined, so just the
    // forward direction is checked.
    ExpectNear(Quaternion::LookRotation({0, 2, 0}) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, FromToRotationTurnsTheShortestWay) {
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 3, 0}) * Vector3::right(), Vector3::up());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0}), Quaternion::identity()), 90.0f, 1e-3f);
    // Opposite directions have no single shortest way: any perpendicular axis does. The test pins
    // where the vector ends, not which axis was picked.
    ExpectNear(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3::forward(), Vector3::back());
    EXPECT_EQ(Quaternion::FromToRotation({1, 1, 0}, {2, 2, 0}), Quaternion::identity());
}

}  // namespace
