#pragma once
// A concurrent node: when the machine starts and its conditions hold, it runs its actions and
// keeps running them in every per-frame update until they have finished. Never current; no
// transitions; never the start node.
#include "MorvLib/FStateMachine/ConcurrentStateMachineNode.h"

namespace MorvLib::FStateMachine {

class OnEnterStateMachine : public ConcurrentStateMachineNode, public IUpdatable {
public:
    const char* TypeName() const override { return "OnEnterStateMachine"; }

    void Update() override;

protected:
    void OnGraphStarted() override;
};

}  // namespace MorvLib::FStateMachine
