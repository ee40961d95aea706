/*
 * Checks idle motions that move or turn an object around a rest pose, and the weight that fades
 * them in and out. The fade tests run one script over four components through a table of adapters,
 * while the motion tests check each formula frame by frame. Time advances only through the
 * fixture's step, in frames of 0.125 s, so expected values follow from counting frames. A
 * component takes its rest pose and first writes its motion during a step, so settings are made
 * before the first one. The time scale is shared engine state and is put back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

namespace idle_motion_tests {

using namespace Codes::Levels::Common::TweenAnim;
using engine::Vector3;

namespace {

constexpr double kFrame = 0.125;  // exact in binary, so fade ends fall on whole frames
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

struct Idle : ::testing::Test {
    engine::HeadlessEngine e;
    void step(int n = 1) { e.step(n, kFrame); }
    // The time scale is static and would outlive the test that set it to 0. Restoring it here also
    // works when an assertion ends that test early.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
};

// One fading member behind one face, so the fade pattern is checked on all four alike.
struct Fader {
    std::string name;
    std::function<engine::Component&(engine::GameObject&)> add;
    // Three of the components expose the weight as a field and the float through a getter; this
    // hides the difference from the tests.
    std::function<float(engine::Component&)> weight;
    // The two numbers are the duration and then the delay, both in seconds.
    std::function<void(engine::Component&, float, float)> fadeIn;
    std::function<void(engine::Component&, float, float)> fadeOut;
};

std::vector<Fader> Faders() {
    return {
        {"shake", [](engine::GameObject& g) -> engine::Component& { return g.AddComponent<IdleShakeControl>(); },
         [](engine::Component& c) { return static_cast<IdleShakeControl&>(c).multiply; },
         [](engine::Component& c, float d, float l) { static_cast<IdleShakeControl&>(c).FadeIn(d, l); },
         [](engine::Component& c, float d, float l) { static_cast<IdleShakeControl&>(c).FadeOut(d, l); }},
        {"swing", [](engine::GameObject& g) -> engine::Component& { return g.AddComponent<IdleSwingControl>(); },
         [](engine::Component& c) { return static_cast<IdleSwingControl&>(c).multiply; },
         [](engine::Component& c, float d, float l) { static_cast<IdleSwingControl&>(c).FadeIn(d, l); },
         [](engine::Component& c, float d, float l) { static_cast<IdleSwingControl&>(c).FadeOut(d, l); }},
        {"spin", [](engine::GameObject& g) -> engine::Component& { return g.AddComponent<IdleRotateControl>(); },
         [](engine::Component& c) { return static_cast<IdleRotateControl&>(c).multiply; },
         [](engine::Component& c, float d, float l) { static_cast<IdleRotateControl&>(c).FadeIn(d, l); },
         [](engine::Component& c, float d, float l) { static_cast<IdleRotateControl&>(c).FadeOut(d, l); }},
        {"float", [](engine::GameObject& g) -> engine::Component& { return g.AddComponent<IdleFloatControl>(); },
         [](engine::Component& c) { return static_cast<IdleFloatControl&>(c).multiply(); },
         [](engine::Component& c, float d, float l) { static_cast<IdleFloatControl&>(c).FadeIn(d, l); },
         [](engine::Component& c, float d, float l) { static_cast<IdleFloatControl&>(c).FadeOut(d, l); }},
    };
}

}  // namespace

// ---------------------------------------------------------------- the fade pattern

TEST_F(Idle, AFadeInDuringAFadeOutKeepsTheComponentOnAndRestartsTheWeightFromZero) {
    for (const Fader& f : Faders()) {
        SCOPED_TRACE(f.name);
        auto& go = engine::GameObject::Create(f.name);
        engine::Component& c = f.add(go);
        step();
        // The fade-out is stopped half way, two frames before it would have ended and disabled the
        // component.
        f.fadeOut(c, 0.5f, 0.0f);  // 4 frames
        step(2);
        const float midway = f.weight(c);
        EXPECT_GT(midway, 0.0f);
        EXPECT_LT(midway, 1.0f);
        // The 0.25 s delay takes two frames and the fade itself four.
        f.fadeIn(c, 0.5f, 0.25f);
        EXPECT_EQ(f.weight(c), 0.0f) << "the weight jumps to 0 at once";
        step(2);
        EXPECT_EQ(f.weight(c), 0.0f) << "still 0 through the delay";
        // Eight frames cover the four of the fade and run well past the moment the old fade-out
        // would have ended, so a surviving one would have switched the component off by now.
        step(8);
        EXPECT_TRUE(c.enabled()) << "the killed fade-out never disabled it";
        EXPECT_FLOAT_EQ(f.weight(c), 1.0f);
    }
}

TEST_F(Idle, AFadeOutDuringAFadeInFallsFromWhereTheWeightIsAndDisablesAtTheEnd) {
    for (const Fader& f : Faders()) {
        SCOPED_TRACE(f.name);
        auto& go = engine::GameObject::Create(f.name);
        engine::Component& c = f.add(go);
        step();
        f.fadeIn(c, 1.0f, 0.0f);
        // Four of the fade-in's eight frames, so the weight is on its way but not yet at 1.
        step(4);
        const float reached = f.weight(c);
        // The comparisons below say nothing if the weight never left 0, so the test stops here in
        // that case.
        ASSERT_GT(reached, 0.0f);
        f.fadeOut(c, 1.0f, 0.0f);
        step();
        EXPECT_LT(f.weight(c), reached) << "falls from the present value, not from 1";
        EXPECT_GT(f.weight(c), 0.0f);
        // With the frame already stepped this makes nine, one more than the 1 s fade-out needs.
        step(8);
        EXPECT_FALSE(c.enabled());
        EXPECT_EQ(f.weight(c), 0.0f);
    }
}

TEST_F(Idle, AZeroFadeOutOnTheFirstFrameStopsTheMotionAtTheFirstTweenUpdate) {
    for (const Fader& f : Faders()) {
        SCOPED_TRACE(f.name);
        auto& go = engine::GameObject::Create(f.name);
        go.transform().SetLocalPosition({1, 2, 3});
        engine::Component& c = f.add(go);
        // Called before the component has had a single frame. Even with no duration and no delay,
        // the end of the fade waits for the next tween update.
        f.fadeOut(c, 0.0f, 0.0f);
        EXPECT_TRUE(c.enabled()) << "not inside the call";
        step();
        EXPECT_FALSE(c.enabled());
        EXPECT_EQ(f.weight(c), 0.0f);
        // The pose is read back rather than compared with the starting one, so the test does not
        // depend on whether the motion still ran once in the frame that disabled it.
        const Vector3 held = go.transform().localPosition();
        const Vector3 angles = go.transform().localEulerAngles();
        step(5);
        EXPECT_EQ(go.transform().localPosition(), held) << "a disabled component no longer moves";
        EXPECT_EQ(go.transform().localEulerAngles(), angles);
    }
}

TEST_F(Idle, FadeOutDoesNotEnableADisabledComponentAndFadeInDoes) {
    for (const Fader& f : Faders()) {
        SCOPED_TRACE(f.name);
        auto& go = engine::GameObject::Create(f.name);
        engine::Component& c = f.add(go);
        c.SetEnabled(false);
        f.fadeOut(c, 0.25f, 0.0f);
        // The fade would take two frames; four show that its end does not turn the component on
        // either.
        step(4);
        EXPECT_FALSE(c.enabled());
        f.fadeIn(c, 0.25f, 0.0f);
        // Checked before any step: enabling happens inside the call, unlike the disabling at the
        // end of a fade-out.
        EXPECT_TRUE(c.enabled());
        step(4);
        EXPECT_FLOAT_EQ(f.weight(c), 1.0f);
    }
}

// ---------------------------------------------------------------- the motions

TEST_F(Idle, TheShakeHoldsEachOffsetAndGoesBackToItsRestWhenFadedOut) {
    // A fixed seed makes the drawn offsets the same on each run.
    engine::Random::InitState(7);
    auto& go = engine::GameObject::Create("Leaf");
    go.transform().SetLocalPosition({1, 1, 0});
    auto& shake = go.AddComponent<IdleShakeControl>();
    shake.shakeFrequency = 2.0f;  // a new offset once the clock passes 0.5 s
    step();
    EXPECT_EQ(shake.basePosition(), Vector3(1, 1, 0));
    // The clock adds 0.125 a frame and draws in the frame after it passed 0.5 (strictly).
    step(4);
    EXPECT_EQ(go.transform().localPosition(), Vector3(1, 1, 0)) << "0.5 is not past 0.5";
    step();
    const Vector3 offset = go.transform().localPosition() - Vector3(1, 1, 0);
    EXPECT_GT(offset.sqrMagnitude(), 0.0f);
    // The small margin absorbs the float rounding from adding the rest to the offset and
    // subtracting it again.
    EXPECT_LE(offset.magnitude(), 0.5f + 1e-5f) << "inside the sphere of shakeIntensity";
    step(4);
    EXPECT_EQ(go.transform().localPosition() - Vector3(1, 1, 0), offset) << "held until the clock passes again";

    go.transform().SetLocalPosition({9, 9, 9});  // moved by other code: no lasting effect
    shake.FadeOut(0.25f, 0.0f);
    // The fade needs two frames and the third is spare. The object ends at its stored rest, not at
    // (9, 9, 9), because the shake writes rest plus weighted offset.
    step(3);
    EXPECT_FALSE(shake.enabled());
    EXPECT_EQ(go.transform().localPosition(), Vector3(1, 1, 0));
}

TEST_F(Idle, AShakeOfFrequencyZeroNeverWritesThePosition) {
    auto& go = engine::GameObject::Create("Still");
    auto& shake = go.AddComponent<IdleShakeControl>();
    shake.shakeFrequency = 0.0f;
    step();
    // Moved after the start, so even a write of the unchanged rest position would pull the object
    // back to zero and fail the check.
    go.transform().SetLocalPosition({4, 0, 0});
    step(50);
    EXPECT_EQ(go.transform().localPosition(), Vector3(4, 0, 0));
}

TEST_F(Idle, TheSwingComputesItsPoseBeforeItsClockAdvances) {
    auto& parent = engine::GameObject::Create("Parent");
    parent.transform().SetEulerAngles({0, 0, 30});
    auto& go = engine::GameObject::Create("Sign", &parent.transform());
    // A world angle of 50 under a parent at 30 is a local angle of 20, so mixing up the two spaces
    // would give a different number.
    go.transform().SetEulerAngles({0, 0, 50});
    auto& swing = go.AddComponent<IdleSwingControl>();
    swing.useEditorRotation = true;
    swing.rotateIntensity = {0, 0, 20};
    swing.rotateStartPhase = 0.0f;
    swing.rotateFrequency = 4.0f;
    step();
    EXPECT_NEAR(swing.originalRotation.z, 50.0f, 1e-3f) << "the world rotation at start";
    EXPECT_NEAR(go.transform().eulerAngles().z, 50.0f, 1e-3f) << "sin(0) on the first frame";
    step();
    // The second frame uses the clock left by the first, 0.125 s: 20 * sin(0.5) is about 9.6,
    // giving 59.6 degrees.
    EXPECT_NEAR(go.transform().eulerAngles().z, 50.0f + 20.0f * std::sin(4.0f * 0.125f), 1e-3f);

    // The stored 50 degrees is kept and now written as a local angle. The clock stands at 0.25 s,
    // so the result is 50 + 20 * sin(1), about 66.8.
    swing.useLocalRotation = true;
    step();
    EXPECT_NEAR(go.transform().localEulerAngles().z, 50.0f + 20.0f * std::sin(4.0f * 0.25f), 1e-3f)
        << "written to the local rotation instead";
}

TEST_F(Idle, TheSpinAccumulatesInItsOwnSpaceScaledByTheWeight) {
    auto& go = engine::GameObject::Create("Fan");
    auto& spin = go.AddComponent<IdleRotateControl>();
    spin.rotationSpeed = {0, 0, 80};
    step(4);
    // Four frames are 0.5 s, and 80 degrees a second over that time gives 40.
    EXPECT_NEAR(go.transform().localEulerAngles().z, 40.0f, 1e-3f);
    // The spin adds to the present angle, so a weight of 0 adds nothing and the angle reached
    // stays. There is no rest angle to return to.
    spin.multiply = 0.0f;
    step(4);
    EXPECT_NEAR(go.transform().localEulerAngles().z, 40.0f, 1e-3f) << "stands still at weight 0";
}

TEST_F(Idle, OnlyTheFloatWithIgnorePauseMovesAtTimeScaleZero) {
    auto& a = engine::GameObject::Create("Balloon");
    auto& floating = a.AddComponent<IdleFloatControl>();
    floating.ignorePause = true;
    auto& b = engine::GameObject::Create("Cloud");
    auto& paused = b.AddComponent<IdleFloatControl>();
    auto& c = engine::GameObject::Create("Sign");
    auto& swing = c.AddComponent<IdleSwingControl>();
    auto& d = engine::GameObject::Create("Boat");
    auto& toggle = d.AddComponent<ToggleIdleFloatControl>();
    step();
    // Read after one normal frame, so start-up has already happened and only the paused frames
    // count in the differences.
    const float floatClock = floating.timer(), pausedClock = paused.timer(), swingClock = swing.timer(),
                toggleClock = toggle.timer;
    engine::Time::SetTimeScale(0.0f);
    step(4);
    // The float's clock runs at 10 per second, so four unscaled frames of 0.125 s add 5.
    EXPECT_NEAR(floating.timer() - floatClock, 10.0f * 4 * 0.125f, 1e-4f) << "unscaled frame time";
    EXPECT_EQ(paused.timer(), pausedClock);
    EXPECT_EQ(swing.timer(), swingClock);
    EXPECT_EQ(toggle.timer, toggleClock);
    const Vector3 y = a.transform().localPosition();
    step();
    EXPECT_NE(a.transform().localPosition(), y) << "it keeps floating";
}

TEST_F(Idle, TheFloatTakesItsRestOnceAndTheToggleFloatAtEachStart) {
    auto& a = engine::GameObject::Create("Balloon");
    a.transform().SetLocalPosition({0, 5, 0});
    auto& floating = a.AddComponent<IdleFloatControl>();
    floating.floatStartPhase = 0.0f;
    floating.floatIntensity = {0, 1, 0};
    step();
    EXPECT_EQ(floating.basePosition(), Vector3(0, 5, 0));
    EXPECT_NEAR(a.transform().localPosition().y, 5.0f, 1e-6f) << "sin(0) before the clock advances";
    // The next write starts from the stored rest, so this move is overwritten: the second frame
    // gives 5 + sin(1.25), about 5.95, and not a value near 100.
    a.transform().SetLocalPosition({0, 100, 0});
    step();
    EXPECT_NEAR(a.transform().localPosition().y, 5.0f + std::sin(10.0f * 0.125f), 1e-5f)
        << "relative to the rest taken at start";

    auto& b = engine::GameObject::Create("Boat");
    b.transform().SetLocalPosition({2, 2, 0});
    auto& toggle = b.AddComponent<ToggleIdleFloatControl>();
    // Disabled before its first frame, so it does not pull the object to a stored position before
    // StartFloat has taken one.
    toggle.SetEnabled(false);
    step(2);
    EXPECT_EQ(b.transform().localPosition(), Vector3(2, 2, 0));
    toggle.StartFloat();
    // The position is taken inside the call, before any frame can move the object.
    EXPECT_EQ(toggle.rootPos, Vector3(2, 2, 0));
    EXPECT_TRUE(toggle.enabled());
    // Thirty frames are 3.75 s, long enough for the fade to finish and for the clock's range to be
    // tested.
    step(30);
    EXPECT_FLOAT_EQ(toggle.fadeMultiply, 1.0f);
    EXPECT_GE(toggle.timer, 0.0f);
    EXPECT_LT(toggle.timer, kTwoPi) << "the toggle float's clock wraps";
    toggle.EndFloat();
    step(2);
    EXPECT_FALSE(toggle.enabled());
    EXPECT_EQ(toggle.fadeMultiply, 0.0f);
    // Moved while the float is off. The second StartFloat must take this new position and reset
    // the clock, which the long run above had left at some other value.
    b.transform().SetLocalPosition({7, 7, 0});
    toggle.StartFloat();
    EXPECT_EQ(toggle.rootPos, Vector3(7, 7, 0)) << "taken again";
    EXPECT_EQ(toggle.timer, 0.0f);
}

TEST_F(Idle, AFadeInRepeatedEveryFrameHoldsTheMotionNearItsRest) {
    auto& go = engine::GameObject::Create("Blown");
    go.transform().SetLocalPosition({0, 3, 0});
    auto& floating = go.AddComponent<IdleFloatControl>();
    floating.floatIntensity = {0, 1, 0};
    step();
    for (int i = 0; i < 10; ++i) {
        // Each call drops the weight to 0 again, so only one frame of the eight in a 1 s fade ever
        // builds up before the next restart.
        floating.FadeIn(1.0f, 0.0f);
        step();
        EXPECT_LT(floating.multiply(), 0.25f);
    }
}

TEST_F(Idle, AtWeightZeroEveryMotionHoldsItsRestPose) {
    auto& a = engine::GameObject::Create("Leaf");
    a.transform().SetLocalPosition({1, 0, 0});
    auto& shake = a.AddComponent<IdleShakeControl>();
    // Offsets are still drawn at the high frequency below, but each is multiplied by 0 before it
    // reaches the position.
    shake.multiply = 0.0f;
    shake.shakeFrequency = 100.0f;  // draws every other frame
    auto& b = engine::GameObject::Create("Sign");
    b.transform().SetEulerAngles({0, 0, 30});  // replaced: originalRotation stays (0, 0, 0)
    auto& swing = b.AddComponent<IdleSwingControl>();
    swing.multiply = 0.0f;
    auto& c = engine::GameObject::Create("Balloon");
    c.transform().SetLocalPosition({0, 2, 0});
    // Starting a fade-in sets the weight to 0 at once, and the 100 s delay far outlasts the 0.75 s
    // stepped below.
    c.AddComponent<IdleFloatControl>().FadeIn(10.0f, 100.0f);  // weight 0 through the delay
    auto& d = engine::GameObject::Create("Fan");
    d.transform().SetEulerAngles({0, 0, 15});
    d.AddComponent<IdleRotateControl>().multiply = 0.0f;
    auto& f = engine::GameObject::Create("Boat");
    f.transform().SetLocalPosition({5, 5, 0});
    f.AddComponent<ToggleIdleFloatControl>();  // enabled before any StartFloat

    step(6);
    EXPECT_EQ(a.transform().localPosition(), Vector3(1, 0, 0));
    // The swing turns about its stored angles, not the ones the object had, so the 30 degrees are
    // replaced by 0 even at weight 0. The spin below keeps its 15, since it only adds.
    EXPECT_NEAR(b.transform().eulerAngles().z, 0.0f, 1e-4f);
    EXPECT_EQ(c.transform().localPosition(), Vector3(0, 2, 0));
    EXPECT_NEAR(d.transform().eulerAngles().z, 15.0f, 1e-4f);
    EXPECT_EQ(f.transform().localPosition(), Vector3(0, 0, 0)) << "its stored rest, until StartFloat takes one";
}

}  // namespace idle_motion_tests
