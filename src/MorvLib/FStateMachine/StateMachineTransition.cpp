/*
 * Passes enabling and disabling on to the optional condition and gives the target node as a state.
 */
#include "MorvLib/FStateMachine/StateMachineTransition.h"

#include "MorvLib/FStateMachine/FSMachineState.h"

namespace MorvLib::FStateMachine {

void StateMachineTransition::EnableCondition(engine::Component* agent, engine::Blackboard* blackboard) {
    if (engine::ConditionTask* c = condition()) c->Enable(agent, blackboard);
}

void StateMachineTransition::DisableCondition() {
    if (engine::ConditionTask* c = condition()) c->Disable();
}

// The pointer form of dynamic_cast yields null on a mismatch, where a reference cast would throw.
FSMachineState* StateMachineTransition::targetState() const { return dynamic_cast<FSMachineState*>(&targetNode()); }

}  // namespace MorvLib::FStateMachine
