/*
 * Forwards triggers by state name to the owner's machine. The one-argument form goes through the
 * two-argument one, so the check for a missing graph stands in one place.
 */
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"

#include "MorvLib/FStateMachine/FSMachineState.h"

namespace MorvLib::FStateMachine {

FSMachineState* FiniteStateMachineOwner::TriggerState(const std::string& stateName) {
    return TriggerState(stateName, FiniteStateMachine::TransitionCallMode::Normal);
}

FSMachineState* FiniteStateMachineOwner::TriggerState(const std::string& stateName,
                                                      FiniteStateMachine::TransitionCallMode mode) {
    FiniteStateMachine* fsm = graph();
    if (!fsm) return nullptr;
    return fsm->TriggerState(stateName, mode);
}

}  // namespace MorvLib::FStateMachine
