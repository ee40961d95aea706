/*
 * Pins down the engine's random draws: the bounds of integer and float ranges, repetition from a
 * seed, and points within the unit circle and sphere. All draws come from one generator shared
 * through static calls, so each test seeds it before drawing and then depends on the number and
 * order of the draws that follow. Fixed seeds and fixed counts make the statistical checks give
 * the same outcome on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(Random, IntRangeExcludesHighAndGivesLowWhenEqual) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Random::Range(3, 3), 3);
        EXPECT_EQ(Random::Range(-7, -6), -7);
    }
}

TEST(Random, IntRangeWithHighBelowLowStaysInHighExclusiveLowInclusive) {
    Random::InitState(2);
    std::set<int> seen;
    // The first argument stays the included end when it is the larger: Range(5, 2) counts down
    // from 5 and stops short of 2, giving 5, 4 or 3.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(5, 2));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST(Random, IntRangeCoversTheWholeIntSpan) {
    Random::InitState(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span here is 2^32 - 1 values, more than an int can hold, so a width computed in int
        // would overflow.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatDrawsStayInsideTheClosedRange) {
    Random::InitState(4);
    // The two start at the opposite ends, so the first draw already replaces both unless it is
    // itself an end.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(0.1f, 0.7f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.7f);
        float s = Random::Range(3.0f, -3.0f);  // either order
        ASSERT_GE(s, -3.0f);
        ASSERT_LE(s, 3.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatEndsAreReachable) {
    // A float draw uses the top 24 bits of one raw output: all zeros give the low end exactly and
    // all ones the high end. Find such outputs in a seeded stream (each turns up once in 2^24
    // draws; seed 6 has both within 2^26), then replay the stream and draw floats there.
    const int seed = 6;
    Random::InitState(seed);
    long lowAt = -1, highAt = -1;
    for (long i = 0; i < (1L << 26) && (lowAt < 0 || highAt < 0); ++i) {
        uint32_t top = Random::NextUInt32() >> 8;
        if (top == 0 && lowAt < 0) lowAt = i;
        if (top == 0xFFFFFF && highAt < 0) highAt = i;
    }
    ASSERT_GE(lowAt, 0);
    ASSERT_GE(highAt, 0);
    // Reseeds and discards `index` raw outputs, so the draw consumes the very output found above.
    // This holds only while the search takes one output per step.
    auto drawAt = [&](long index, auto draw) {
        Random::InitState(seed);
        for (long i = 0; i < index; ++i) Random::NextUInt32();
        return draw();
    };
    EXPECT_EQ(drawAt(lowAt, [] { return Random::value(); }), 0.0f);
    EXPECT_EQ(drawAt(highAt, [] { return Random::value(); }), 1.0f);
    EXPECT_EQ(drawAt(lowAt, [] { return Random::Range(0.1f, 0.7f); }), 0.1f);
    EXPECT_EQ(drawAt(highAt, [] { return Random::Range(0.1f, 0.7f); }), 0.7f);
    // Floats near 3.3 lie about 2.4e-7 apart, so low + (high - low) worked out in float cannot
    // land on 1e-7. The high end has to come out exact all the same.
    EXPECT_EQ(drawAt(highAt, [] { return Random::Range(-3.3f, 1e-7f); }), 1e-7f);
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(Random::Range(0, 1000));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::value());
            Vector2 c = Random::insideUnitCircle();
            out.push_back(c.x);
            out.push_back(c.y);
        }
        return out;
    };
    Random::InitState(42);
    std::vector<double> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(Random, SeededValuesDoNotDependOnTheStandardLibrary) {
    // std::mt19937 is specified bit for bit; our arithmetic on it fixes the draws.
    Random::InitState(5489);
    EXPECT_EQ(Random::NextUInt32(), 3499211612u);
    Random::InitState(5489);
    // The shift leaves 13668795, and dividing by 16777215 (2^24 - 1) gives about 0.8147. Dividing
    // by 2^24 instead would put 1.0 out of reach.
    EXPECT_EQ(Random::value(), static_cast<float>((3499211612u >> 8) / 16777215.0));
}

TEST(Random, PointsInsideTheUnitCircleAndSphere) {
    Random::InitState(6);
    bool spread[4] = {};
    for (int i = 0; i < 2000; ++i) {
        Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(c.sqrMagnitude(), 1.0f);
        // Numbers the quadrants 0 to 3 by the signs: x = -0.2, y = 0.5 gives 0 * 2 + 1 = 1.
        spread[(c.x >= 0) * 2 + (c.y >= 0)] = true;
        Vector3 s = Random::insideUnitSphere();
        ASSERT_LE(s.sqrMagnitude(), 1.0f);
    }
    for (bool quadrant : spread) EXPECT_TRUE(quadrant);
}

}  // namespace
