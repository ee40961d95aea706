#include "MorvLib/FStateMachine/OnExitStateMachine.h"

namespace MorvLib::FStateMachine {

using engine::ActionList;
using engine::ConditionList;

OnExitStateMachine::OnExitStateMachine() { OnValidate(); }

void OnExitStateMachine::OnValidate() {
    if (!_conditionList) _conditionList = std::make_unique<ConditionList>(ConditionList::Mode::AllTrueRequired);
    if (!_actionList) _actionList = std::make_unique<ActionList>(ActionList::Mode::Parallel);
}

void OnExitStateMachine::OnGraphStarted() { _conditionList->Enable(graphAgent(), graphBlackboard()); }

void OnExitStateMachine::OnGraphStopped() {
    if (_conditionList->Check(graphAgent(), graphBlackboard())) _actionList->Execute(graphAgent(), graphBlackboard());
    _actionList->EndAction(false);
    _conditionList->Disable();
}

}  // namespace MorvLib::FStateMachine
