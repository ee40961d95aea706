#pragma once
// ThinkingBubble: a thought cloud of two small bubbles leading to a main bubble, each with a
// slightly larger outline object. OpenBubbles scales them in smallest first, CloseBubbles
// scales them out main bubble first; each step is one bubble and its outline together
// (`bubbleTweenTime`), with `betweenBubbleTime` between steps (1.2 s in all by default).
//
// At start the authored scales of the three bubbles are recorded as the open scales; an
// outline opens to its bubble's scale plus (outlineWidth, outlineWidth, 0). With
// `closeInitially` every part starts at zero. Either call may come at any time: it kills the
// sequence built last where it stands, and every step starts from the scale its part has when
// the step begins. Nothing reports the end of a sequence.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::Bubbles::Base {

class ThinkingBubble : public engine::Component {
public:
    ENGINE_TYPE_NAME(ThinkingBubble)

    engine::Ref<engine::Transform> subBubble0;
    engine::Ref<engine::Transform> subBubble1;
    engine::Ref<engine::Transform> mainBubble;
    engine::Ref<engine::Transform> subBubbleOutline0;
    engine::Ref<engine::Transform> subBubbleOutline1;
    engine::Ref<engine::Transform> mainBubbleOutline;
    float outlineWidth = 0.3f;
    float bubbleTweenTime = 0.2f;
    float betweenBubbleTime = 0.3f;
    engine::Ease openEase = engine::Ease::OutBack;
    engine::Ease closeEase = engine::Ease::OutQuad;
    bool closeInitially = true;
    // Run time.
    engine::Sequence bubbleSequence;
    engine::Vector3 subBubble0Scale;
    engine::Vector3 subBubble1Scale;
    engine::Vector3 mainBubbleScale;
    engine::Vector3 outlineScaleOffset;

    void Start() override;
    void OpenBubbles();
    void CloseBubbles();

private:
    engine::Tween CreateOpenTween(engine::Transform* t, const engine::Vector3& scale);
    engine::Tween CreateCloseTween(engine::Transform* t);
};

}  // namespace Codes::Levels::Common::Bubbles::Base
