#pragma once
// The status of a graph node, a connection or an action: what its last execution reported.
#include "engine/core/Format.h"

namespace engine {

enum class Status {
    Failure = 0,  // finished without success
    Success = 1,  // finished with success
    Running = 2,  // started and not finished yet
    Resting = 3,  // not started (or reset since)
};
ENGINE_ENUM_NAMES(Status, "Failure", "Success", "Running", "Resting")

}  // namespace engine
