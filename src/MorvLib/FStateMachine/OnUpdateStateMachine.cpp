#include "MorvLib/FStateMachine/OnUpdateStateMachine.h"

namespace MorvLib::FStateMachine {

using engine::ActionList;
using engine::ConditionList;
using engine::Status;

OnUpdateStateMachine::OnUpdateStateMachine() { OnValidate(); }

void OnUpdateStateMachine::OnValidate() {
    if (!_conditionList) _conditionList = std::make_unique<ConditionList>(ConditionList::Mode::AllTrueRequired);
    if (!_actionList) _actionList = std::make_unique<ActionList>(ActionList::Mode::Parallel);
}

void OnUpdateStateMachine::OnGraphStarted() { _conditionList->Enable(graphAgent(), graphBlackboard()); }

void OnUpdateStateMachine::Update() {
    if (_conditionList->Check(graphAgent(), graphBlackboard())) {
        SetStatus(_actionList->Execute(graphAgent(), graphBlackboard()));
        return;
    }
    _actionList->EndAction(false);
    SetStatus(Status::Failure);
}

void OnUpdateStateMachine::OnGraphStopped() {
    _conditionList->Disable();
    _actionList->EndAction(false);
}

}  // namespace MorvLib::FStateMachine
