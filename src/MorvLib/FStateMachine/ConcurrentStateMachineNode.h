#pragma once
// The common part of the concurrent nodes (OnEnterStateMachine, OnUpdateStateMachine,
// OnExitStateMachine): a condition list (all must hold) and a parallel action list, no
// connections in or out, never the start node. Each kind decides when its actions run.
#include <memory>

#include "MorvLib/FStateMachine/StateMachineGraphNode.h"
#include "engine/graph/Tasks.h"

namespace MorvLib::FStateMachine {

class ConcurrentStateMachineNode : public StateMachineGraphNode {
public:
    std::unique_ptr<engine::ConditionList> _conditionList;
    std::unique_ptr<engine::ActionList> _actionList;

    int maxInConnections() const override { return 0; }
    int maxOutConnections() const override { return 0; }
    bool allowAsPrime() const override { return false; }

protected:
    ConcurrentStateMachineNode();

    // Fills in the lists when missing.
    void OnValidate() override;
    // Enables the conditions.
    void OnGraphStarted() override;
    // Disables the conditions, then ends the actions (as failed).
    void OnGraphStopped() override;
};

}  // namespace MorvLib::FStateMachine
