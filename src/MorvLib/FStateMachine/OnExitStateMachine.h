#pragma once
// A concurrent node: when the machine stops and its conditions hold, it runs its actions once.
// It takes no part in the per-frame update.
#include <memory>

#include "MorvLib/FStateMachine/StateMachineGraphNode.h"
#include "engine/graph/Tasks.h"

namespace MorvLib::FStateMachine {

class OnExitStateMachine : public StateMachineGraphNode {
public:
    OnExitStateMachine();
    const char* TypeName() const override { return "OnExitStateMachine"; }

    std::unique_ptr<engine::ConditionList> _conditionList;
    std::unique_ptr<engine::ActionList> _actionList;

    int maxInConnections() const override { return 0; }
    int maxOutConnections() const override { return 0; }
    bool allowAsPrime() const override { return false; }

protected:
    void OnValidate() override;
    void OnGraphStarted() override;
    void OnGraphStopped() override;
};

}  // namespace MorvLib::FStateMachine
