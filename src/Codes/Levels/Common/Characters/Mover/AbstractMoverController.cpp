/*
 * Turns the stored request into body velocity at each physics step, and stops or releases the body
 * on demand. The steps go through Body(), which reports a missing body once, so a mover without
 * one does not log at every step.
 */
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::Characters::Mover {

using MorvLib::Core::Logger::D;

engine::Rigidbody2D* AbstractMoverController::Body() {
    engine::Rigidbody2D* body = rb2d.get();
    if (!body && !reportedNoBody_) {
        reportedNoBody_ = true;
        D::Err(gameObject().name() + " : the mover has no rigid body (rb2d)");
    }
    return body;
}

float AbstractMoverController::SpeedFactor() const {
    // With the 0.02 s step, a moveSpeed of 500 gives 10, which the default maximum cuts to 8.
    return engine::Mathf::Clamp(moveSpeed * engine::Time::fixedDeltaTime(), 0.0f, maxMoveMagnitude);
}

void AbstractMoverController::FixedUpdate() {
    if (engine::Rigidbody2D* body = Body()) body->SetVelocity(moveVector * SpeedFactor());
}

void AbstractMoverController::FreezeRigidbodySimulation(bool isFrozen, bool enableSimulationWhenFrozen,
                                                        engine::RigidbodyConstraints2D constraintsOnFrozen) {
    // Cleared before the body is looked up, so the request is dropped even without one; a kept
    // request would set the velocity again at the next FixedUpdate.
    moveVector = engine::Vector2::zero();
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    body->SetVelocity(engine::Vector2::zero());
    if (isFrozen) {
        body->SetSimulated(enableSimulationWhenFrozen);
        body->SetConstraints(constraintsOnFrozen);
    } else {
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        body->SetSimulated(true);
    }
}

namespace detail {
engine::Vector2 EaseStep(const engine::Vector2& target, engine::Vector2& smoothed, float easeStep, bool cancelled) {
    if (cancelled) return target;
    const float t = engine::Mathf::Clamp01(easeStep);
    // From 0 towards 4 with a step of 0.25, smoothed becomes 1, then 1.75: the gap shrinks by a
    // quarter each time.
    smoothed = smoothed + (target - smoothed) * t;
    return smoothed;
}
}  // namespace detail

}  // namespace Codes::Levels::Common::Characters::Mover
