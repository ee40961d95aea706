/*
 * Once per physics step these movers turn the stored moveVector into a velocity for the rigidbody.
 * The free mover shortens the step at the edges of its walk area; the ranged one eases first, then
 * drops what leads further out. The platform mover probes for ground, then steers, jumps and
 * informs the spine controller or mirrors its own transform. The ground flag must be refreshed
 * before ApplyMove, since smoothing, jumping and the reported air state depend on it.
 */
#include <algorithm>

#include "Codes/Levels/Common/Characters/Mover/DefaultSpinePlatformMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverWithRangeController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::Characters::Mover {

using MorvLib::Core::Logger::D;

namespace {
// The velocity along one axis that stops a step from position p at the edges of [lo, hi].
float FreeMoverAxisInArea(float p, float v, float lo, float hi, float dt) {
    // With p 9.9, v 10, hi 10 and dt 0.02 the step would end at 10.1, so the velocity becomes 0.1
    // / 0.02 = 5 and the step ends on the edge. Past hi the quotient is negative and max makes it
    // 0: the body stops but is not pulled back.
    if (v > 0 && p + v * dt > hi) return std::max(0.0f, (hi - p) / dt);
    if (v < 0 && p + v * dt < lo) return std::min(0.0f, (lo - p) / dt);
    return v;
}
}  // namespace

void DefaultSpineFreeMoverController::FixedUpdate() {
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    engine::Vector2 v = moveVector * SpeedFactor();
    const float dt = engine::Time::fixedDeltaTime();
    // The clamp divides by dt, so a zero step leaves the velocity unclamped.
    if (keepInWalkArea && dt > 0) {
        const engine::Vector3 p = transform().position();
        v.x = FreeMoverAxisInArea(p.x, v.x, walkXRange.Min, walkXRange.Max, dt);
        v.y = FreeMoverAxisInArea(p.y, v.y, walkYRange.Min, walkYRange.Max, dt);
    }
    body->SetVelocity(v);
}

void SmoothMoverWithRangeController::FixedUpdate() {
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    engine::Vector2 v = detail::EaseStep(moveVector * SpeedFactor(), smoothedVelocity, easeStep, isSmoothCancelled);
    const engine::Vector3& p = transform().localPosition();
    // The test uses the position before this step, so the body can pass the edge by one step
    // before its outward speed is cut.
    if (p.x > screenXRange.Max) v.x = std::min(v.x, 0.0f);
    if (p.x < screenXRange.Min) v.x = std::max(v.x, 0.0f);
    if (p.y > screenYRange.Max) v.y = std::min(v.y, 0.0f);
    if (p.y < screenYRange.Min) v.y = std::max(v.y, 0.0f);
    body->SetVelocity(v);
}

void DefaultSpinePlatformMoverController::Start() {
    if (!spineController) spineController = gameObject().GetComponent<Spine::AdamDefaultSpineController>();
    if (!spineController)
        D::Err(gameObject().name() + " : spine controller is null. If not using spine, please consider FreeMover");
}

void DefaultSpinePlatformMoverController::FixedUpdate() {
    // Kept before the reset, so that OnLandEvent fires when the flag goes from false to true and
    // not on each step spent on the ground.
    const bool wasGrounded = isGrounded;
    isGrounded = false;
    if (engine::Transform* probe = groundCheck.get()) {
        const engine::Vector3 centre = probe->position();
        engine::Collider2D* found[16];
        const int count = engine::Physics2D::OverlapCircleNonAlloc(engine::Vector2(centre.x, centre.y), GroundedRadius, found, 16,
                                                                   whatIsGround);
        for (int i = 0; i < count; ++i) {
            if (&found[i]->gameObject() == &gameObject()) continue;
            isGrounded = true;
            if (!wasGrounded) OnLandEvent.Invoke();
            break;
        }
    } else if (!reportedNoGroundCheck_) {
        reportedNoGroundCheck_ = true;
        D::Err(gameObject().name() + " : the platform mover has no groundCheck; it never stands on ground");
    }
    ApplyMove(moveVector.x * engine::Time::fixedDeltaTime() * _runSpeed, isJumpRequested);
}

void DefaultSpinePlatformMoverController::ApplyMove(float move, bool jump) {
    engine::Rigidbody2D* body = Body();
    if (body) {
        const engine::Vector2 v = body->velocity();
        const float dt = engine::Time::deltaTime();
        if (isGrounded) {
            // v.y is both start and target, so only the sideways speed is eased and rising or
            // falling is left alone.
            const engine::Vector3 smoothed =
                engine::Vector3::SmoothDamp(engine::Vector3(v.x, v.y, 0), engine::Vector3(move, v.y, 0),
                                            smoothDampVelocity, _MovementSmoothing, engine::Mathf::Infinity, dt);
            body->SetVelocity(engine::Vector2(smoothed.x, smoothed.y));
            if (jump) {
                // Clearing the flag here sends this same call through the air branch below and
                // reports the body as airborne.
                isGrounded = false;
                body->AddForce(engine::Vector2(0, _jumpForce));
            }
        }
        if (!isGrounded) {
            const engine::Vector2 now = body->velocity();
            // In the air the target is half as large and the smoothing time twice as long: a move
            // of 8 aims at 4.
            const engine::Vector3 smoothed = engine::Vector3::SmoothDamp(
                engine::Vector3(now.x, now.y, 0), engine::Vector3(0.5f * move, now.y, 0), smoothDampVelocity,
                _MovementSmoothing * 2, engine::Mathf::Infinity, dt);
            body->SetVelocity(engine::Vector2(smoothed.x, smoothed.y));
        }
    }
    if (auto* controller = spineController.get()) {
        controller->OnMoveSpinePlatformUpdate(body ? body->velocity() : engine::Vector2::zero(), !isGrounded);
    } else if ((move > 0 && !isFacingRight) || (move < 0 && isFacingRight)) {
        isFacingRight = !isFacingRight;
        engine::Vector3 scale = transform().localScale();
        scale.x = -scale.x;
        transform().SetLocalScale(scale);
    }
    // Dropped even when the body was in the air, so a jump asked for there does not wait for the
    // landing.
    isJumpRequested = false;
}

}  // namespace Codes::Levels::Common::Characters::Mover
