#pragma once
// SmoothMoverWithRangeController: the eased mover, kept inside a range of local positions. After
// the eased step, motion that leads further out of screenXRange / screenYRange is stopped on that
// axis (the body's velocity only, not smoothedVelocity); a body outside may move back in, and
// nothing pushes it back.
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"
#include "MorvLib/Types/MinMax.h"

namespace Codes::Levels::Common::Characters::Mover {

class SmoothMoverWithRangeController : public AbstractMoverController {
public:
    ENGINE_TYPE_NAME(SmoothMoverWithRangeController)

    float easeStep = 0.1f;
    MorvLib::Types::MinMaxFloat screenXRange;
    MorvLib::Types::MinMaxFloat screenYRange;
    engine::Vector2 smoothedVelocity;
    bool isSmoothCancelled = false;

    void Move(engine::Vector2 direction) override { moveVector = direction; }
    void StopImmediately() {
        smoothedVelocity = engine::Vector2::zero();
        if (engine::Rigidbody2D* body = Body()) body->SetVelocity(engine::Vector2::zero());
    }
    void CancelSmooth(bool cancel) { isSmoothCancelled = cancel; }
    void FixedUpdate() override;
};

}  // namespace Codes::Levels::Common::Characters::Mover
