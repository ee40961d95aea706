/*
 * Hands a non-null stateEvent to BaseStateMainFlow; a null one is dropped without any message.
 */
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"

#include "Codes/FlowMachine/BaseStateMainFlow.h"

namespace Codes::FlowMachine {

void SubscribeFlowEventCommand::OnExecute() {
    if (stateEvent) BaseStateMainFlow::AddThisToLevelFlow(stateEvent);
}

}  // namespace Codes::FlowMachine
