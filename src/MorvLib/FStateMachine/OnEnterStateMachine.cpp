/*
 * Starts the actions at graph start and uses the node's status to remember whether they still need
 * running.
 */
#include "MorvLib/FStateMachine/OnEnterStateMachine.h"

namespace MorvLib::FStateMachine {

using engine::Status;

void OnEnterStateMachine::OnGraphStarted() {
    ConcurrentStateMachineNode::OnGraphStarted();
    if (!_conditionList->Check(graphAgent(), graphBlackboard())) {
        SetStatus(Status::Failure);
        return;
    }
    SetStatus(_actionList->Execute(graphAgent(), graphBlackboard()));
}

void OnEnterStateMachine::Update() {
    // After Failure or Success nothing runs here, so conditions that failed at the start are not
    // checked again.
    if (status() == Status::Running) SetStatus(_actionList->Execute(graphAgent(), graphBlackboard()));
}

}  // namespace MorvLib::FStateMachine
