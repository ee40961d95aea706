#pragma once
// Adam's hand over the alarm clock: it moves between the hour button (left) and the minute
// button (right), and its index finger presses and lets go.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L071::Gameplay::WakingEarly {

class WakingEarlyAdamHand : public engine::Component {
public:
    ENGINE_TYPE_NAME(WakingEarlyAdamHand)

    // Scene data (the targets sit under the hand's parent).
    engine::Ref<engine::Transform> handTransform;
    engine::Ref<engine::Transform> indexPivot;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    float handMoveTime = 0.4f;
    float pressIndexRot = 15.0f;
    float pressInTime = 0.05f;
    float pressOutTime = 0.1f;
    // Run time.
    float indexRestAngle = 0.0f;

    void OnStart();
    void MoveHand(bool left);
    void PressButton();
    void ReleaseButton();
};

}  // namespace Codes::Levels::L071::Gameplay::WakingEarly
