#pragma once
// The base of every node of a FiniteStateMachine: state nodes (FSMachineState and its kin) and
// the concurrent nodes that run beside the states for the whole life of the graph.
#include <string>

#include "engine/graph/Graph.h"

namespace MorvLib::FStateMachine {

class FiniteStateMachine;

class StateMachineGraphNode : public engine::Node {
public:
    const char* TypeName() const override { return "StateMachineGraphNode"; }

    // The machine this node belongs to; std::bad_cast when the node sits in another kind of graph.
    FiniteStateMachine& FSM() const;

    // The text form used in log lines: "<node name> (<type>)".
    std::string ToString() const;
};

// Nodes that want a call in every per-frame update of their machine (the concurrent nodes).
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
};

}  // namespace MorvLib::FStateMachine
