#include "MorvLib/FStateMachine/StateMachineGraphNode.h"

#include <typeinfo>

#include "MorvLib/FStateMachine/FiniteStateMachine.h"

namespace MorvLib::FStateMachine {

FiniteStateMachine& StateMachineGraphNode::FSM() const {
    // A reference cast throws std::bad_cast for a graph of another kind.
    return dynamic_cast<FiniteStateMachine&>(graph());
}

std::string StateMachineGraphNode::ToString() const { return name() + " (" + TypeName() + ")"; }

}  // namespace MorvLib::FStateMachine
