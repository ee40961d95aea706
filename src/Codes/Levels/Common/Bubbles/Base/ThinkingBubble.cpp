/*
 * Animates a thought cloud open and closed with one tween sequence at a time, held in
 * bubbleSequence. Start takes the target scales from the parts themselves, so it has to run before
 * the first opening. Each later call kills the old sequence and fills a new one step by step
 * through AppendStep, which keeps the timing of the other parts when one is unset.
 */
#include "Codes/Levels/Common/Bubbles/Base/ThinkingBubble.h"

#include "Codes/Levels/Common/Bubbles/Base/BubbleSteps.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Bubbles::Base {

using engine::Transform;
using engine::Vector3;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

using BubbleSteps::AppendStep;
using BubbleSteps::Zero;

void ThinkingBubble::Start() {
    if (!subBubble0 || !subBubble1 || !mainBubble || !subBubbleOutline0 || !subBubbleOutline1 || !mainBubbleOutline)
        D::Err("[Thinking Bubble] - " + gameObject().name() + " lacks a bubble or an outline; those parts do not animate");
    // These reads must come before the zeroing below, which would otherwise be recorded as the
    // open scale.
    if (subBubble0) subBubble0Scale = subBubble0->localScale();
    if (subBubble1) subBubble1Scale = subBubble1->localScale();
    if (mainBubble) mainBubbleScale = mainBubble->localScale();
    // With the default width of 0.3, a bubble authored at (1, 1, 1) gets an outline that opens to
    // (1.3, 1.3, 1).
    outlineScaleOffset = Vector3(outlineWidth, outlineWidth, 0.0f);
    if (closeInitially) {
        Zero(subBubble0);
        Zero(subBubbleOutline0);
        Zero(subBubble1);
        Zero(subBubbleOutline1);
        Zero(mainBubble);
        Zero(mainBubbleOutline);
    }
}

engine::Tween ThinkingBubble::CreateOpenTween(Transform* t, const Vector3& scale) {
    if (!t) return {};
    return tween::Scale(*t, scale, bubbleTweenTime).SetEase(openEase);
}

engine::Tween ThinkingBubble::CreateCloseTween(Transform* t) {
    if (!t) return {};
    return tween::Scale(*t, Vector3::zero(), bubbleTweenTime).SetEase(closeEase);
}

void ThinkingBubble::OpenBubbles() {
    // Two live sequences would drive the same parts towards different scales.
    if (bubbleSequence) bubbleSequence.Kill();
    bubbleSequence = tween::NewSequence();
    // With the default times the first small bubble grows from 0 to 0.2 s, the second from 0.5 to
    // 0.7 s and the main bubble from 1.0 to 1.2 s.
    AppendStep(bubbleSequence, CreateOpenTween(subBubble0.get(), subBubble0Scale),
               CreateOpenTween(subBubbleOutline0.get(), subBubble0Scale + outlineScaleOffset), bubbleTweenTime);
    bubbleSequence.AppendInterval(betweenBubbleTime);
    AppendStep(bubbleSequence, CreateOpenTween(subBubble1.get(), subBubble1Scale),
               CreateOpenTween(subBubbleOutline1.get(), subBubble1Scale + outlineScaleOffset), bubbleTweenTime);
    bubbleSequence.AppendInterval(betweenBubbleTime);
    AppendStep(bubbleSequence, CreateOpenTween(mainBubble.get(), mainBubbleScale),
               CreateOpenTween(mainBubbleOutline.get(), mainBubbleScale + outlineScaleOffset), bubbleTweenTime);
}

void ThinkingBubble::CloseBubbles() {
    if (bubbleSequence) bubbleSequence.Kill();
    bubbleSequence = tween::NewSequence();
    // Closing needs no recorded scale, as each part goes to zero from its present size. Parts
    // already at zero still take up their steps, so closing a closed cloud lasts the full time.
    AppendStep(bubbleSequence, CreateCloseTween(mainBubble.get()), CreateCloseTween(mainBubbleOutline.get()),
               bubbleTweenTime);
    bubbleSequence.AppendInterval(betweenBubbleTime);
    AppendStep(bubbleSequence, CreateCloseTween(subBubble1.get()), CreateCloseTween(subBubbleOutline1.get()),
               bubbleTweenTime);
    bubbleSequence.AppendInterval(betweenBubbleTime);
    AppendStep(bubbleSequence, CreateCloseTween(subBubble0.get()), CreateCloseTween(subBubbleOutline0.get()),
               bubbleTweenTime);
}

}  // namespace Codes::Levels::Common::Bubbles::Base
