/*
 * Plays a bend that dies out: PulseBend arms the state, and Update steps it until the amplitude is
 * used up.
 */
#include "Codes/Levels/Common/TweenAnim/PulseBendControl.h"

#include <cmath>
#include <numbers>

#include "engine/time/Time.h"

namespace Codes::Levels::Common::TweenAnim {

void PulseBendControl::PulseBend() {
    isPulsing_ = true;
    currentIntensity_ = bendIntensity;
    pulseTime_ = 0.0f;
    // Mirroring a falling phase about pi / 2 keeps its sine but makes it rise: 2.5 becomes about
    // 0.64, and both have a sine near 0.60.
    pulseStartPhase_ = std::cos(lastPhase_) < 0.0f ? std::numbers::pi_v<float> - lastPhase_ : lastPhase_;
}

void PulseBendControl::Update() {
    if (!isPulsing_) return;
    const float dt = engine::Time::deltaTime();
    const float phase = pulseStartPhase_ + pulseTime_ + bendStartDeg * std::numbers::pi_v<float> / 180.0f;
    lastPhase_ = phase;
    if (engine::deform::Bend* b = bend.get()) b->SetAngle(std::sin(phase) * currentIntensity_);
    pulseTime_ += bendFrequency * dt;
    currentIntensity_ -= bendIntensityDecreaseSpeed * dt;
    // The default intensity of 10, falling by 1 per second, ends a pulse after about 10 seconds.
    if (currentIntensity_ <= 0.0f) {
        currentIntensity_ = 0.0f;
        isPulsing_ = false;
    }
}

}  // namespace Codes::Levels::Common::TweenAnim
