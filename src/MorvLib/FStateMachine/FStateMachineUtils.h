#pragma once
// Helpers for graphs authored in code.
#include <memory>

#include "MorvLib/FStateMachine/SuperActionState.h"
#include "engine/graph/Tasks.h"

namespace MorvLib::FStateMachine {

struct FStateMachineUtils {
    // Appends the action to the state's enter list and returns it.
    static engine::ActionTask& AddEnterAction(SuperActionState& state, std::unique_ptr<engine::ActionTask> action);
};

}  // namespace MorvLib::FStateMachine
