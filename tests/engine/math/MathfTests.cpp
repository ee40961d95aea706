/*
 * Pins down the scalar maths helpers with small tables of inputs and exact or near results:
 * rounding and int conversion, clamping and interpolation, wrapping, angles, damping and overload
 * choice. Rounding runs as a parameterised suite with one named test per input, while the rest are
 * plain tests. The edge cases carry most of the weight: halves, signed zero, NaN, values beyond
 * int, equal bounds and a zero time step.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "engine/math/Mathf.h"
#include "engine/core/Format.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

struct RoundCase {
    float in;
    float out;
};

class MathfRound : public ::testing::TestWithParam<RoundCase> {};

// The expected 0 for -0.5 also accepts negative zero, since the two compare equal; the sign has
// its own test below.
TEST_P(MathfRound, HalfGoesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(Mathf::Round(c.in), c.out) << "Round(" << c.in << ")";
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out));
}

// 0.49999997 is the largest float below one half: adding 0.5 and flooring would give 1, because
// the sum rounds up to 1.0. Floats near 8388609 are whole numbers one apart, so the same shortcut
// would give 8388610. The last argument builds each test's name from its input, and GoogleTest
// needs those names to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, MathfRound,
                         ::testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{2.5f, 2},
                                           RoundCase{3.5f, 4}, RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2},
                                           RoundCase{-2.5f, -2}, RoundCase{0.49999997f, 0}, RoundCase{0.50000006f, 1},
                                           RoundCase{2.6f, 3}, RoundCase{-2.6f, -3}, RoundCase{7.0f, 7},
                                           RoundCase{8388609.0f, 8388609.0f}),
                         [](const auto& info) { return testsupport::CaseName(engine::ToText(info.param.in)); });

TEST(Mathf, RoundKeepsTheSignOfAZeroResult) {
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.4f)));
    EXPECT_FALSE(std::signbit(Mathf::Round(0.4f)));
}

// A plain cast of 1e20 or NaN to int is undefined behaviour in C++, so the helpers have to settle
// such values first: too large gives INT_MAX, too small INT_MIN and NaN 0.
TEST(Mathf, IntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.999f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.001f), 2);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(NAN), 0);
}

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

// The tolerance grows with the values: 0.5 is accepted at a million but 0.00001 is refused at 1.
// Next to zero a relative tolerance shrinks to almost nothing, so a floor of a few Epsilon takes
// over.
TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative tolerance
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 4));
}

TEST(Mathf, ClampLerpInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal bounds would mean dividing by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 9.0f), 0.0f);
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max({3.0f, 9.0f, -1.0f}), 9.0f);
    EXPECT_EQ(Mathf::Min({4, 2, 8}), 2);
}

// Repeat stays at or above 0 and below the length, so -10 gives 350 and 3 with length 3 gives 0.
// PingPong has a period of twice the length: 5.5 with length 2 is 1.5 into its second round, still
// on the way up.
TEST(Mathf, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(0.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.5f, 2.0f), 1.5f);
}

// DeltaAngle takes the shorter way round: 350 - 10 is 340, which becomes -20. LerpAngle adds part
// of that to the start without wrapping, so halfway from 350 to 10 is 360, not 0.
TEST(Mathf, Angles) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(1080.0f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 50 is more than the 20 degrees left, so the target comes back as given, 10
    // rather than 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

// y comes before x, in the argument order of atan2.
struct AtanCase {
    float y, x, degrees;
};

TEST(Mathf, Atan2InDegreesAndRadians) {
    const AtanCase cases[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, -90}, {1, 1, 45}, {-1, -1, -135}};
    for (const AtanCase& c : cases) {
        EXPECT_NEAR(Mathf::Atan2Deg(c.y, c.x), c.degrees, 1e-4f) << c.y << ", " << c.x;
        EXPECT_NEAR(Mathf::Atan2(c.y, c.x), c.degrees * Mathf::Deg2Rad, 1e-6f);
    }
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::PI, 180.0f, 1e-4f);
}

// Velocity is passed by reference and carries over from call to call, so it has to start at 0 for
// each pair. The pairs include a step of 0.25 with a smooth time of 0.05, five times longer, where
// a simple integration would shoot past the target.
TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    const float smoothTimes[] = {0.05f, 0.3f, 1.0f};
    const float steps[] = {1.0f / 60, 1.0f / 30, 0.25f};
    for (float smoothTime : smoothTimes)
        for (float dt : steps) {
            float value = 0.0f, velocity = 0.0f;
            float previous = value;
            for (int i = 0; i < 2000; ++i) {
                value = Mathf::SmoothDamp(value, 10.0f, velocity, smoothTime, Mathf::Infinity, dt);
                ASSERT_LE(value, 10.0f) << "overshoot, smoothTime " << smoothTime << " dt " << dt;
                ASSERT_GE(value, previous) << "moved backwards";
                previous = value;
            }
            EXPECT_NEAR(value, 10.0f, 1e-3f);
        }
}

// A speed of 2 and a step of 0.1 allow at most 0.2 per call; the small extra is for float
// rounding.
TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float value = 0.0f, velocity = 0.0f;
    const float dt = 0.1f;
    for (int i = 0; i < 5; ++i) {
        float before = value;
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 2.0f, dt);
        EXPECT_LE(value - before, 2.0f * dt + 1e-4f);
    }
}

// Working the velocity out as distance over time would be 0 / 0 here, and the NaN would spread
// into later calls.
TEST(Mathf, SmoothDampOnTargetWithZeroStepStaysFinite) {
    float velocity = 0.0f;
    float v = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f);
    EXPECT_EQ(v, 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(Mathf, SmoothStep) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    // The curve starts slowly: at a quarter it gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, so about
    // 1.56, where a straight line gives 2.5.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 2.5f);
}

}  // namespace

namespace {

// Clamping 1.5 to 0..1 gives 1 in int and float alike, so the value can't show which overload ran;
// the static_asserts check the result type instead.
TEST(Mathf, MixedArgumentsPickTheFloatForms) {
    float x = 1.5f;
    EXPECT_EQ(Mathf::Clamp(x, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Min(x, 1), 1.0f);
    EXPECT_EQ(Mathf::Max(2, x), 2.0f);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(x, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Abs(-3)), int>);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Max(-4, 2), 2);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
    // An unsigned value against int bounds compares by value.
    EXPECT_EQ(Mathf::Clamp(size_t{7}, 0, 5), 5u);
}

}  // namespace
