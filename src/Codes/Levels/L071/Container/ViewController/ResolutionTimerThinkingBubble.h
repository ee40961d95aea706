#pragma once
// The thinking bubble over Adam while a resolution is played. OpenBubbles pops it open in three
// steps (the small bubble, a pause, the middle one, a pause, the main bubble with its timer ring
// and outline together; 1.2 s with the defaults), CloseBubbles runs the same steps backwards to
// scale zero. Each replaces the running sequence, so a close during the opening starts from the
// scales reached. StartTimer refills the ring ("_ClipValue" 1 on the ring's own material) and
// drains it linearly to 0 over the given time, then sends ResolveResolutionCommand; a new
// StartTimer drops the running one without completing it, so only the new one resolves.
#include <string>

#include "Codes/Levels/L071/Container/NewYearResolutionContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L071::Container::ViewController {

class ResolutionTimerThinkingBubble : public NewYearResolutionViewController {
public:
    ENGINE_TYPE_NAME(ResolutionTimerThinkingBubble)
    static constexpr const char* kClipValue = "_ClipValue";
    // The ring material's property id of kClipValue.
    static inline const int ClipValueId = engine::Shader::PropertyToID(kClipValue);

    // Scene data.
    engine::Ref<engine::Transform> subBubble0;
    engine::Ref<engine::Transform> subBubble1;
    engine::Ref<engine::Transform> mainBubble;
    engine::Ref<engine::Transform> subBubbleOutline0;
    engine::Ref<engine::Transform> subBubbleOutline1;
    engine::Ref<engine::Transform> mainBubbleOutline;
    engine::Ref<engine::Transform> mainBubbleTimerOutline;
    engine::Ref<engine::SpriteRenderer> mainBubbleTimerOutlineRenderer;
    float outlineWidth = 0.3f;
    float timerOutlineWidth = 0.6f;
    float bubbleTweenTime = 0.2f;
    float betweenBubbleTime = 0.3f;
    engine::Ease openEase = engine::Ease::OutBack;
    engine::Ease closeEase = engine::Ease::OutQuad;
    bool closeInitially = true;

    // Run time.
    engine::Sequence bubbleSequence;
    engine::Vector3 subBubble0Scale, subBubble1Scale, mainBubbleScale;
    engine::Vector3 outlineOffset, timerOutlineOffset;
    std::shared_ptr<engine::Material> timerMaterial;
    engine::Tween timerTween;

    void Start() override;
    void OpenBubbles();
    void CloseBubbles();
    void StartTimer(float duration);
    // The ring's fill, 1 (whole) to 0 (empty); 1 before any timer.
    float ClipValue() const { return clipValue_; }

private:
    void OnTimerComplete();
    void SetClipValue(float value);
    float clipValue_ = 1.0f;
};

}  // namespace Codes::Levels::L071::Container::ViewController
