#pragma once
// DefaultHandMoverController: the velocity follows the request at once (the base step).
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"

namespace Codes::Levels::Common::Characters::Mover {

class DefaultHandMoverController : public AbstractMoverController {
public:
    ENGINE_TYPE_NAME(DefaultHandMoverController)
    void Move(engine::Vector2 direction) override { moveVector = direction; }
};

}  // namespace Codes::Levels::Common::Characters::Mover
