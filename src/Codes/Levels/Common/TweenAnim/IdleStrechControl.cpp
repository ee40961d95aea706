/*
 * Sways a stretch modifier by a sine whose size follows a fade weight. Start settles the phase and
 * the modifier, Update writes the amount, and the fades change the weight Update reads.
 */
#include "Codes/Levels/Common/TweenAnim/IdleStrechControl.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::TweenAnim {

void IdleStrechControl::Start() {
    if (randomPhase) stretchStartPhase = engine::Random::value() * 2.0f * std::numbers::pi_v<float>;
    // An assigned modifier wins over the lookup. Finding none is just logged, and Update then
    // advances its phase with nothing to write.
    if (!_strech) {
        _strech = gameObject().GetComponent<engine::deform::Stretch>();
        if (!_strech) engine::Log::Info("IdleStrechControl: no stretch modifier is attached to " + gameObject().name());
    }
}

void IdleStrechControl::Update() {
    const float s = std::sin(phaseTime_ + stretchStartPhase);
    // At intensity 0.02 and weight 0.5 the amount peaks at 0.01.
    if (engine::deform::Stretch* stretch = _strech.get()) stretch->SetAmount(stretchIntensity * multiplier_ * s);
    phaseTime_ += stretchFrequency * engine::Time::deltaTime();
}

void IdleStrechControl::FadeIn(float duration, float delay) {
    // Stops an unfinished FadeOut from still driving the weight down and disabling the component
    // after this call.
    if (fadeTween_) fadeTween_.Kill();
    multiplier_ = 0.0f;
    SetEnabled(true);
    fadeTween_ = engine::tween::To([this] { return multiplier_; }, [this](float v) { multiplier_ = v; }, 1.0f, duration)
                     .SetDelay(delay)
                     .SetTarget(*this);
}

void IdleStrechControl::FadeOut(float duration, float delay) {
    if (fadeTween_) fadeTween_.Kill();
    // The component stays enabled until the weight reaches 0, so the sway shrinks away instead of
    // freezing part-way.
    fadeTween_ = engine::tween::To([this] { return multiplier_; }, [this](float v) { multiplier_ = v; }, 0.0f, duration)
                     .SetDelay(delay)
                     .SetTarget(*this)
                     .OnComplete([this] { SetEnabled(false); });
}

}  // namespace Codes::Levels::Common::TweenAnim
