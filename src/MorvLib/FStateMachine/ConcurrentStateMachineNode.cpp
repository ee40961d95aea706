/*
 * Creates the condition and action lists of a node that runs beside the states and ties them to
 * the graph's start and stop; starting the actions is left to derived classes.
 */
#include "MorvLib/FStateMachine/ConcurrentStateMachineNode.h"

namespace MorvLib::FStateMachine {

using engine::ActionList;
using engine::ConditionList;

// The qualified call states what happens anyway: during construction an override in a derived
// class is not reached.
ConcurrentStateMachineNode::ConcurrentStateMachineNode() { ConcurrentStateMachineNode::OnValidate(); }

void ConcurrentStateMachineNode::OnValidate() {
    // A list that is already there is kept, so validating again loses nothing.
    if (!_conditionList) _conditionList = std::make_unique<ConditionList>(ConditionList::Mode::AllTrueRequired);
    if (!_actionList) _actionList = std::make_unique<ActionList>(ActionList::Mode::Parallel);
}

void ConcurrentStateMachineNode::OnGraphStarted() { _conditionList->Enable(graphAgent(), graphBlackboard()); }

void ConcurrentStateMachineNode::OnGraphStopped() {
    _conditionList->Disable();
    _actionList->EndAction(false);
}

}  // namespace MorvLib::FStateMachine
