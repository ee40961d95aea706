/*
 * Gives the actions a single Execute at graph stop; EndAction then cuts off those still running.
 */
#include "MorvLib/FStateMachine/OnExitStateMachine.h"

namespace MorvLib::FStateMachine {

void OnExitStateMachine::OnGraphStopped() {
    if (_conditionList->Check(graphAgent(), graphBlackboard())) _actionList->Execute(graphAgent(), graphBlackboard());
    _actionList->EndAction(false);
    _conditionList->Disable();
}

}  // namespace MorvLib::FStateMachine
