#pragma once
// A concurrent node: when the machine stops and its conditions hold, it runs its actions once.
// It takes no part in the per-frame update.
#include "MorvLib/FStateMachine/ConcurrentStateMachineNode.h"

namespace MorvLib::FStateMachine {

class OnExitStateMachine : public ConcurrentStateMachineNode {
public:
    const char* TypeName() const override { return "OnExitStateMachine"; }

protected:
    // Runs the actions once when the conditions hold, then ends them and disables the conditions.
    void OnGraphStopped() override;
};

}  // namespace MorvLib::FStateMachine
