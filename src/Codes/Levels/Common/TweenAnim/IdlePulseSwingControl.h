#pragma once
// IdlePulseSwingControl: an occasional decaying wobble about the local Z axis. A pulse is a
// chain of linear rotation tweens to (0, 0, a): +maxSwing over d/2, then swingsPerPulse swings
// of d each starting at -maxSwing and multiplied by -swingDecayMult after each, then 0 over d/2,
// with d = pulseDuration / (swingsPerPulse + 1). After each pulse comes a pause drawn from
// pulseIntervalRange. Enabling starts a pulse at once; disabling cancels the pending pause and
// the running pulse and puts the object back at the angles it had when the component was made.
//
// The targets are absolute angles (0, 0, a), as the scenes were tuned with: an object whose rest
// rotation is not zero swings about 0, not about its rest pose.
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::TweenAnim {

class IdlePulseSwingControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdlePulseSwingControl)

    MorvLib::Types::MinMaxFloat pulseIntervalRange{1.0f, 1.0f};
    float pulseDuration = 1.0f;
    float maxSwing = 1.0f;
    float swingDecayMult = 0.5f;
    int swingsPerPulse = 3;

    const engine::Vector3& restEulerAngles() const { return restEulerAngles_; }
    // The running pulse (none while pausing).
    const engine::Sequence& pulseSequence() const { return pulseSequence_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayPulse();
    void ScheduleNextPulse();

    engine::Sequence pulseSequence_;
    TesskUtil::Core::FluentExt::RxTimerInfo pulseTimer_;
    bool hasTimer_ = false;
    engine::Vector3 restEulerAngles_;
};

}  // namespace Codes::Levels::Common::TweenAnim
