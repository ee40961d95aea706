#pragma once
// BusStopMainActorController: the main actor of the bus-stop level. So far only its place in the
// scene is read (by the bus's sound); the level's own behaviour joins it with the level.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"

namespace Codes::Levels::L003 {

class BusStopMainActorController : public Common::Characters::Base::LevelMainActorController {
public:
    ENGINE_TYPE_NAME(BusStopMainActorController)
};

}  // namespace Codes::Levels::L003
