/*
 * Turns a collision with Adam into a physics impulse for the body and a separately simulated hop
 * for the visible rock. Kick sets hopSpeed, and Hop consumes it on each fixed step, moving,
 * bouncing and rolling the visible part.
 */
#include "Codes/Levels/L101/Rock/RockController.h"

#include <cmath>

#include "Codes/Levels/L101/AdamInCreditRollMainActorController.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L101::Rock {

namespace Kit = Common::Kit;

// Rescales the length and keeps the direction. With the range 0.5 to 3, a length of 6 is halved to
// 3 and one of 0.25 is doubled to 0.5. Zero is returned unchanged, as it has no direction and
// would divide by zero.
engine::Vector3 RockController::ClampKickVelocity(const engine::Vector3& v) const {
    const float length = v.magnitude();
    if (length > kickSpeedClampRange.Max) return v * (kickSpeedClampRange.Max / length);
    if (length != 0.0f && length < kickSpeedClampRange.Min) return v * (kickSpeedClampRange.Min / length);
    return v;
}

void RockController::Start() { rockRigidbody = gameObject().GetComponent<engine::Rigidbody2D>(); }

void RockController::Kick(const engine::Vector2& relativeVelocity) {
    const engine::Vector3 v = ClampKickVelocity({relativeVelocity.x, relativeVelocity.y, 0});
    if (auto* body = rockRigidbody.get()) body->AddForce(engine::Vector2(v.x, v.y) * kickSpeed, engine::ForceMode2D::Impulse);
    // Replaces the hop speed rather than adding to it, even in mid-air. A clamped speed of 3 gives
    // an impulse of 7.5 and a hop speed of 6.
    hopSpeed = v.magnitude() * kickHeightMultiply;
}

void RockController::OnCollisionEnter2D(engine::Collision2D& collision) {
    auto* other = collision.gameObject;
    if (!other || !other->GetComponent<AdamInCreditRollMainActorController>()) return;
    Kick(collision.relativeVelocity);
}

void RockController::FixedUpdate() { Hop(engine::Time::fixedDeltaTime()); }

void RockController::Hop(float dt) {
    auto* visible = rockBody.get();
    if (!visible) return;
    // Gravity is skipped only when both speed and height are below their thresholds, so a resting
    // rock isn't pulled down again.
    if (std::fabs(hopSpeed) >= speedThreshold || visible->localPosition().y >= heightThreshold) hopSpeed += rockBodyGravity * dt;
    if (visible->localPosition().y < 0.0f) {
        hopSpeed = -hopSpeed * rockBodyBounciness;
        visible->SetLocalPosition({0, 0, 0});
    }
    // Both tests are needed: at the top of a hop the speed also passes through zero, and the rock
    // must not snap down from there.
    if (std::fabs(hopSpeed) < speedThreshold && visible->localPosition().y < heightThreshold) {
        hopSpeed = 0.0f;
        visible->SetLocalPosition({0, 0, 0});
    }
    visible->SetPosition(visible->position() + engine::Vector3(0, hopSpeed * dt, 0));
    const float slide = rockRigidbody ? rockRigidbody->velocity().magnitude() : 0.0f;
    visible->Rotate({0, 0, -(slide * kickRotateMultiply * dt)});
    // Letters can be pressed only while the rock is at ground height, not while it hops over them.
    if (auto* trigger = rockPressTrigger.get()) trigger->SetEnabled(visible->localPosition().y <= heightThreshold);
}

void RockEndTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<RockController>()) return;
    Kit::UnlockAchievement("L101_A1", {.logFirst = true});
}

}  // namespace Codes::Levels::L101::Rock
