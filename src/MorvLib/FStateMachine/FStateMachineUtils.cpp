/*
 * Adds an action to a state's enter list, which takes over its ownership.
 */
#include "MorvLib/FStateMachine/FStateMachineUtils.h"

#include <stdexcept>

namespace MorvLib::FStateMachine {

engine::ActionTask& FStateMachineUtils::AddEnterAction(SuperActionState& state, std::unique_ptr<engine::ActionTask> action) {
    // Null is refused before the list is touched, so a failed call leaves the state unchanged.
    if (!action) throw std::invalid_argument("AddEnterAction: the action is null");
    return state._onEnterList->Add(std::move(action));
}

}  // namespace MorvLib::FStateMachine
