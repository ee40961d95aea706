/*
 * Writes a sine of its phase clock as the twist angle, then advances the clock, which runs on even
 * without a modifier.
 */
#include "Codes/Levels/Common/TweenAnim/IdleTwistControl.h"

#include <cmath>

#include "engine/time/Time.h"

namespace Codes::Levels::Common::TweenAnim {

void IdleTwistControl::Update() {
    const float s = std::sin(phaseTime_ + twistStartPhase);
    if (engine::deform::Twist* twist = _twist.get()) twist->SetAngle(twistIntensity * s);
    phaseTime_ += twistFrequency * engine::Time::deltaTime();
}

}  // namespace Codes::Levels::Common::TweenAnim
