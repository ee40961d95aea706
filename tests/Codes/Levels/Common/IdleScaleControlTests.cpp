/*
 * Steps an object at 120 frames a second and checks its idle breathing: a sine offset added to the
 * base scale, weighted by multiply and shaped by scaleIntensity and scaleStartPhase. FadeIn and
 * FadeOut move the weight over time and switch the component on or off with it. The tests read the
 * transform or the weight after each step, so they depend on which frame a tween starts and ends
 * in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Codes/Levels/Common/IdleScaleControl.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace idle_scale_control_tests {

using Codes::Levels::Common::IdleScaleControl;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 120.0;

struct IdleScale : ::testing::Test {
    engine::HeadlessEngine e;
    engine::GameObject* go = nullptr;
    IdleScaleControl* idle = nullptr;

    void SetUp() override {
        go = &engine::GameObject::Create("Plant");
        idle = &go->AddComponent<IdleScaleControl>();
    }
    void step(int n = 1) { e.step(n, kFrame); }
    // Adding 0.5 rounds to the nearest frame: 0.2 s gives 24. A bare cast could lose a frame when
    // the quotient falls just under a whole number.
    int frames(double seconds) const { return static_cast<int>(seconds / kFrame + 0.5); }
    float y() const { return go->transform().localScale().y; }
};

}  // namespace

TEST_F(IdleScale, DefaultsBreatheInYOnlyWithinTwoPercentAtAboutSixTenthsOfASecond) {
    std::vector<float> ys;
    for (int i = 0; i < frames(2.0); ++i) {
        step();
        const Vector3 s = go->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, 1.0f);
        EXPECT_FLOAT_EQ(s.z, 1.0f);
        ys.push_back(s.y);
    }
    EXPECT_GE(*std::min_element(ys.begin(), ys.end()), 0.98f - 1e-6f);
    EXPECT_LE(*std::max_element(ys.begin(), ys.end()), 1.02f + 1e-6f);
    // Sampling misses a peak by at most half a frame, 10 / 240 = 0.042 rad, which costs about
    // 0.00002 of scale and stays well inside 1e-4.
    EXPECT_NEAR(*std::min_element(ys.begin(), ys.end()), 0.98f, 1e-4f);
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 1.02f, 1e-4f);
    // The first frame shows the start phase itself: sin(10).
    EXPECT_NEAR(ys[0], 1.0f + 0.02f * std::sin(10.0f), 1e-6f);

    // Upward crossings of the rest scale come one period apart: 2 pi / 10 s.
    std::vector<double> ups;
    for (size_t i = 1; i < ys.size(); ++i)
        if (ys[i - 1] < 1.0f && ys[i] >= 1.0f) ups.push_back(i * kFrame);
    // The phase starts at 10, so upward crossings fall at 4, 6 and 8 pi: about 0.257, 0.885 and
    // 1.513 s, three within the 2 s sampled.
    ASSERT_GE(ups.size(), 3u);
    for (size_t i = 1; i < ups.size(); ++i) EXPECT_NEAR(ups[i] - ups[i - 1], 0.6283, 1.5 * kFrame);
}

TEST_F(IdleScale, ZeroWeightKeepsTheBaseScaleExactly) {
    // Set after the component was added but before the first step, and still taken as the base
    // scale.
    go->transform().SetLocalScale({2.0f, 3.0f, 4.0f});
    idle->multiply = 0.0f;
    idle->scaleIntensity = {0.5f, 0.5f, 0.5f};
    for (int i = 0; i < 30; ++i) {
        step();
        EXPECT_EQ(go->transform().localScale(), Vector3(2.0f, 3.0f, 4.0f));
    }
}

TEST_F(IdleScale, OffsetIsAbsoluteNotRelativeToTheBase) {
    go->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    idle->scaleStartPhase = std::acos(0.0f);  // sin = 1 on the first frame
    step();
    // Base 2 plus an offset of 0.02 gives 2.02; an offset relative to the base would give 2.04.
    EXPECT_NEAR(y(), 2.02f, 1e-6f);
}

TEST_F(IdleScale, FadeInDuringAFadeOutKeepsTheComponentOnAndRestartsTheWeightFromZero) {
    step(5);
    idle->FadeOut(0.5f, 0.0f);
    step(frames(0.2));
    EXPECT_LT(idle->multiply, 1.0f);
    EXPECT_GT(idle->multiply, 0.0f);
    idle->FadeIn(0.5f, 0.0f);
    EXPECT_EQ(idle->multiply, 0.0f) << "the weight jumps to 0";
    step(frames(0.25));
    EXPECT_GT(idle->multiply, 0.0f);
    EXPECT_LT(idle->multiply, 1.0f);
    step(frames(0.3));
    EXPECT_FLOAT_EQ(idle->multiply, 1.0f);
    // Runs far past the 0.5 s at which the first fade-out would have ended and disabled the
    // component.
    step(frames(1.0));
    EXPECT_TRUE(idle->enabled()) << "the killed fade-out never switched it off";
}

TEST_F(IdleScale, CompletedFadeOutSwitchesOffAndLeavesTheLastScale) {
    step(3);
    idle->FadeOut(0.1f, 0.0f);
    step(frames(0.2));
    EXPECT_FALSE(idle->enabled());
    EXPECT_EQ(idle->multiply, 0.0f);
    // Taken when the fade has ended, to show that a disabled component no longer writes the scale.
    const Vector3 last = go->transform().localScale();
    step(20);
    EXPECT_EQ(go->transform().localScale(), last);
}

TEST_F(IdleScale, FadeInWakesADisabledComponentAtWeightZero) {
    idle->SetEnabled(false);
    step(3);
    EXPECT_EQ(go->transform().localScale(), Vector3::one());
    idle->FadeIn(0.0f, 0.0f);
    EXPECT_TRUE(idle->enabled());
    EXPECT_EQ(idle->multiply, 0.0f);
    step();
    EXPECT_FLOAT_EQ(idle->multiply, 1.0f) << "a fade of no length ends at the next tween update";
    step(3);
    EXPECT_NE(go->transform().localScale(), Vector3::one()) << "moving again";
}

}  // namespace idle_scale_control_tests
