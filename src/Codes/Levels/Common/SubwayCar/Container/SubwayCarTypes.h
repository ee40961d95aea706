#pragma once
// The two enumerations of the subway-car world.
#include "engine/core/Format.h"

namespace Codes::Levels::Common::SubwayCar::Container {

// The car's phase between two stations.
enum class ESubwayCarState { Starting = 0, Moving = 1, Stopping = 2, Stopped = 3 };
ENGINE_ENUM_NAMES(ESubwayCarState, "Starting", "Moving", "Stopping", "Stopped")

// What the passengers react to: about to arrive, arrived with open doors, leaving.
enum class EStationBroadcast { ReadyArrive = 0, Arrive = 1, Leaving = 2 };
ENGINE_ENUM_NAMES(EStationBroadcast, "ReadyArrive", "Arrive", "Leaving")

}  // namespace Codes::Levels::Common::SubwayCar::Container
