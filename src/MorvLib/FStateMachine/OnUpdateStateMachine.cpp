/*
 * Checks the conditions anew at each update, so running actions can be cut short and executed
 * again later.
 */
#include "MorvLib/FStateMachine/OnUpdateStateMachine.h"

namespace MorvLib::FStateMachine {

using engine::Status;

void OnUpdateStateMachine::Update() {
    if (_conditionList->Check(graphAgent(), graphBlackboard())) {
        SetStatus(_actionList->Execute(graphAgent(), graphBlackboard()));
        return;
    }
    _actionList->EndAction(false);
    SetStatus(Status::Failure);
}

}  // namespace MorvLib::FStateMachine
