#pragma once
// ForceBasedMoverController: each physics step pushes the body with the force moveVector x the
// speed factor (continuous force); the velocity is never set.
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"

namespace Codes::Levels::Common::Characters::Mover {

class ForceBasedMoverController : public AbstractMoverController {
public:
    ENGINE_TYPE_NAME(ForceBasedMoverController)
    void Move(engine::Vector2 direction) override { moveVector = direction; }
    void FixedUpdate() override {
        if (engine::Rigidbody2D* body = Body()) body->AddForce(moveVector * SpeedFactor());
    }
};

}  // namespace Codes::Levels::Common::Characters::Mover
