/*
 * Moves objects about a rest pose, or spins them steadily, with each motion scaled by a fade
 * weight. Update reads the weight and the fade methods change it through a tween, so that one
 * float is all the two sides share. Each component holds its fade's handle so that a new fade can
 * replace an unfinished one.
 */
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::TweenAnim {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The weight tween of the fade pattern: from the weight's value when it starts (after the
// delay) to `to`, with the default ease, bound to the component.
engine::Tween FadeWeight(engine::Component& owner, float* weight, float to, float duration, float delay) {
    // The lambdas hold a raw pointer into the owner; binding the tween to that owner keeps the
    // pointer from outliving it.
    return engine::tween::To([weight] { return *weight; }, [weight](float v) { *weight = v; }, to, duration)
        .SetDelay(delay)
        .SetTarget(owner);
}

void KillHeld(engine::Tween& held) {
    // Two live fades would write the same weight. A killed FadeOut also never reaches its
    // OnComplete, so it cannot disable a component that a later FadeIn has enabled.
    if (held) held.Kill();
    held = {};
}

}  // namespace

// ---------------------------------------------------------------- shake

void IdleShakeControl::Start() { basePosition_ = transform().localPosition(); }

void IdleShakeControl::Update() {
    // The clock restarts from 0 and the drawing frame adds no time, so the real interval is a
    // whole number of frames: at shakeFrequency 10 with 0.03 s frames, a draw comes every fifth
    // frame, 0.15 s apart.
    if (timer_ > 1.0f / shakeFrequency) {
        timer_ = 0.0f;
        // Offsets are taken from the base, not the present position, so the shake cannot drift
        // away.
        transform().SetLocalPosition(basePosition_ + engine::Random::insideUnitSphere() * (shakeIntensity * multiply));
    } else {
        timer_ += engine::Time::deltaTime();
    }
}

void IdleShakeControl::FadeIn(float duration, float delay) {
    KillHeld(fadeTween_);
    // Zeroed here rather than by the tween, so the weight stays 0 through the delay and the fade
    // starts from 0.
    multiply = 0.0f;
    SetEnabled(true);
    fadeTween_ = FadeWeight(*this, &multiply, 1.0f, duration, delay);
}

void IdleShakeControl::FadeOut(float duration, float delay) {
    KillHeld(fadeTween_);
    fadeTween_ = FadeWeight(*this, &multiply, 0.0f, duration, delay).OnComplete([this] {
        SetEnabled(false);
        // The last offset was drawn while the weight was still above 0, so without this the object
        // would stay slightly displaced.
        transform().SetLocalPosition(basePosition_);
    });
}

// ---------------------------------------------------------------- swing

void IdleSwingControl::Start() {
    if (useEditorRotation) {
        const engine::Vector3 e = transform().eulerAngles();
        // Wraps each angle into one turn, so -30 becomes 330.
        originalRotation = {engine::Mathf::Repeat(e.x, 360.0f), engine::Mathf::Repeat(e.y, 360.0f),
                            engine::Mathf::Repeat(e.z, 360.0f)};
    }
    // Replaces the authored phase with one from a full turn, so copies with equal settings do not
    // swing in step.
    if (randomPhase) rotateStartPhase = engine::Random::value() * kTwoPi;
}

void IdleSwingControl::Update() {
    const float s = multiply * std::sin(timer_ + rotateStartPhase);
    // The sway is added to the Euler angles before conversion: an intensity of 10 at weight 0.5
    // peaks 5 degrees from rest.
    const engine::Quaternion pose = engine::Quaternion::Euler(originalRotation + rotateIntensity * s);
    if (useLocalRotation) transform().SetLocalRotation(pose);
    else transform().SetRotation(pose);
    timer_ += rotateFrequency * engine::Time::deltaTime();
}

void IdleSwingControl::FadeIn(float duration, float delay) {
    KillHeld(fadeTween_);
    multiply = 0.0f;
    SetEnabled(true);
    fadeTween_ = FadeWeight(*this, &multiply, 1.0f, duration, delay);
}

void IdleSwingControl::FadeOut(float duration, float delay) {
    KillHeld(fadeTween_);
    fadeTween_ = FadeWeight(*this, &multiply, 0.0f, duration, delay).OnComplete([this] { SetEnabled(false); });
}

// ---------------------------------------------------------------- spin

void IdleRotateControl::Update() {
    // This adds to the present rotation instead of rebuilding it from a rest pose, so the weight
    // scales speed, and at weight 0 the object stays at the angle it has reached.
    transform().Rotate(rotationSpeed * (engine::Time::deltaTime() * multiply), true);
}

void IdleRotateControl::FadeIn(float duration, float delay) {
    KillHeld(fadeTween_);
    multiply = 0.0f;
    SetEnabled(true);
    fadeTween_ = FadeWeight(*this, &multiply, 1.0f, duration, delay);
}

void IdleRotateControl::FadeOut(float duration, float delay) {
    KillHeld(fadeTween_);
    fadeTween_ = FadeWeight(*this, &multiply, 0.0f, duration, delay).OnComplete([this] { SetEnabled(false); });
}

// ---------------------------------------------------------------- float

void IdleFloatControl::Start() {
    if (randomPhase) floatStartPhase = engine::Random::value() * kTwoPi;
    basePosition_ = transform().localPosition();
}

void IdleFloatControl::Update() {
    const float s = multiply_ * std::sin(timer_ + floatStartPhase);
    // Rebuilt from the base each frame, so any other change to the local position is overwritten
    // while this is enabled.
    transform().SetLocalPosition(basePosition_ + floatIntensity * s);
    timer_ += floatFrequency * (ignorePause ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

void IdleFloatControl::FadeIn(float duration, float delay) {
    KillHeld(fadeTween_);
    multiply_ = 0.0f;
    SetEnabled(true);
    fadeTween_ = FadeWeight(*this, &multiply_, 1.0f, duration, delay);
}

void IdleFloatControl::FadeOut(float duration, float delay) {
    KillHeld(fadeTween_);
    fadeTween_ = FadeWeight(*this, &multiply_, 0.0f, duration, delay).OnComplete([this] { SetEnabled(false); });
}

// ---------------------------------------------------------------- toggled float

void ToggleIdleFloatControl::Update() {
    const float s = fadeMultiply * std::sin(timer + floatStartPhase);
    transform().SetLocalPosition(rootPos + floatIntensity * s);
    timer += floatFrequency * engine::Time::deltaTime();
    // Dropping a full turn leaves the sine unchanged. One subtraction per frame is enough while a
    // frame advances the clock by less than 2 pi.
    if (timer >= kTwoPi) timer -= kTwoPi;
}

void ToggleIdleFloatControl::StartFloat() {
    SetEnabled(true);
    fadeMultiply = 0.0f;
    timer = 0.0f;
    // With the weight at 0, the float grows out of the object's present place without a jump.
    rootPos = transform().localPosition();
    if (randomStartPhase) floatStartPhase = engine::Random::value() * kTwoPi;
    KillHeld(fadeTween_);
    fadeTween_ = FadeWeight(*this, &fadeMultiply, 1.0f, fadeTime, 0.0f);
}

void ToggleIdleFloatControl::EndFloat() {
    KillHeld(fadeTween_);
    // Update keeps running while the weight falls, which eases the object back to rootPos;
    // disabling at once would leave it hanging mid-float.
    fadeTween_ = FadeWeight(*this, &fadeMultiply, 0.0f, fadeTime, 0.0f).OnComplete([this] { SetEnabled(false); });
}

}  // namespace Codes::Levels::Common::TweenAnim
