#pragma once
// The rock on Adam's way. Adam walking into it kicks it: its body slides on under 2D physics
// while the visible rock (rockBody, whose local y is a simulated height) hops and bounces above
// its shadow and rolls. On the ground it presses letters through rockPressTrigger. At the end of
// its way RockEndTrigger unlocks "L101_A1".
#include "Codes/Levels/L101/Container/CreditRollContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L101::Rock {

// The marker of the rock's letter-pressing trigger.
class RockPressTriggerDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(RockPressTriggerDetector)
};

class RockController : public Container::CreditRollViewController {
public:
    ENGINE_TYPE_NAME(RockController)

    engine::Ref<engine::Transform> rockBody;
    engine::Ref<engine::Collider2D> rockPressTrigger;
    float kickHeightMultiply = 2.0f;
    MorvLib::Types::MinMaxFloat kickSpeedClampRange{0.5f, 3.0f};
    float kickRotateMultiply = 10.0f;
    float kickSpeed = 2.5f;
    float rockBodyGravity = -10.0f;
    float rockBodyBounciness = 0.6f;
    float speedThreshold = 0.01f;
    float heightThreshold = 0.01f;
    engine::Ref<engine::Rigidbody2D> rockRigidbody;
    float hopSpeed = 0.0f;

    engine::Vector3 ClampKickVelocity(const engine::Vector3& v) const;
    // The kick of a collision with this relative velocity: the impulse added and the new hop speed.
    void Kick(const engine::Vector2& relativeVelocity);
    // One physics step of the hop of `dt` seconds.
    void Hop(float dt);

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
};

class RockEndTrigger : public Container::CreditRollViewController {
public:
    ENGINE_TYPE_NAME(RockEndTrigger)
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Codes::Levels::L101::Rock
