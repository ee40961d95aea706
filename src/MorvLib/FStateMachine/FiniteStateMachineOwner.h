#pragma once
// The scene component that owns one FiniteStateMachine and runs it with itself as the agent:
// started in the owner's Start, updated in its Update (the machine then enters its start state
// on that first update), paused while disabled, stopped when destroyed.
//
//   auto& owner = go.AddComponent<FiniteStateMachineOwner>();
//   FiniteStateMachine& fsm = owner.CreateGraph();
//   auto& entry = fsm.AddNode<LevelState>("Entry");   // the first state is the start node
#include <string>

#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "engine/graph/GraphOwner.h"

namespace MorvLib::FStateMachine {

class FSMachineState;

class FiniteStateMachineOwner : public engine::GraphOwnerOf<FiniteStateMachine> {
public:
    ENGINE_TYPE_NAME(FiniteStateMachineOwner)

    // TriggerState(name, Normal).
    FSMachineState* TriggerState(const std::string& stateName);
    // Null when the owner has no graph, else the graph's TriggerState.
    FSMachineState* TriggerState(const std::string& stateName, FiniteStateMachine::TransitionCallMode mode);
};

}  // namespace MorvLib::FStateMachine
