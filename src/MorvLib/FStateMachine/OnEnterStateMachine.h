#pragma once
// A concurrent node: when the machine starts and its conditions hold, it runs its actions and
// keeps running them in every per-frame update until they have finished. Never current; no
// transitions; never the start node.
#include <memory>

#include "MorvLib/FStateMachine/StateMachineGraphNode.h"
#include "engine/graph/Tasks.h"

namespace MorvLib::FStateMachine {

class OnEnterStateMachine : public StateMachineGraphNode, public IUpdatable {
public:
    OnEnterStateMachine();
    const char* TypeName() const override { return "OnEnterStateMachine"; }

    std::unique_ptr<engine::ConditionList> _conditionList;
    std::unique_ptr<engine::ActionList> _actionList;

    int maxInConnections() const override { return 0; }
    int maxOutConnections() const override { return 0; }
    bool allowAsPrime() const override { return false; }

    void Update() override;

protected:
    void OnValidate() override;
    void OnGraphStarted() override;
    void OnGraphStopped() override;
};

}  // namespace MorvLib::FStateMachine
