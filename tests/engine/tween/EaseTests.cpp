/*
 * Compares easing curves with known values. A table gives each curve's value at the start, the
 * middle and the end, and one parameterised test runs over it. Separate tests cover the default
 * ease, the optional curve parameters and times outside the 0 to 1 range. EvaluateEase is called
 * directly with a time and needs no engine or frame steps.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// One row of the table: the curve and its expected values at times 0, 0.5 and 1. The middle value
// may lie outside 0 to 1, as the elastic and back curves do.
struct EaseCase {
    Ease ease;
    float at0, atHalf, at1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EaseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << EaseName(c.ease); }

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, ValuesAtStartMiddleAndEnd) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 0.0f), c.at0) << EaseName(c.ease);
    // The middle values are typed in rounded to about seven digits, so they get a tolerance, while
    // the ends are compared to within a few float steps.
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f) << EaseName(c.ease);
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 1.0f), c.at1) << EaseName(c.ease);
}

// Middle values worked out from the curve formulas by hand.
INSTANTIATE_TEST_SUITE_P(
    AllCurves, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0, 0.5f, 1},
                      EaseCase{Ease::InSine, 0, 0.2928932f, 1},
                      EaseCase{Ease::OutSine, 0, 0.7071068f, 1},
                      EaseCase{Ease::InOutSine, 0, 0.5f, 1},
                      EaseCase{Ease::InQuad, 0, 0.25f, 1},
                      EaseCase{Ease::OutQuad, 0, 0.75f, 1},
                      EaseCase{Ease::InOutQuad, 0, 0.5f, 1},
                      EaseCase{Ease::InCubic, 0, 0.125f, 1},
                      EaseCase{Ease::OutCubic, 0, 0.875f, 1},
                      EaseCase{Ease::InOutCubic, 0, 0.5f, 1},
                      EaseCase{Ease::InQuart, 0, 0.0625f, 1},
                      EaseCase{Ease::OutQuart, 0, 0.9375f, 1},
                      EaseCase{Ease::InOutQuart, 0, 0.5f, 1},
                      EaseCase{Ease::InQuint, 0, 0.03125f, 1},
                      EaseCase{Ease::OutQuint, 0, 0.96875f, 1},
                      EaseCase{Ease::InOutQuint, 0, 0.5f, 1},
                      EaseCase{Ease::InExpo, 0, 0.03125f, 1},
                      EaseCase{Ease::OutExpo, 0, 0.96875f, 1},
                      EaseCase{Ease::InOutExpo, 0, 0.5f, 1},
                      EaseCase{Ease::InCirc, 0, 0.1339746f, 1},
                      EaseCase{Ease::OutCirc, 0, 0.8660254f, 1},
                      EaseCase{Ease::InOutCirc, 0, 0.5f, 1},
                      EaseCase{Ease::InElastic, 0, -0.015625f, 1},
                      EaseCase{Ease::OutElastic, 0, 1.015625f, 1},
                      EaseCase{Ease::InOutElastic, 0, 0.5f, 1},
                      EaseCase{Ease::InBack, 0, -0.0876975f, 1},
                      EaseCase{Ease::OutBack, 0, 1.0876975f, 1},
                      EaseCase{Ease::InOutBack, 0, 0.5f, 1},
                      EaseCase{Ease::InBounce, 0, 0.234375f, 1},
                      EaseCase{Ease::OutBounce, 0, 0.765625f, 1},
                      EaseCase{Ease::InOutBounce, 0, 0.5f, 1},
                      EaseCase{Ease::Flash, 0, 0.5f, 1},
                      EaseCase{Ease::InFlash, 0, 0.75f, 1},
                      EaseCase{Ease::OutFlash, 0, 0.25f, 1},
                      EaseCase{Ease::InOutFlash, 0, 0.5f, 1}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(EaseName(info.param.ease)); });

TEST(Ease, UnsetIsTheLibraryDefaultOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // Three times are compared because one point could agree by chance: at 0.5 both should give
    // 0.75, a value that other curves could share.
    for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_FLOAT_EQ(EvaluateEase(Ease::Unset, t), EvaluateEase(Ease::OutQuad, t));
}

// With overshoot 0 only the cubic is left of OutBack: at 0.5 that is 1 - 0.5 * 0.5 * 0.5 = 0.875,
// the OutCubic value in the table.
TEST(Ease, ParametersChangeTheCurves) {
    // No overshoot turns OutBack into OutCubic.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
    // A larger overshoot goes further past the end.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 3.0f), EvaluateEase(Ease::OutBack, 0.7f));
    // An even number of flashes ends back on the start value.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 1.0f, 2.0f), 0.0f);
    // Two flashes go up and back down, so the peak lies at half time.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 0.5f, 2.0f), 1.0f);
}

// InQuad squares its time, so unclamped input would show: -1 would give 1 instead of 0, and 2
// would give 4 instead of 1.
TEST(Ease, TimeOutsideZeroToOneIsClamped) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 2.0f), 1.0f);
}

}  // namespace
