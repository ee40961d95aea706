#pragma once
// IdleScaleControl: a gentle breathing pulse of the object's local scale. Each frame the scale is
// baseScale + scaleIntensity x sin(phase) x multiply (an absolute offset per axis), then the
// phase advances by scaleFrequency radians per second of scaled time. FadeIn and FadeOut tween
// the weight `multiply`; a finished fade-out switches the component off.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common {

class IdleScaleControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdleScaleControl)

    bool randomPhase = false;
    float scaleStartPhase = 10.0f;
    engine::Vector3 scaleIntensity{0.0f, 0.02f, 0.0f};
    float scaleFrequency = 10.0f;
    float multiply = 1.0f;

    // Weight from 0 to 1 over `duration` after `delay`; enables the component.
    void FadeIn(float duration, float delay);
    // Weight to 0 over `duration` after `delay`; disables the component when done.
    void FadeOut(float duration, float delay);

    const engine::Vector3& baseScale() const { return baseScale_; }
    float phaseTime() const { return phaseTime_; }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 baseScale_{1.0f, 1.0f, 1.0f};
    float phaseTime_ = 0.0f;
    engine::Tween fadeTween_;
};

}  // namespace Codes::Levels::Common
