#pragma once
// ScalableThinkingBubble: a thought cloud like ThinkingBubble whose main bubble can be
// enlarged: its container glides to a marker and the main bubble grows to a large uniform
// scale (moments of inspiration); shrinking brings it back. Subclasses hear when the bubble
// has started up and when each open or close sequence begins and ends.
//
// Two flags, both changed at the call: `open` (OpenBubbles sets it, CloseBubbles clears it)
// and `enlarged` (EnlargeBubble sets it, ShrinkBubble clears it).
//  - OpenBubbles: the small bubbles, then the container is placed (at the marker when
//    enlarged, else at home) just before the main bubble grows (to `enlargedScale` over
//    `enlargedTweenTime` when enlarged).
//  - CloseBubbles: main bubble first, at the size it has; the container stays where it is.
//  - EnlargeBubble while closed only remembers it for the next opening; while a sequence runs
//    it waits for that sequence to complete; else the move starts at once.
//  - ShrinkBubble moves back to home at once when open, and withdraws an enlargement still
//    waiting for a running sequence.
// The tween builders kill their part's tweens when the sequence is built, so a call stops an
// enlarge or shrink move of the bubble parts at once (the container's move goes on).
// Outlines are always their bubble's scale plus (outlineWidth, outlineWidth, 0).
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::Bubbles::Base {

class ScalableThinkingBubble : public engine::Component {
public:
    ENGINE_TYPE_NAME(ScalableThinkingBubble)

    engine::Ref<engine::Transform> subBubble0;
    engine::Ref<engine::Transform> subBubble1;
    engine::Ref<engine::Transform> mainBubble;
    engine::Ref<engine::Transform> subBubbleOutline0;
    engine::Ref<engine::Transform> subBubbleOutline1;
    engine::Ref<engine::Transform> mainBubbleOutline;
    // Carries the main bubble and its outline; enlarging moves it.
    engine::Ref<engine::Transform> mainBubbleContainer;
    // A marker under the container's parent: its local position is the enlarged place.
    engine::Ref<engine::Transform> enlargedMainBubbleTarget;
    float enlargedMainBubbleScale = 10.0f;
    float outlineWidth = 0.3f;
    float bubbleTweenTime = 0.2f;
    float enlargedTweenTime = 0.2f;
    float betweenBubbleTime = 0.3f;
    float enlargeTweenTime = 0.5f;
    engine::Ease openEase = engine::Ease::OutBack;
    engine::Ease closeEase = engine::Ease::OutQuad;
    engine::Ease moveEase = engine::Ease::InOutQuad;
    bool closeInitially = true;
    // Run time.
    bool open = false;
    bool enlarged = false;
    engine::Sequence bubbleSequence;
    engine::Vector3 subBubble0Scale;
    engine::Vector3 subBubble1Scale;
    engine::Vector3 mainBubbleScale;
    engine::Vector3 enlargedScale;
    engine::Vector3 outlineScaleOffset;
    engine::Vector3 containerHomePosition;

    void Start() override;
    void OpenBubbles();
    void CloseBubbles();
    void EnlargeBubble();
    void ShrinkBubble();

protected:
    // The last step of start-up.
    virtual void OnBubbleInitialize() {}
    // The last step of every open and close sequence.
    virtual void OnBubbleSequenceComplete() {}
    // The first step of every open and close sequence.
    virtual void OnBubbleSequenceStart() {}

private:
    engine::Tween CreateOpenTween(engine::Transform* t, const engine::Vector3& scale, bool enlargedStep);
    engine::Tween CreateCloseTween(engine::Transform* t, bool enlargedStep);
    void MoveMainBubble(const engine::Vector3& position, const engine::Vector3& scale);
    void ScaleTo(engine::Transform* t, const engine::Vector3& scale, float duration, engine::Ease ease);
    void PlaceContainerAtTarget();
    void PlaceContainerAtHome();
    void EnlargeNow();
    engine::Sequence NewBubbleSequence();
};

}  // namespace Codes::Levels::Common::Bubbles::Base
