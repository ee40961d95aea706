#pragma once
// Adam's eyelids. One number, the openness (1 awake, 0 asleep), drifts down by
// sleepyValueAutoChangeSpeed per second while Adam lies still and no scare or hand holds it;
// when it reaches 0 the level ends ("To End", then "End" to the level's flow, once). Every frame
// the eyelid material's "_EyeOpen" becomes asleep + (awake - asleep) x openness x blink factor,
// and the vision box goes to the model as (min x, max x, min y, max y) in screen pixels of the
// main camera: the vision collider sized boxWidth by a height from the openness clamped to 0..1
// (blinks do not enter), or (0, 0, 0, 0) while a scare holds the eyes.
//
// The drift and the end wait for the flow's "Interaction": the eyes do not fall asleep during the
// introduction. Blinks come in bursts every 5 to 10 s (one blink of 0.25 s at the defaults); the
// light tweens the openness to 3 (on) or 1 (off), the hand's control to 1, each over 0.5 s
// out-cubic. A scare (ForceOpenEyeWhenScared) pops the eyes to 1.2, holds, double-blinks (1.0 s
// with a 0.4 s hold) and holds the eyes stunned for stunDuration; a second scare restarts the
// sequence but the first scare's timer still ends the stun at its own time.
#include <string>

#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L010::Container::ViewController {

class SpookyEyelidController : public SpookyNightViewController {
public:
    ENGINE_TYPE_NAME(SpookyEyelidController)

    // Scene data.
    engine::Ref<engine::BoxCollider2D> visionCollider;
    engine::Ref<engine::Transform> leftDownMark;
    engine::Ref<engine::Transform> rightTopMark;
    // Parameters.
    float eyeOpenValue = 1.0f;
    float blinkEyeModifier = 1.0f;
    float sleepyValueAutoChangeSpeed = -0.02f;
    float awakeEyeOpenValue = 0.5f;
    float asleepEyeOpenValue = 0.0f;
    float stunDuration = 5.0f;
    float awakeBoxHeight = 1.0f;
    float asleepBoxHeight = 1.0f;
    float boxWidth = 29.0f;
    MorvLib::Types::MinMaxFloat autoBlinkIntervalRange{5.0f, 10.0f};
    MorvLib::Types::MinMaxInt autoBlinkConsecutiveCountRange{1, 2};
    engine::Ref<engine::SpriteRenderer> eyelidRenderer;
    std::string eyeOpenPropertyName = "_EyeOpen";
    // The openness drifts only while the level's flow is in "Interaction".
    bool driftOnlyInInteraction = true;
    // State.
    bool isStunned = false;
    engine::Sequence blinkSequence;
    float autoBlinkInterval = 0.0f;
    float autoBlinkCount = 0.0f;
    float autoBlinkTimer = 0.0f;
    bool isAsleep = false;
    bool isHandControl = false;

    void Start() override;
    void Update() override;
    void ForceOpenEyeWhenScared(float holdDuration);
    // The material value the last frame drew (for tests and the renderer's stand-in).
    float MaterialValue() const { return asleepEyeOpenValue + (awakeEyeOpenValue - asleepEyeOpenValue) * (eyeOpenValue * blinkEyeModifier); }

private:
    void UpdateEyelidMaterial();
    void UpdateVisionBox();
    void TickAutoBlink();
    void ResetAutoBlinkTimer();
    void EndStun();
    void TweenOpenness(float to);
    bool MayDrift();

    engine::Tween opennessTween_;
};

}  // namespace Codes::Levels::L010::Container::ViewController
