#pragma once
// Sent by a scene component about itself: queues it to be wired to the level flow's callbacks
// for the state-event interfaces it implements. Runs at once when sent.
#include "Codes/FlowMachine/IStateEvent.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::FlowMachine {

class SubscribeFlowEventCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SubscribeFlowEventCommand(IStateEvent* stateEvent) : stateEvent(stateEvent) {}

    IStateEvent* stateEvent = nullptr;

protected:
    // BaseStateMainFlow::AddThisToLevelFlow(stateEvent), unless it is null.
    void OnExecute() override;
};

}  // namespace Codes::FlowMachine
