#pragma once
// A concurrent node: in every per-frame update of the machine it runs its actions while its
// conditions hold, and ends them (as failed) while they do not.
#include <memory>

#include "MorvLib/FStateMachine/StateMachineGraphNode.h"
#include "engine/graph/Tasks.h"

namespace MorvLib::FStateMachine {

class OnUpdateStateMachine : public StateMachineGraphNode, public IUpdatable {
public:
    OnUpdateStateMachine();
    const char* TypeName() const override { return "OnUpdateStateMachine"; }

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
