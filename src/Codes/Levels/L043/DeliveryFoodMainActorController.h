#pragma once
// The delivery hand of the cup-noodle level: a hand that moves and presses exactly as the base
// hand does. It is never the level's main actor (the left hand is). The scene lays one on the
// phone; registering no input, it stays there: the fork's table jabs press the phone's buttons.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"

namespace Codes::Levels::L043 {

class DeliveryFoodMainActorController : public Common::Characters::Base::AbstractHandMainActorController {
public:
    ENGINE_TYPE_NAME(DeliveryFoodMainActorController)
    DeliveryFoodMainActorController() { isSetMainActor = false; }
};

}  // namespace Codes::Levels::L043
