/*
 * Checks range, optional and triangle helpers, largely at their edges: equal, extreme and reversed
 * bounds, a NaN, and a point outside the triangle. The random draws start from a fixed seed, and
 * the other expectations are small values that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "MorvLib/Types/MinMaxExtensions.h"
#include "MorvLib/Types/Optional.h"
#include "MorvLib/Types/Triangle.h"
#include "engine/core/Random.h"

using namespace MorvLib::Types;
using M = MinMaxExtensions;

TEST(MinMaxTest, IntDrawsExcludeMaxUnlessInclusive) {
    engine::Random::InitState(21);
    MinMaxInt r(2, 5);
    std::set<int> drawn, inclusive;
    // With at most four possible values, 400 draws make missing one all but impossible, so the
    // sets can be compared exactly.
    for (int i = 0; i < 400; ++i) {
        drawn.insert(M::RandomInRange(r));
        inclusive.insert(M::RandomInRangeInclusive(r));
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(inclusive, (std::set<int>{2, 3, 4, 5}));
    // Equal bounds leave a range without its Max empty, yet the draw still returns the bound.
    EXPECT_EQ(M::RandomInRange(MinMaxInt(3, 3)), 3);
    EXPECT_EQ(M::RandomInRangeInclusive(MinMaxInt(3, 3)), 3);
    int top = M::RandomInRangeInclusive(MinMaxInt(INT_MAX - 1, INT_MAX));  // Max + 1 would overflow
    EXPECT_GE(top, INT_MAX - 1);
}

TEST(MinMaxTest, FloatDrawsIncludeBothEnds) {
    engine::Random::InitState(4);
    MinMaxFloat r(1.5f, 2.5f);
    for (int i = 0; i < 200; ++i) {
        float v = M::RandomInRange(r);
        EXPECT_GE(v, 1.5f);
        EXPECT_LE(v, 2.5f);
    }
    EXPECT_EQ(M::RandomInRange(MinMaxFloat(4, 4)), 4.0f);
}

TEST(MinMaxTest, ClampMembershipAndInterpolation) {
    MinMaxInt i(2, 5);
    EXPECT_EQ(M::Clamp(i, 7), 5);
    EXPECT_EQ(M::Clamp(i, 1), 2);
    EXPECT_TRUE(M::IsInRange(i, 5));
    EXPECT_TRUE(M::IsInRange(i, 2));
    EXPECT_FALSE(M::IsInRange(i, 6));

    MinMaxFloat f(0, 10);
    // The weight is held to 0..1: 1.5 gives 10, not 15, and -1 gives 0, not -10.
    EXPECT_EQ(M::Lerp(f, 1.5f), 10.0f);
    EXPECT_EQ(M::Lerp(f, -1.0f), 0.0f);
    EXPECT_EQ(M::Lerp(f, 0.25f), 2.5f);
    EXPECT_EQ(M::MidPoint(f), 5.0f);
    EXPECT_EQ(M::Length(f), 10.0f);
    // NaN fails both bound comparisons, so membership has to be tested as inside both bounds; a
    // negated outside test would accept it.
    EXPECT_FALSE(M::IsInRange(f, std::nanf("")));

    // The Min test comes first: a reversed range gives Min below Min and Max for everything else.
    MinMaxFloat reversed(5, 1);
    EXPECT_EQ(M::Clamp(reversed, 3), 5.0f);
    EXPECT_EQ(M::Clamp(reversed, 0), 5.0f);
    // 7 is not below Min 5, so it goes on to the Max test and becomes 1.
    EXPECT_EQ(M::Clamp(reversed, 7), 1.0f);
    EXPECT_EQ(M::Clamp(MinMaxInt(5, 1), 3), 5);
    EXPECT_EQ(M::Length(reversed), -4.0f);
}

TEST(OptionalTest, HoldsValueAndSwitch) {
    Optional<std::string> walk("Walk", true);
    EXPECT_TRUE(walk.enable);
    EXPECT_EQ(walk.value, "Walk");
    Optional<float> off;
    EXPECT_FALSE(off.enable);
}

TEST(TriangleTest, TextureCoordinateByBarycentricWeights) {
    Triangle t({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0}, {1, 0}, {0, 1});
    EXPECT_EQ(t.GetUV({0, 0, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(t.GetUV({2, 0, 0}), engine::Vector2(1, 0));
    EXPECT_EQ(t.GetUV({0, 2, 0}), engine::Vector2(0, 1));
    engine::Vector2 centroid = t.GetUV({2.0f / 3, 2.0f / 3, 0});
    EXPECT_NEAR(centroid.x, 1.0f / 3, 1e-6);
    EXPECT_NEAR(centroid.y, 1.0f / 3, 1e-6);
    // The corner weights are -1, 2 and 0, which gives 2 * (1, 0) = (2, 0).
    engine::Vector2 outside = t.GetUV({4, 0, 0});  // extrapolated, with a negative weight
    EXPECT_NEAR(outside.x, 2.0f, 1e-5);
    EXPECT_NEAR(outside.y, 0.0f, 1e-5);
}
