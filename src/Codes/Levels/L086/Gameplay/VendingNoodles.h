#pragma once
// The vending close-up's cups and pushers, and the burst when one cup hits the other.
//
// NoodleBehavior: a cup. Starts upright; InclineNoodle squeezes its upright art to the given
// amount and curve, then swaps in the tilted art for good. DoPunch wobbles it across; PlayDashline
// plays the speed lines beside it; its sorting group decides which cup is drawn in front.
//
// NoodlePushBehavior: the pusher behind a cup. FollowNoodle hangs its box on the cup (keeping its
// world place), UnfollowNoodle takes it back, MoveBack takes it back and returns it in 1 s.
//
// SlapBubble: two halves that grow in y (0.2 s, out-back), hold 0.1 s, shrink in 0.05 s and hide.
#include <string>

#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L086::Gameplay {

class NoodleBehavior : public engine::Component {
public:
    ENGINE_TYPE_NAME(NoodleBehavior)
    // Scene data.
    engine::Ref<engine::Transform> normalNoodle;
    engine::Ref<engine::Transform> inclinedNoodle;
    engine::Ref<engine::deform::Squeeze> normalNoodleSqueeze;
    engine::Ref<engine::Animator> dashlineAnimator;
    // Set up.
    engine::Ref<engine::SortingGroup> sortingGroup;
    const std::string dashlineAnimationName = "ANM_Dashline_Play";

    void Start() override;
    void SetSortingOrder(int order);
    void DoPunch();
    void PlayDashline();
    void InclineNoodle(float amount, float curve, float duration);
};

class NoodlePushBehavior : public engine::Component {
public:
    ENGINE_TYPE_NAME(NoodlePushBehavior)
    // Scene data.
    engine::Ref<engine::Transform> targetNoodle;
    engine::Ref<engine::Transform> pushBox;
    // Set up.
    engine::Vector3 pushBoxStartPosition{0, 0, 0};

    void Start() override;
    void FollowNoodle();
    void UnfollowNoodle();
    void MoveBack();
};

class SlapBubble : public engine::Component {
public:
    ENGINE_TYPE_NAME(SlapBubble)
    // Scene data.
    engine::Ref<engine::Transform> bubblePivot1;
    engine::Ref<engine::Transform> bubblePivot2;

    void Start() override;
    void PlaySlapBubbleEffect();
    void HideBubbles();
};

}  // namespace Codes::Levels::L086::Gameplay
