#include "MorvLib/FStateMachine/OnEnterStateMachine.h"

namespace MorvLib::FStateMachine {

using engine::ActionList;
using engine::ConditionList;
using engine::Status;

OnEnterStateMachine::OnEnterStateMachine() { OnValidate(); }

void OnEnterStateMachine::OnValidate() {
    if (!_conditionList) _conditionList = std::make_unique<ConditionList>(ConditionList::Mode::AllTrueRequired);
    if (!_actionList) _actionList = std::make_unique<ActionList>(ActionList::Mode::Parallel);
}

void OnEnterStateMachine::OnGraphStarted() {
    _conditionList->Enable(graphAgent(), graphBlackboard());
    if (!_conditionList->Check(graphAgent(), graphBlackboard())) {
        SetStatus(Status::Failure);
        return;
    }
    SetStatus(_actionList->Execute(graphAgent(), graphBlackboard()));
}

void OnEnterStateMachine::Update() {
    if (status() == Status::Running) SetStatus(_actionList->Execute(graphAgent(), graphBlackboard()));
}

void OnEnterStateMachine::OnGraphStopped() {
    _conditionList->Disable();
    _actionList->EndAction(false);
}

}  // namespace MorvLib::FStateMachine
