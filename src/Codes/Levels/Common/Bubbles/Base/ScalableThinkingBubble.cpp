/*
 * Builds the open and close animations of a thought cloud as tween sequences, and moves its main
 * bubble between a home place and an enlarged one. Start records the authored scales and the
 * container's position, and later animations aim at those records, so it must run before the
 * bubble is opened. Opening and closing each replace the sequence in bubbleSequence. Enlarging and
 * shrinking run separate tweens on the container, the main bubble and its outline, and check that
 * sequence first.
 */
#include "Codes/Levels/Common/Bubbles/Base/ScalableThinkingBubble.h"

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

void ScalableThinkingBubble::Start() {
    if (!subBubble0 || !subBubble1 || !mainBubble || !subBubbleOutline0 || !subBubbleOutline1 || !mainBubbleOutline ||
        !mainBubbleContainer || !enlargedMainBubbleTarget)
        D::Err("[Scalable Thinking Bubble] - " + gameObject().name() +
               " lacks a bubble, an outline, the container or the marker; those parts do not animate");
    // The scales must be read before the parts are zeroed below; read afterwards they would be
    // zero and the bubbles would open to nothing.
    if (subBubble0) subBubble0Scale = subBubble0->localScale();
    if (subBubble1) subBubble1Scale = subBubble1->localScale();
    if (mainBubble) mainBubbleScale = mainBubble->localScale();
    // With the defaults this is (10, 10, 1), and the enlarged outline opens to (10.3, 10.3, 1).
    enlargedScale = Vector3(enlargedMainBubbleScale, enlargedMainBubbleScale, 1.0f);
    outlineScaleOffset = Vector3(outlineWidth, outlineWidth, 0.0f);
    if (mainBubbleContainer) containerHomePosition = mainBubbleContainer->localPosition();
    if (closeInitially) {
        Zero(subBubble0);
        Zero(subBubbleOutline0);
        Zero(subBubble1);
        Zero(subBubbleOutline1);
        Zero(mainBubble);
        Zero(mainBubbleOutline);
    }
    // The hook comes last so that an override finds the scales and the home position recorded and
    // can already open the bubble.
    OnBubbleInitialize();
}

engine::Tween ScalableThinkingBubble::CreateOpenTween(Transform* t, const Vector3& scale, bool enlargedStep) {
    // An empty tween tells AppendStep that the part is unset.
    if (!t) return {};
    // A tween still scaling this part, such as one from MoveMainBubble, would otherwise compete
    // with the new one over the same scale.
    tween::Kill(*t);
    return tween::Scale(*t, scale, enlargedStep ? enlargedTweenTime : bubbleTweenTime).SetEase(openEase);
}

engine::Tween ScalableThinkingBubble::CreateCloseTween(Transform* t, bool enlargedStep) {
    if (!t) return {};
    tween::Kill(*t);
    return tween::Scale(*t, Vector3::zero(), enlargedStep ? enlargedTweenTime : bubbleTweenTime).SetEase(closeEase);
}

engine::Sequence ScalableThinkingBubble::NewBubbleSequence() {
    // An enlargement waiting for the old sequence to complete goes with it, but the enlarged flag
    // stays set, so a following opening grows the main bubble to the large scale itself.
    if (bubbleSequence) bubbleSequence.Kill();
    // Its steps call into this component: it dies with it.
    bubbleSequence = tween::NewSequence().SetTarget(*this);
    bubbleSequence.AppendCallback([this] { OnBubbleSequenceStart(); });
    return bubbleSequence;
}

void ScalableThinkingBubble::OpenBubbles() {
    open = true;
    engine::Sequence s = NewBubbleSequence();
    AppendStep(s, CreateOpenTween(subBubble0.get(), subBubble0Scale, false),
               CreateOpenTween(subBubbleOutline0.get(), subBubble0Scale + outlineScaleOffset, false), bubbleTweenTime);
    s.AppendInterval(betweenBubbleTime);
    AppendStep(s, CreateOpenTween(subBubble1.get(), subBubble1Scale, false),
               CreateOpenTween(subBubbleOutline1.get(), subBubble1Scale + outlineScaleOffset, false), bubbleTweenTime);
    s.AppendInterval(betweenBubbleTime);
    // The flag is read while the sequence is built, not when this step is reached. An
    // EnlargeBubble call during a normal opening therefore leaves these steps as they are and
    // enlarges the bubble afterwards.
    if (enlarged) {
        s.AppendCallback([this] { PlaceContainerAtTarget(); });
        AppendStep(s, CreateOpenTween(mainBubble.get(), enlargedScale, true),
                   CreateOpenTween(mainBubbleOutline.get(), enlargedScale + outlineScaleOffset, true), enlargedTweenTime);
    } else {
        s.AppendCallback([this] { PlaceContainerAtHome(); });
        AppendStep(s, CreateOpenTween(mainBubble.get(), mainBubbleScale, false),
                   CreateOpenTween(mainBubbleOutline.get(), mainBubbleScale + outlineScaleOffset, false), bubbleTweenTime);
    }
    s.AppendCallback([this] { OnBubbleSequenceComplete(); });
}

