#pragma once
// IdleTwistControl: twists a deformed sprite back and forth, twist angle = twistIntensity x
// sin(phase + twistStartPhase) degrees, the phase advancing by twistFrequency radians per second
// of scaled time. No fades and no start step; without a twist modifier it does nothing.
#include "engine/core/Ref.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::TweenAnim {

class IdleTwistControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdleTwistControl)

    float twistStartPhase = 0.0f;
    float twistFrequency = 5.0f;
    float twistIntensity = 10.0f;
    engine::Ref<engine::deform::Twist> _twist;

    float phaseTime() const { return phaseTime_; }
    void Update() override;

private:
    float phaseTime_ = 0.0f;
};

}  // namespace Codes::Levels::Common::TweenAnim
