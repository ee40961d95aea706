#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

using namespace engine;

namespace {

TEST(AnimationCurve, FollowsHermiteSegmentsAndHoldsItsEnds) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    struct Case {
        float t, expected;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 1.5625f}, {1, 5}, {2, 10}, {3, 10}};
    for (const Case& c : cases) EXPECT_NEAR(ease.Evaluate(c.t), c.expected, 1e-4f) << c.t;

    AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.5f), 5.0f, 1e-5f);

    // Keys given out of order are sorted; three keys make two segments.
    AnimationCurve three{{2, 0}, {0, 0}, {1, 1}};
    EXPECT_EQ(three[1].time, 1.0f);
    EXPECT_NEAR(three.Evaluate(1), 1.0f, 1e-6f);
    EXPECT_NEAR(three.Evaluate(1.5f), 0.5f, 1e-6f);  // flat tangents: symmetric about the middle

    // An infinite tangent holds the value until the next key.
    AnimationCurve step{{0, 1, 0, Mathf::Infinity}, {1, 5, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7.0f);
}

TEST(AnimationCurve, AddingAKeyAtAnExistingTimeReplacesIt) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 1), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 4), 1);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.Evaluate(5), 4.0f);
    curve.RemoveKey(1);
    curve.RemoveKey(7);  // out of range: nothing
    EXPECT_EQ(curve.length(), 1);
    EXPECT_EQ(curve.Evaluate(5), 0.0f);
}

TEST(PerlinNoise, StaysInRangeIsSmoothAndRepeatable) {
    float lo = 1.0f, hi = 0.0f, biggestStep = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        float x = -50.0f + static_cast<float>(i) * 0.0371f;
        float y = 3.3f + static_cast<float>(i % 97) * 0.21f;
        float v = Mathf::PerlinNoise(x, y);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        biggestStep = std::max(biggestStep, std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - v));
        ASSERT_EQ(v, Mathf::PerlinNoise(x, y));
    }
    EXPECT_LT(lo, 0.25f);  // it really varies
    EXPECT_GT(hi, 0.75f);
    EXPECT_LT(biggestStep, 0.01f);  // a small step gives a small change
    // The midpoint at whole numbers; the pattern repeats every 256 units, also far out and below 0.
    EXPECT_EQ(Mathf::PerlinNoise(3, -7), 0.5f);
    EXPECT_NEAR(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(257.3f, 2.7f), 1e-4f);
    EXPECT_NEAR(Mathf::PerlinNoise(-0.4f, 0.6f), Mathf::PerlinNoise(255.6f, 256.6f), 1e-4f);
    float far = Mathf::PerlinNoise(1e9f, 0.5f);
    EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
    EXPECT_EQ(Mathf::PerlinNoise(NAN, 1), 0.5f);
}

}  // namespace