void ScalableThinkingBubble::CloseBubbles() {
    open = false;
    engine::Sequence s = NewBubbleSequence();
    // The flag only picks the duration here; the target is zero either way, so the bubble shrinks
    // from whatever size it has.
    AppendStep(s, CreateCloseTween(mainBubble.get(), enlarged), CreateCloseTween(mainBubbleOutline.get(), enlarged),
               enlarged ? enlargedTweenTime : bubbleTweenTime);
    s.AppendInterval(betweenBubbleTime);
    AppendStep(s, CreateCloseTween(subBubble1.get(), false), CreateCloseTween(subBubbleOutline1.get(), false),
               bubbleTweenTime);
    s.AppendInterval(betweenBubbleTime);
    AppendStep(s, CreateCloseTween(subBubble0.get(), false), CreateCloseTween(subBubbleOutline0.get(), false),
               bubbleTweenTime);
    s.AppendCallback([this] { OnBubbleSequenceComplete(); });
}

void ScalableThinkingBubble::EnlargeBubble() {
    enlarged = true;
    if (!open) return;
    // Only an opening can be running at this point, since CloseBubbles clears the open flag and
    // the check above has then returned.
    if (bubbleSequence && bubbleSequence.IsAlive()) {
        // After the running sequence (its completion action is the bubble's only one).
        bubbleSequence.OnComplete([this] { EnlargeNow(); });
        return;
    }
    EnlargeNow();
}

void ScalableThinkingBubble::ShrinkBubble() {
    enlarged = false;
    // An enlargement still waiting for the running sequence is withdrawn: it would enlarge the
    // bubble right after this shrink.
    if (bubbleSequence && bubbleSequence.IsAlive()) bubbleSequence.OnComplete(nullptr);
    // While the bubble is closed or closing only the flag changes, and the next opening uses the
    // home place and the normal size.
    if (open) MoveMainBubble(containerHomePosition, mainBubbleScale);
}

// The move and both scalings last enlargeTweenTime, so they arrive together. They are not part of
// bubbleSequence, so EnlargeBubble does not wait for them.
void ScalableThinkingBubble::MoveMainBubble(const Vector3& position, const Vector3& scale) {
    if (Transform* container = mainBubbleContainer.get()) {
        // Dropping the previous move lets a reversal halfway start from where the container is
        // now, with no second move pulling the other way.
        tween::Kill(*container);
        tween::LocalMove(*container, position, enlargeTweenTime, false).SetEase(moveEase);
    }
    ScaleTo(mainBubble.get(), scale, enlargeTweenTime, moveEase);
    ScaleTo(mainBubbleOutline.get(), scale + outlineScaleOffset, enlargeTweenTime, moveEase);
}

void ScalableThinkingBubble::ScaleTo(Transform* t, const Vector3& scale, float duration, engine::Ease ease) {
    if (!t) return;
    tween::Kill(*t);
    tween::Scale(*t, scale, duration).SetEase(ease);
}

void ScalableThinkingBubble::PlaceContainerAtTarget() {
    if (mainBubbleContainer && enlargedMainBubbleTarget)
        mainBubbleContainer->SetLocalPosition(enlargedMainBubbleTarget->localPosition());
}

void ScalableThinkingBubble::PlaceContainerAtHome() {
    if (mainBubbleContainer) mainBubbleContainer->SetLocalPosition(containerHomePosition);
}

void ScalableThinkingBubble::EnlargeNow() {
    // Without a marker neither the move nor the growth happens here, whereas an opening with the
    // enlarged flag set still grows the bubble, with the container left where it stands.
    if (!enlargedMainBubbleTarget) return;
    MoveMainBubble(enlargedMainBubbleTarget->localPosition(), enlargedScale);
}

}  // namespace Codes::Levels::Common::Bubbles::Base
