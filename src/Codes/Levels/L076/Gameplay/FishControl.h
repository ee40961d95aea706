#pragma once
// A fish of the fishing level: it swims straight across at the horizontal speed drawn when it is
// made (from the left mirrored and to the right, from the right to the left) and flees up or
// down from the hook when it comes within escapeDistance: every physics step a force of
// escapeForce x the fixed step x sqrt(1 / d) away from the hook (up when the fish is level with
// it or above), d the distance less fishSize and at least 0.01; farther away its vertical speed
// dies away by 5 % a step. The vertical speed stays within fishMaxEscapeSpeedY both ways; the
// horizontal speed is never changed again. A fish carries no hookable item: it is never caught.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L076::Gameplay {

class FishControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(FishControl)

    engine::Ref<engine::Transform> fishHookTrigger;
    float fishSize = 0.0f;
    float fishSpeedMinX = 2.0f;
    float fishSpeedMaxX = 3.0f;
    float swimSpeedX = 0.0f;
    float fishMaxEscapeSpeedY = 5.0f;
    float escapeForce = 4.0f;
    float escapeDistance = 5.0f;
    engine::Ref<engine::Rigidbody2D> fishRigidbody;

    void InitializeFish(bool isFromLeft, engine::Transform* hookTrigger);
    float GetDistanceToHook() const;
    engine::Vector2 GetEscapeDirection() const;
    // The force of one physics step at distance d (already limited to 0.01 or more).
    float EscapeForceAt(float d, float fixedDeltaTime) const;

    void FixedUpdate() override;
};

}  // namespace Codes::Levels::L076::Gameplay
