/*
 * Compares easing curves and their slopes with values worked out by hand or by an independent
 * formula. A curve takes a start, an end and a progress value, in that order. The tables fetch
 * their functions by kind through the lookup, so a kind paired with the wrong function shows up as
 * a wrong number. Exact equality is asked only at chosen points; elsewhere a tolerance absorbs
 * float rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MorvLib/Core/Base/Utils/EasingUtility.h"

using MorvLib::Core::Base::Utils::EasingUtility;
using Ease = EasingUtility::Ease;

TEST(EasingUtilityTest, ValuesAtTheStatedPoints) {
    struct Case {
        Ease kind;
        float s, e, v;
        float expected;
    };
    // The expected values follow from the plain formulas. EaseInQuad at 1.5 is 10 + 10 * 2.25 =
    // 32.5, and EaseInOutQuart at 0.75 is 1 - 8 * 0.25^4 = 0.96875.
    const Case cases[] = {
        {Ease::Linear, 10, 20, 1.5f, 20.0f},         // Linear clamps
        {Ease::Linear, 10, 20, -1.0f, 10.0f},
        {Ease::EaseInQuad, 10, 20, 1.5f, 32.5f},     // the others extrapolate
        {Ease::EaseOutQuad, 0, 1, 0.5f, 0.75f},
        {Ease::EaseInOutQuad, 0, 1, 0.25f, 0.125f},
        {Ease::EaseInOutQuad, 0, 1, 0.75f, 0.875f},
        {Ease::EaseInCubic, 0, 2, 0.5f, 0.25f},
        {Ease::EaseOutCubic, 0, 1, 0.5f, 0.875f},
        {Ease::EaseInOutQuart, 0, 1, 0.75f, 0.96875f},
        {Ease::EaseOutQuint, 0, 1, 0.5f, 0.96875f},
        {Ease::EaseInSine, 0, 1, 1.0f, 1.0f},
        {Ease::EaseInOutSine, 0, 1, 0.5f, 0.5f},
        {Ease::EaseInExpo, 0, 1, 0.0f, 0.0009765625f},  // 2^-10: no end-point case
        {Ease::EaseOutExpo, 0, 1, 1.0f, 0.9990234375f},
        {Ease::EaseOutCirc, 0, 1, 1.0f, 1.0f},
        {Ease::EaseOutBounce, 0, 1, 1.0f, 1.0f},        // last band: 0.015625 + 0.984375
        {Ease::EaseOutBounce, 0, 1, 0.2f, 7.5625f * 0.04f},
        {Ease::EaseInBounce, 0, 1, 0.0f, 0.0f},
        {Ease::EaseInOutBounce, 0, 1, 0.5f, 0.5f},
        {Ease::EaseInBack, 0, 1, 1.0f, 1.0f},
        {Ease::EaseOutBack, 0, 1, 0.0f, 0.0f},
        {Ease::EaseInOutBack, 0, 1, 0.5f, 0.5f},
        {Ease::EaseInElastic, 3, 7, 0.0f, 3.0f},
        {Ease::EaseInElastic, 3, 7, 1.0f, 7.0f},
        {Ease::EaseOutElastic, 3, 7, 0.0f, 3.0f},
        {Ease::EaseInOutElastic, 3, 7, 1.0f, 7.0f},
        {Ease::Spring, 0, 1, 1.0f, 1.0f},
        {Ease::Spring, 0, 1, 2.0f, 1.0f},            // Spring clamps too
    };
    for (const Case& c : cases) {
        auto f = EasingUtility::GetEasingFunction(c.kind);
        // ASSERT rather than EXPECT, because the next line calls the function and must not be
        // reached with an empty one.
        ASSERT_TRUE(f) << engine::ToText(c.kind);
        EXPECT_NEAR(f(c.s, c.e, c.v), c.expected, 1e-5f) << engine::ToText(c.kind) << " at " << c.v;
    }
    // Exact end points of the elastic kinds.
    EXPECT_EQ(EasingUtility::EaseInElastic(3, 7, 0), 3.0f);
    // The table above would accept an error of up to 1e-5; these checks demand the end value
    // itself.
    EXPECT_EQ(EasingUtility::EaseInElastic(3, 7, 1), 7.0f);
    EXPECT_EQ(EasingUtility::EaseOutBounce(0, 1, 1), 1.0f);
}

TEST(EasingUtilityTest, ParticularsOfThisSet) {
    // The elastic kinds use period 0.3 and phase 0.075; InOut included.
    const double twoPi = 2 * 3.14159265358979;
    float t = 0.3f;
    // The reference is computed in double, so the tolerance has to cover little more than the
    // float rounding of the curve.
    double out = std::pow(2.0, -10.0 * t) * std::sin((t - 0.075) * twoPi / 0.3) + 1.0;
    EXPECT_NEAR(EasingUtility::EaseOutElastic(0, 1, t), out, 1e-5);
    // Progress is doubled and the second half then runs from 0 to 1: 0.7 gives w = 1.4 and u =
    // 0.4. The swing is halved because this half covers only half the range.
    float w = 2 * 0.7f, u = w - 1;
    double inOut = std::pow(2.0, -10.0 * u) * std::sin((u - 0.075) * twoPi / 0.3) / 2 + 1;
    EXPECT_NEAR(EasingUtility::EaseInOutElastic(0, 1, 0.7f), inOut, 1e-5);

    // The band edge at 2.5/2.75 (compared in double precision): the float just below it is in the
    // third band, the nearest float (which lies above the exact bound) in the fourth.
    float justBelow = std::nextafter(static_cast<float>(2.5 / 2.75), 0.0f);
    // Both bands come to about 1 at this edge: 7.5625 * 0.0909^2 + 0.9375 here, and 7.5625 *
    // 0.04545^2 + 0.984375 in the fourth.
    float third = 7.5625f * (justBelow - 0.8181818f) * (justBelow - 0.8181818f) + 0.9375f;
    EXPECT_FLOAT_EQ(EasingUtility::EaseOutBounce(0, 1, justBelow), third);
    float atBound = static_cast<float>(2.5 / 2.75);  // 0.909090936 > 0.9090909090909091
    float fourth = 7.5625f * (atBound - 0.95454544f) * (atBound - 0.95454544f) + 0.984375f;
    EXPECT_FLOAT_EQ(EasingUtility::EaseOutBounce(0, 1, atBound), fourth);
}

TEST(EasingUtilityTest, SlopesMatchTheCurves) {
    // In and Out kinds: d/dvalue. Other InOut kinds: d/dw with w = 2 value, half of d/dvalue.
    const float h = 1e-3f;
    // Kinds are numbered 0 to 31, so one added after them is covered only if this bound is raised.
    for (int k = 0; k < 32; ++k) {
        auto kind = static_cast<Ease>(k);
        auto f = EasingUtility::GetEasingFunction(kind);
        auto d = EasingUtility::GetEasingFunctionDerivative(kind);
        ASSERT_TRUE(d) << engine::ToText(kind);
        std::string name = engine::ToText(kind);
        bool perW = name.starts_with("EaseInOut") && name != "EaseInOutSine";
        // None of these points lies within h of the middle or of a bounce band edge, where the
        // slope can jump and a central difference would mix both sides.
        for (float v : {0.2f, 0.4f, 0.6f, 0.85f}) {
            // Widening the first value makes the subtraction run in double, so the small
            // difference is not rounded to float again.
            double numeric = (static_cast<double>(f(2, 5, v + h)) - f(2, 5, v - h)) / (2.0 * h);
            if (perW) numeric *= 0.5;
            // The margin is 2 percent of the slope, but never below 0.02, so nearly flat points do
            // not demand impossible precision.
            EXPECT_NEAR(d(2, 5, v), numeric, 0.02 * std::max(1.0, std::fabs(numeric))) << name << " at " << v;
        }
    }
    EXPECT_EQ(EasingUtility::LinearD(10, 20, 5), 10.0f);  // the clamp ignored
    // The curve is 2v^2 in this half, with slope 4v = 1 per value; per w that is half, 0.5.
    EXPECT_EQ(EasingUtility::EaseInOutQuadD(0, 1, 0.25f), 0.5f);
    // In and Out mirror each other, so the slope of one at 0.3 equals that of the other at 1 -
    // 0.3.
    EXPECT_FLOAT_EQ(EasingUtility::EaseInElasticD(0, 1, 0.3f), EasingUtility::EaseOutElasticD(0, 1, 0.7f));
}

TEST(EasingUtilityTest, UnknownKindsGiveNoFunction) {
    // 32 and -1 lie just outside the valid kinds on either side. The result tests false, so
    // callers have to check it before calling.
    EXPECT_FALSE(EasingUtility::GetEasingFunction(static_cast<Ease>(32)));
    EXPECT_FALSE(EasingUtility::GetEasingFunction(static_cast<Ease>(-1)));
    EXPECT_FALSE(EasingUtility::GetEasingFunctionDerivative(static_cast<Ease>(32)));
    // A progress of 2 puts 1 - 4 = -3 under the root, which gives NaN instead of an error.
    EXPECT_TRUE(std::isnan(EasingUtility::EaseInCirc(0, 1, 2)));  // outside the square root's range
    EXPECT_EQ(static_cast<int>(Ease::EaseInOutElastic), 31);
    EXPECT_EQ(engine::ToText(Ease::Spring), "Spring");
}
