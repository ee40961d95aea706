/*
 * Rebuilds the scale each frame from the base recorded in Start, so rounding never accumulates and
 * a weight of 0 gives exactly the base. The fades touch only the weight, which Update reads.
 */
#include "Codes/Levels/Common/IdleScaleControl.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common {

void IdleScaleControl::Start() {
    // Replaces the authored start phase with one from a full turn, so that objects sharing the
    // same settings do not pulse in step.
    if (randomPhase) scaleStartPhase = engine::Random::value() * 2.0f * std::numbers::pi_v<float>;
    baseScale_ = transform().localScale();
}

void IdleScaleControl::Update() {
    const float s = std::sin(phaseTime_ + scaleStartPhase);
    transform().SetLocalScale(baseScale_ + scaleIntensity * (s * multiply));
    phaseTime_ += scaleFrequency * engine::Time::deltaTime();
}

void IdleScaleControl::FadeIn(float duration, float delay) {
    // Both fades write the same weight, and a leftover fade-out would also disable the component
    // at its end, in the middle of a fade-in.
    if (fadeTween_) fadeTween_.Kill();
    multiply = 0.0f;
    SetEnabled(true);
    fadeTween_ = engine::tween::To([this] { return multiply; }, [this](float v) { multiply = v; }, 1.0f, duration)
                     .SetDelay(delay)
                     .SetTarget(*this);
}

void IdleScaleControl::FadeOut(float duration, float delay) {
    if (fadeTween_) fadeTween_.Kill();
    fadeTween_ = engine::tween::To([this] { return multiply; }, [this](float v) { multiply = v; }, 0.0f, duration)
                     .SetDelay(delay)
                     .SetTarget(*this)
                     .OnComplete([this] { SetEnabled(false); });
}

}  // namespace Codes::Levels::Common
