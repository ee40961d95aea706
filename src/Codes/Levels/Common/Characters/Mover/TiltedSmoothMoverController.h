#pragma once
// TiltedSmoothMoverController: the eased mover on a tilted floor. Up and down on the input run
// along depthAxis (normalised; a zero axis ignores them) times depthSpeedMultiply.
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"

namespace Codes::Levels::Common::Characters::Mover {

class TiltedSmoothMoverController : public AbstractMoverController {
public:
    ENGINE_TYPE_NAME(TiltedSmoothMoverController)

    float easeStep = 0.1f;
    engine::Vector2 smoothedVelocity;
    bool isSmoothCancelled = false;
    engine::Vector2 depthAxis{0.0f, 1.0f};
    float depthSpeedMultiply = 1.0f;

    // moveVector = (x, 0) + normalised depthAxis x y x depthSpeedMultiply.
    void Move(engine::Vector2 direction) override {
        moveVector = engine::Vector2(direction.x, 0.0f) + depthAxis.normalized() * direction.y * depthSpeedMultiply;
    }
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
