#pragma once
// AbstractMoverController: the base of the movers, the components that turn an actor's requested
// direction into motion of a 2D rigid body. Move() stores the request; the body changes only in
// the physics step (FixedUpdate), every step, so a held direction keeps the body moving.
//
// The speed factor of every mover but the platformer is moveSpeed x the physics step length,
// clamped to [0, maxMoveMagnitude]: 4 with the defaults and the 0.02 s step. The velocity is
// the requested direction times that factor. (The factor grows with the step length, so a
// longer physics step makes every actor faster; the levels are tuned for 0.02 s.)
//
// Freezing (FreezeRigidbodySimulation): the request and the velocity become zero; frozen, the
// body is simulated only when enableSimulationWhenFrozen and takes constraintsOnFrozen;
// unfrozen, it is simulated again with the freeze-rotation constraint alone, whatever it had.
//
// Without rb2d the body operations log an error once and do nothing.
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Characters::Mover {

class AbstractMoverController : public engine::Component,
                                public FrameworkContainer::Interface::IMoverController {
public:
    ENGINE_TYPE_NAME(AbstractMoverController)

    // Scene data: the body this mover drives.
    engine::Ref<engine::Rigidbody2D> rb2d;
    // Upper bound of the speed factor.
    float maxMoveMagnitude = 8;
    // Speed before it is scaled by the physics step.
    float moveSpeed = 200;
    // The last requested direction.
    engine::Vector2 moveVector;

    void SetMaxMoveSpeed(float maxMoveLimit) override { maxMoveMagnitude = maxMoveLimit; }
    float GetMaxMoveSpeed() override { return maxMoveMagnitude; }
    void FreezeRigidbodySimulation(bool isFrozen, bool enableSimulationWhenFrozen,
                                   engine::RigidbodyConstraints2D constraintsOnFrozen) override;
    // The request: the raw input vector; a release passes the released value (normally zero).
    virtual void Move(engine::Vector2 direction) {}
    // The base step: the velocity becomes moveVector x the speed factor.
    void FixedUpdate() override;

    void SetMoveSpeed(float speed) { moveSpeed = speed; }
    float GetMoveSpeed() const { return moveSpeed; }

    // moveSpeed x the physics step length, clamped to [0, maxMoveMagnitude].
    float SpeedFactor() const;

protected:
    AbstractMoverController() = default;
    // rb2d, or null after an error line (once).
    engine::Rigidbody2D* Body();

private:
    bool reportedNoBody_ = false;
};

namespace detail {
// One eased physics step: the velocity for `target`, easing `smoothed` by easeStep (clamped to
// [0, 1]) of the gap; with `cancelled` the target itself, `smoothed` left as it was.
engine::Vector2 EaseStep(const engine::Vector2& target, engine::Vector2& smoothed, float easeStep, bool cancelled);
}  // namespace detail

}  // namespace Codes::Levels::Common::Characters::Mover
