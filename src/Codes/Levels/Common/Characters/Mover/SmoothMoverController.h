#pragma once
// SmoothMoverController: the velocity eases towards the request by easeStep of the remaining gap
// each physics step (per step, not per second). With the smoothing cancelled the velocity
// follows the request at once and smoothedVelocity keeps its value, so the ease resumes from it.
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"

namespace Codes::Levels::Common::Characters::Mover {

class SmoothMoverController : public AbstractMoverController {
public:
    ENGINE_TYPE_NAME(SmoothMoverController)

    float easeStep = 0.1f;
    engine::Vector2 smoothedVelocity;
    bool isSmoothCancelled = false;

    void Move(engine::Vector2 direction) override { moveVector = direction; }
    // The body stops now; a held direction accelerates it again from zero at the next step.
    void StopImmediately() {
        smoothedVelocity = engine::Vector2::zero();
        if (engine::Rigidbody2D* body = Body()) body->SetVelocity(engine::Vector2::zero());
    }
    void CancelSmooth(bool cancel) { isSmoothCancelled = cancel; }
    void FixedUpdate() override {
        engine::Rigidbody2D* body = Body();
        if (!body) return;
        body->SetVelocity(detail::EaseStep(moveVector * SpeedFactor(), smoothedVelocity, easeStep, isSmoothCancelled));
    }
};

}  // namespace Codes::Levels::Common::Characters::Mover
