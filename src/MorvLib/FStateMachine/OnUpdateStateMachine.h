#pragma once
// A concurrent node: in every per-frame update of the machine it runs its actions while its
// conditions hold, and ends them (as failed) while they do not.
#include "MorvLib/FStateMachine/ConcurrentStateMachineNode.h"

namespace MorvLib::FStateMachine {

class OnUpdateStateMachine : public ConcurrentStateMachineNode, public IUpdatable {
public:
    const char* TypeName() const override { return "OnUpdateStateMachine"; }

    void Update() override;
};

}  // namespace MorvLib::FStateMachine
