/*
 * Checks components that animate mesh deformers and transforms: stretch, twist, bend, skew, a
 * pulsing swing and a door. Most tests build an object, step a fixed number of frames of 1/80 s
 * and compare the deformer's value with the formula or keyframe for that time. Objects whose
 * components begin work on activation are built inactive, configured and then switched on. Several
 * motions write their value before advancing their clock, so the first frame shows time zero and
 * expected phases run one frame behind. The remaining tests cover fades, disabling, overlapping
 * tweens and unusable time ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "Codes/Levels/Common/MegaSpriteForceUpdate.h"
#include "Codes/Levels/Common/TweenAnim/BiasedBendControl.h"
#include "Codes/Levels/Common/TweenAnim/DoorSkewController.h"
#include "Codes/Levels/Common/TweenAnim/IdleBendController.h"
#include "Codes/Levels/Common/TweenAnim/IdlePulseSwingControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleStrechControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleTwistControl.h"
#include "Codes/Levels/Common/TweenAnim/PulseBendControl.h"
#include "engine/core/Log.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/Tweens.h"

namespace tween_anim_tests {

using namespace Codes::Levels::Common::TweenAnim;
using engine::Vector3;
using MorvLib::Types::MinMaxFloat;

namespace {

constexpr double kFrame = 1.0 / 80.0;  // 0.0125 s: the pulse steps fall on whole frames

struct Anim : ::testing::Test {
    engine::HeadlessEngine e;
    void step(int n = 1) { e.step(n, kFrame); }
    // Rounds to the nearest frame, since a quotient such as 0.3 / 0.0125 may land just under 24
    // and would be cut to 23. Meant for times of zero or more.
    static int frames(double seconds) { return static_cast<int>(seconds / kFrame + 0.5); }
    // Euler angles are read as 0 to 360, so a swing to -1 comes back as 359. Angles above 180 are
    // shifted down to make signs and minima comparable.
    static float zAngle(const engine::Transform& t) {
        float z = t.localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

}  // namespace

// ---------------------------------------------------------------- stretch and twist

TEST_F(Anim, StretchDrivesTheModifierOnItsObjectAndNamesAnObjectWithout) {
    auto& go = engine::GameObject::Create("Grass");
    auto& stretch = go.AddComponent<engine::deform::Stretch>();
    auto& idle = go.AddComponent<IdleStrechControl>();
    step();
    EXPECT_EQ(idle._strech.get(), &stretch) << "looked up on its own object";
    // The phase is 10 on the first frame and grows by 10 per second, so the second frame below
    // uses 10.125.
    EXPECT_NEAR(stretch.amount(), 0.02f * std::sin(10.0f), 1e-6f);
    step();
    EXPECT_NEAR(stretch.amount(), 0.02f * std::sin(10.0f + 10.0f * static_cast<float>(kFrame)), 1e-6f);

    // Opened before the bare object has its first frame, so the message is caught.
    engine::LogCapture log;
    auto& bare = engine::GameObject::Create("Bare");
    bare.AddComponent<IdleStrechControl>();
    step(3);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Bare")) << "the missing modifier is told with the object's name";
}

TEST_F(Anim, StretchFadeOutSwitchesOffAfterItsTween) {
    auto& go = engine::GameObject::Create("Grass");
    go.AddComponent<engine::deform::Stretch>();
    auto& idle = go.AddComponent<IdleStrechControl>();
    step();
    // Delay and fade together last 0.15 s, or 12 frames. The checks come after 8 and 16 frames, so
    // a fade that skipped its delay would be off too early.
    idle.FadeOut(0.1f, 0.05f);
    step(frames(0.1));
    EXPECT_TRUE(idle.enabled()) << "still fading";
    step(frames(0.1));
    EXPECT_FALSE(idle.enabled());
    EXPECT_EQ(idle.multiplier(), 0.0f);
    idle.FadeIn(0.1f, 0.0f);
    EXPECT_TRUE(idle.enabled());
}

TEST_F(Anim, TwistSwingsTheAngleWithASine) {
    auto& go = engine::GameObject::Create("Flag");
    auto& twist = go.AddComponent<engine::deform::Twist>();
    auto& idle = go.AddComponent<IdleTwistControl>();
    idle._twist = &twist;
    std::vector<float> angles;
    // At 5 radians a second, two seconds cover 10 radians, more than a full turn, so both peaks
    // are passed.
    for (int i = 0; i < frames(2.0); ++i) {
        step();
        angles.push_back(twist.angle());
    }
    EXPECT_EQ(angles[0], 0.0f) << "sin(0) on the first frame";
    // Index 10 is the eleventh frame, but the clock has advanced only ten times: 10 * sin(0.625),
    // about 5.85.
    EXPECT_NEAR(angles[10], 10.0f * std::sin(5.0f * 10 * static_cast<float>(kFrame)), 1e-4f);
    // Frames are 0.0625 radians apart, so the nearest one misses the peak by at most half that,
    // which costs about 0.005 of the 10 degrees.
    EXPECT_NEAR(*std::max_element(angles.begin(), angles.end()), 10.0f, 0.01f);
    EXPECT_NEAR(*std::min_element(angles.begin(), angles.end()), -10.0f, 0.01f);
}

// ---------------------------------------------------------------- pulse swing

namespace {

struct PulseSwing : Anim {
    engine::GameObject* go = nullptr;
    IdlePulseSwingControl* swing = nullptr;
    // The component begins pulsing when it is enabled, so rest angles and swing count must be set
    // while the object is inactive.
    void Make(const Vector3& rest = Vector3::zero(), int swings = 3) {
        go = &engine::GameObject::Create("Lamp");
        go->SetActive(false);
        go->transform().SetLocalEulerAngles(rest);
        swing = &go->AddComponent<IdlePulseSwingControl>();
        swing->swingsPerPulse = swings;
        go->SetActive(true);
    }
    // The angle after each of the next n frames.
    std::vector<float> Record(int n) {
        // Entry k holds the angle after frame k + 1, so the value at time t is at index frames(t)
        // - 1.
        std::vector<float> a;
        for (int i = 0; i < n; ++i) {
            step();
            a.push_back(zAngle(go->transform()));
        }
        return a;
    }
};

}  // namespace

TEST_F(PulseSwing, DefaultsSwingToTheDecayingTargetsThenPauseASecond) {
    Make();
    // Covers a one-second pulse, the one-second pause and the first half second of the next pulse.
    const std::vector<float> a = Record(frames(2.5));
    // Targets +1 at 0.125 s, -1 at 0.375 s, +0.5 at 0.625 s, -0.25 at 0.875 s, 0 at 1 s.
    const struct {
        double t;
        float angle;
    } marks[] = {{0.125, 1.0f}, {0.375, -1.0f}, {0.625, 0.5f}, {0.875, -0.25f}, {1.0, 0.0f}, {1.5, 0.0f}};
    // Three swings split the second into steps of 0.25 s, with half a step at each end. This puts
    // the turning points at 0.125, 0.375, 0.625 and 0.875 s.
    for (const auto& m : marks) EXPECT_NEAR(a[frames(m.t) - 1], m.angle, 1e-3f) << "at " << m.t << " s";
    EXPECT_NEAR(*std::max_element(a.begin(), a.begin() + frames(1.0)), 1.0f, 1e-3f);
    EXPECT_NEAR(*std::min_element(a.begin(), a.begin() + frames(1.0)), -1.0f, 1e-3f);
    // Resting through the pause; the next pulse starts in the frame its second has run out.
    for (int i = frames(1.0); i < frames(2.0) - 1; ++i) EXPECT_NEAR(a[i], 0.0f, 1e-4f) << "frame " << i;
    // Frame 160 already moves, so the new pulse begins within that frame and not one later.
    EXPECT_GT(a[frames(2.0) - 1], 0.0f);
    EXPECT_NEAR(*std::max_element(a.begin() + frames(2.0), a.begin() + frames(2.25)), 1.0f, 1e-3f);
}

TEST_F(PulseSwing, NoSwingsIsOneHalfStepOutAndBack) {
    // With zero swings the step is the whole second: half of it goes out to 1 degree and the other
    // half comes back.
    Make(Vector3::zero(), 0);
    const std::vector<float> a = Record(frames(1.2));
    EXPECT_NEAR(a[frames(0.5) - 1], 1.0f, 1e-3f);
    EXPECT_NEAR(a[frames(1.0) - 1], 0.0f, 1e-3f);
    EXPECT_NEAR(*std::min_element(a.begin(), a.end()), 0.0f, 1e-3f) << "never swings the other way";
}

TEST_F(PulseSwing, DisablingInAPauseCancelsTheNextPulseAndRestoresTheRestAngles) {
    // The pulse targets absolute angles: a lamp resting at 30 degrees swings about 0 while it
    // pulses and is put back at 30 when switched off.
    Make({0.0f, 0.0f, 30.0f});
    // Already stored by activation, before a pulse frame has changed the angle.
    EXPECT_NEAR(swing->restEulerAngles().z, 30.0f, 1e-4f);
    // 1.5 s falls in the middle of the pause, when the next pulse is scheduled but has not
    // started.
    Record(frames(1.5));
    EXPECT_NEAR(zAngle(go->transform()), 0.0f, 1e-3f) << "pausing at 0 after the pulse";
    swing->SetEnabled(false);
    // No step in between: disabling itself writes the rest angles back.
    EXPECT_NEAR(zAngle(go->transform()), 30.0f, 1e-3f);
    // Two seconds outlast the half second left of the pause, so a pulse still scheduled would have
    // shown up.
    const std::vector<float> a = Record(frames(2.0));
    for (float v : a) EXPECT_NEAR(v, 30.0f, 1e-3f) << "the pending pulse never fired";
    swing->SetEnabled(true);
    EXPECT_TRUE(swing->pulseSequence().IsActive()) << "enabling pulses at once";
    Record(frames(0.125));
    // The first target is 1 degree in absolute terms, not 31, although the pulse starts from 30.
    EXPECT_NEAR(zAngle(go->transform()), 1.0f, 1e-3f);
}

TEST_F(PulseSwing, DisablingMidPulseStopsIt) {
    Make();
    // 0.3 s lies between the first two turning points, so the sequence is running when it is
    // switched off.
    Record(frames(0.3));
    swing->SetEnabled(false);
    EXPECT_FALSE(swing->pulseSequence().IsActive());
    EXPECT_NEAR(zAngle(go->transform()), 0.0f, 1e-4f);
    // Longer than a pulse and its pause together, so a follow-up pulse would have started within
    // this time.
    Record(frames(3.0));
    EXPECT_NEAR(zAngle(go->transform()), 0.0f, 1e-4f) << "no next pulse was scheduled";
}

// ---------------------------------------------------------------- door

namespace {

// The controller sits on the root and acts on a child that carries the skew. The root stays
// inactive until both references are set, so the controller never starts without them.
struct Door : Anim {
    engine::GameObject* doorObject = nullptr;
    engine::deform::Skew* skew = nullptr;
    DoorSkewController* door = nullptr;
    void SetUp() override {
        auto& root = engine::GameObject::Create("MeetingRoom");
        root.SetActive(false);
        doorObject = &engine::GameObject::Create("Door", &root.transform());
        skew = &doorObject->AddComponent<engine::deform::Skew>();
        door = &root.AddComponent<DoorSkewController>();
        door->target = &doorObject->transform();
        door->megaSkew = skew;
        root.SetActive(true);
        step();
    }
};

}  // namespace

TEST_F(Door, OpensToTheSkewAndNarrowScaleAndClosesBack) {
    EXPECT_EQ(door->closedScale(), Vector3::one());
    int opened = 0;
    door->OpenDoor(0.2f, 0.0f, engine::Ease::InOutCubic, [&] { ++opened; });
    // The tweens last 16 frames and 24 are stepped, so the checks read end values and not a point
    // on the ease curve.
    step(frames(0.3));
    EXPECT_FLOAT_EQ(skew->amount(), 4.0f);
    // Only the width narrows, from 1 to 0.9, while the height is expected to stay at 1.
    EXPECT_NEAR(doorObject->transform().localScale().x, 0.9f, 1e-6f);
    EXPECT_FLOAT_EQ(doorObject->transform().localScale().y, 1.0f);
    EXPECT_EQ(opened, 1);
    door->CloseDoor(0.2f, 0.0f, engine::Ease::InOutCubic);
    step(frames(0.3));
    EXPECT_FLOAT_EQ(skew->amount(), 0.0f);
    EXPECT_EQ(doorObject->transform().localScale(), Vector3::one());
}

TEST_F(Door, OpenThenCloseAtOnceRunBothToTheirEnds) {
    int opened = 0, closed = 0;
    door->OpenDoor(0.2f, 0.0f, engine::Ease::InOutCubic, [&] { ++opened; });
    door->CloseDoor(0.2f, 0.0f, engine::Ease::InOutCubic, [&] { ++closed; });
    // Counted before any frame, while both tweens on the skew are waiting to run.
    EXPECT_EQ(engine::tween::TweensOf(*skew).size(), 2u) << "neither call stopped the other";
    step(frames(0.3));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

// ---------------------------------------------------------------- biased sway

namespace {

// Puts a bend sway and a skew sway with equal settings on one object, so their outputs can be
// compared frame by frame. The object stays inactive until a test starts it.
struct Sway : Anim {
    engine::GameObject* go = nullptr;
    engine::deform::Bend* bend = nullptr;
    engine::deform::Skew* skew = nullptr;
    BiasedBendControl* bendSway = nullptr;
    BiasedSkewControl* skewSway = nullptr;
    void SetUp() override {
        go = &engine::GameObject::Create("Plant");
        go->SetActive(false);
        bend = &go->AddComponent<engine::deform::Bend>();
        skew = &go->AddComponent<engine::deform::Skew>();
        bendSway = &go->AddComponent<BiasedBendControl>();
        bendSway->megaBend = bend;
        bendSway->maxBendAngleRange = {-10.0f, 20.0f};
        bendSway->bendTimeRange = {1.0f, 3.0f};
        bendSway->minBendValueLerp = 0.5f;
        skewSway = &go->AddComponent<BiasedSkewControl>();
        skewSway->megaSkew = skew;
        skewSway->maxSkewRange = {-10.0f, 20.0f};
        skewSway->skewTimeRange = {1.0f, 3.0f};
        skewSway->minSkewValueLerp = 0.5f;
    }
    void Begin() {
        go->SetActive(true);
        step();
    }
    struct Sweep {
        std::vector<float> bend, skew;
    };
    // Both deformers are read after the same frame, so equal indexes mean equal times.
    Sweep Record(int n) {
        Sweep s;
        for (int i = 0; i < n; ++i) {
            step();
            s.bend.push_back(bend->angle());
            s.skew.push_back(skew->amount());
        }
        return s;
    }
};

}  // namespace

TEST_F(Sway, OneDrawSetsTheCycleLengthAndDepth) {
    Begin();
    // The draw r mixes the length from 1 to 3 s. The bottom lies 0.5 * (1 - r) of the way from -10
    // to 20: r = 0 gives 5, r = 0.5 gives -2.5 and r = 1 gives -10.
    const struct {
        float r;
        float length;
        float bottom;
    } cases[] = {{0.0f, 1.0f, 5.0f}, {1.0f, 3.0f, -10.0f}, {0.5f, 2.0f, -2.5f}};
    for (const auto& c : cases) {
        for (bool invert : {false, true}) {
            bendSway->invertDir = invert;
            skewSway->invertDir = invert;
            // Passing the draw in, instead of leaving it to chance, fixes the length and depth of
            // the cycle and starts it again from the top.
            bendSway->NewCycle(c.r);
            skewSway->NewCycle(c.r);
            EXPECT_FLOAT_EQ(bendSway->bendTime, c.length);
            // The stored range is the same for both directions, so the inversion is applied only
            // when the angle is written.
            EXPECT_EQ(bendSway->bendAngleRange, MinMaxFloat(c.bottom, 20.0f));
            const Sweep s = Record(frames(c.length));
            const float sign = invert ? -1.0f : 1.0f;
            EXPECT_FLOAT_EQ(s.bend.front(), sign * 20.0f) << "r " << c.r << ": a cycle starts at the top";
            // Index 0 is time zero here, so the half-way index needs no minus one.
            EXPECT_NEAR(s.bend[frames(c.length / 2)], sign * c.bottom, 1e-3f) << "r " << c.r << ": bottom half way";
            // The last recorded frame is one short of the full cycle, so it is only close to the
            // top and gets a wider tolerance.
            EXPECT_NEAR(s.bend.back(), sign * 20.0f, 0.05f) << "r " << c.r << ": back at the top";
            EXPECT_EQ(s.skew, s.bend) << "the skew sway is the same design";
        }
    }
}

TEST_F(Sway, ACycleLengthOfZeroOrLessNeverWritesNaN) {
    // Zero, negative and not-a-number lengths would each spoil a division by the cycle time.
    const MinMaxFloat ranges[] = {{0.0f, 0.0f}, {-1.0f, -1.0f}, {0.0f, std::numeric_limits<float>::quiet_NaN()}};
    for (const MinMaxFloat& range : ranges) {
        bendSway->bendTimeRange = range;
        skewSway->skewTimeRange = range;
        // Activated without the extra frame that Begin steps, so the very first value written is
        // checked as well.
        go->SetActive(true);
        const Sweep s = Record(20);
        for (size_t i = 0; i < s.bend.size(); ++i) {
            ASSERT_TRUE(std::isfinite(s.bend[i])) << "frame " << i;
            ASSERT_TRUE(std::isfinite(s.skew[i])) << "frame " << i;
        }
        // The length in use is positive even though none of these ranges supplies a usable one.
        EXPECT_GT(bendSway->bendTime, 0.0f);
        EXPECT_FLOAT_EQ(s.bend.back(), 20.0f) << "held at the top of the sweep";
        // Switched off so that the next range is in place before the sways are activated again.
        go->SetActive(false);
    }
}

// ---------------------------------------------------------------- sine bend and pulse bend

TEST_F(Anim, IdleBendTakesTheBendOfItsTargetAndSwaysIt) {
    auto& root = engine::GameObject::Create("Reed");
    auto& child = engine::GameObject::Create("Mesh", &root.transform());
    auto& bend = child.AddComponent<engine::deform::Bend>();
    auto& idle = root.AddComponent<IdleBendController>();
    // The controller is on the parent and the bend on the child; it finds the bend through this
    // target by its first frame.
    idle.target = &child.transform();
    step();
    EXPECT_EQ(idle.megaBend.get(), &bend);
    step(frames(0.5));
    // The angle written before the phase last advanced.
    EXPECT_NEAR(bend.angle(), 10.0f * std::sin(idle.phaseTime() - 5.0f * static_cast<float>(kFrame)), 1e-4f);
    // The phase gains 5 * 0.0125 = 0.0625 a frame, so some 40 frames bring it to about 2.5.
    EXPECT_GT(idle.phaseTime(), 2.0f);
    idle.SetEnabled(false);
    const float before = bend.angle();
    step();
    EXPECT_NE(bend.angle(), before) << "it follows the object's frames even while disabled";
}

TEST_F(Anim, PulseBendDecaysLinearlyOverTenSecondsAndRestartsAtFullAmplitude) {
    auto& go = engine::GameObject::Create("Plant");
    auto& bend = go.AddComponent<engine::deform::Bend>();
    auto& pulse = go.AddComponent<PulseBendControl>();
    pulse.bend = &bend;
    step(3);
    EXPECT_FALSE(pulse.isPulsing());
    EXPECT_EQ(bend.angle(), 0.0f) << "idle until asked";

    pulse.PulseBend();
    std::vector<float> angles, amplitudes;
    int pulsingFrames = 0;
    // The pulse should end after about 800 frames; the limit turns one that never ends into a
    // failure instead of a hang.
    while (pulse.isPulsing() && pulsingFrames < 2000) {
        step();
        angles.push_back(bend.angle());
        // Read after the frame has lowered it, so entry i is 10 - (i + 1) * 0.0125, while the
        // angle of the same frame still used the amplitude before that step.
        amplitudes.push_back(pulse.currentIntensity());
        ++pulsingFrames;
    }
    EXPECT_NEAR(pulsingFrames * kFrame, 10.0, 2 * kFrame) << "10 / 1 seconds";
    // Half way the amplitude is down to about 5; the phase reaches pi/2 after (pi/2)/5 s.
    const int quarter = frames(std::numbers::pi / 10.0);
    // The quarter turn rounds to 25 frames, where the phase is 1.5625 and the sine almost 1. The
    // angle is therefore nearly the amplitude, 10 - 25 * 0.0125 = 9.6875.
    EXPECT_NEAR(angles[quarter], 10.0f - quarter * static_cast<float>(kFrame), 0.02f);
    EXPECT_NEAR(amplitudes[frames(5.0) - 1], 5.0f, 1e-3f) << "half way, half the amplitude";
    // Whatever the sine does, no angle may exceed the falling amplitude of its frame.
    for (size_t i = 0; i < angles.size(); ++i) ASSERT_LE(std::fabs(angles[i]), 10.0f - i * static_cast<float>(kFrame) + 1e-4f);
    const float last = bend.angle();
    step(10);
    EXPECT_EQ(bend.angle(), last) << "the last value stays";

    pulse.PulseBend();
    // One frame lowers the amplitude to 9.9875, so reading exactly 10 after the second call shows
    // a restart.
    step();
    pulse.PulseBend();
    EXPECT_FLOAT_EQ(pulse.currentIntensity(), 10.0f) << "a second call restarts at full amplitude";
}

TEST_F(Anim, ForceUpdateClearsTheSwitchAndRereadsTheSource) {
    auto& go = engine::GameObject::Create("Credits");
    auto& mod = go.AddComponent<engine::deform::ModifyObject>();
    auto& force = go.AddComponent<Codes::Levels::Common::MegaSpriteForceUpdate>();
    // Set before the first frame, so the component's start has a switch to clear.
    mod.SetNoUpdate(true);
    step();
    EXPECT_FALSE(mod.noUpdate()) << "cleared at start";
    mod.SetNoUpdate(true);
    // The second time no frame is stepped: the call itself clears the switch.
    force.ForceUpdateInEditor();
    EXPECT_FALSE(mod.noUpdate());
}

}  // namespace tween_anim_tests
