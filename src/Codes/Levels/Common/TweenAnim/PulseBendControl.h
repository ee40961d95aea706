#pragma once
// PulseBendControl: a decaying bend wobble started on demand. PulseBend starts (or restarts) a
// pulse at full amplitude bendIntensity, continuing from the phase the bend last had (moving
// upwards); each frame the bend angle is sin(phase) x the amplitude, the phase advances by
// bendFrequency radians per second and the amplitude falls by bendIntensityDecreaseSpeed per
// second until it reaches 0. The last value stays written.
#include "engine/core/Ref.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::TweenAnim {

class PulseBendControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(PulseBendControl)

    float bendStartDeg = 0.0f;
    float bendFrequency = 5.0f;
    float bendIntensity = 10.0f;
    float bendIntensityDecreaseSpeed = 1.0f;
    engine::Ref<engine::deform::Bend> bend;

    void PulseBend();

    bool isPulsing() const { return isPulsing_; }
    float currentIntensity() const { return currentIntensity_; }

    void Update() override;

private:
    float currentIntensity_ = 0.0f;
    float pulseTime_ = 0.0f;
    float pulseStartPhase_ = 0.0f;
    float lastPhase_ = 0.0f;
    bool isPulsing_ = false;
};

}  // namespace Codes::Levels::Common::TweenAnim
