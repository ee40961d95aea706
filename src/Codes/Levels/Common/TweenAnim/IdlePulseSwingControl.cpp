/*
 * Repeats a wobble in a loop that feeds itself: PlayPulse builds a sequence whose completion calls
 * ScheduleNextPulse, and that timer calls PlayPulse again. While enabled, either the sequence or
 * the timer is pending, and OnDisable cancels whichever it finds.
 */
#include "Codes/Levels/Common/TweenAnim/IdlePulseSwingControl.h"

#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::TweenAnim {

using engine::Ease;
using engine::Vector3;
namespace tween = engine::tween;

// Taken before the first pulse turns the object, since OnDisable writes these angles back.
void IdlePulseSwingControl::Awake() { restEulerAngles_ = transform().localEulerAngles(); }

void IdlePulseSwingControl::OnEnable() { PlayPulse(); }

void IdlePulseSwingControl::OnDisable() {
    if (hasTimer_) {
        pulseTimer_.DisposableTimer.Dispose();
        hasTimer_ = false;
    }
    if (pulseSequence_) {
        pulseSequence_.Kill();
        pulseSequence_ = engine::Sequence();
    }
    transform().SetLocalEulerAngles(restEulerAngles_);
}

void IdlePulseSwingControl::PlayPulse() {
    // The two half steps at the ends account for the extra 1: a duration of 1 with 3 swings gives
    // d = 0.25, and 0.125 + 3 x 0.25 + 0.125 = 1.
    const float d = pulseDuration / static_cast<float>(swingsPerPulse + 1);
    engine::Transform& t = transform();
    auto swingTo = [&t](float angle, float seconds) {
        return tween::LocalRotate(t, Vector3(0.0f, 0.0f, angle), seconds, engine::RotateMode::Shortest).SetEase(Ease::Linear);
    };
    engine::Sequence s = tween::NewSequence();
    s.SetTarget(*this);
    s.Append(swingTo(maxSwing, d * 0.5f));
    float a = -maxSwing;
    for (int i = 0; i < swingsPerPulse; ++i) {
        s.Append(swingTo(a, d));
        // Flips the side and shrinks the swing: the defaults give -1, 0.5, -0.25.
        a *= -swingDecayMult;
    }
    s.Append(swingTo(0.0f, d * 0.5f));
    s.OnComplete([this] {
        // Cleared before the pause begins, so OnDisable finds just the timer to cancel.
        pulseSequence_ = engine::Sequence();
        ScheduleNextPulse();
    });
    pulseSequence_ = s;
}

void IdlePulseSwingControl::ScheduleNextPulse() {
    const float pause = MorvLib::Types::MinMaxExtensions::RandomInRange(pulseIntervalRange);
    pulseTimer_ = TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, pause, [this] {
        hasTimer_ = false;
        PlayPulse();
    });
    hasTimer_ = true;
}

}  // namespace Codes::Levels::Common::TweenAnim
