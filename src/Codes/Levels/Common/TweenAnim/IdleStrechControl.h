#pragma once
// IdleStrechControl: sways a deformed sprite by driving a stretch modifier's amount with a sine,
// stretchIntensity x multiplier x sin(phase), the phase advancing by stretchFrequency radians per
// second of scaled time. FadeIn and FadeOut tween the weight as IdleScaleControl does. Without a
// stretch modifier (none set and none on the object) the step does nothing.
#include "engine/core/Ref.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::TweenAnim {

class IdleStrechControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdleStrechControl)

    bool randomPhase = false;
    float stretchStartPhase = 10.0f;
    float stretchIntensity = 0.02f;
    float stretchFrequency = 10.0f;
    // The driven modifier; when empty at start, the one on this object.
    engine::Ref<engine::deform::Stretch> _strech;

    void FadeIn(float duration, float delay);
    void FadeOut(float duration, float delay);

    float multiplier() const { return multiplier_; }
    float phaseTime() const { return phaseTime_; }

    void Start() override;
    void Update() override;

private:
    float multiplier_ = 1.0f;
    float phaseTime_ = 0.0f;
    engine::Tween fadeTween_;
};

}  // namespace Codes::Levels::Common::TweenAnim
