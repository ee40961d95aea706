#pragma once
// A state that names a sub-machine. It holds the data of the nesting (the sub-graph, the
// blackboard parameter naming it, the variable mappings, the instances made per owner) and
// behaves as a plain state when entered: nothing runs the sub-machine.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MorvLib/FStateMachine/FSMachineState.h"
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "engine/graph/Blackboard.h"

namespace MorvLib::FStateMachine {

// What a nested state does with its sub-machine when it is left.
enum class FSMExitMode { StopAndRestart = 0, PauseAndResume = 1 };

// One mapping between a variable of the sub-graph and one of the parent's blackboard.
struct BBMappingParameter {
    std::string targetVariableName;
    std::string sourceVariableName;
    bool canWrite = true;
    bool canRead = false;
};

template <class TGraph>
class FSMStateNested : public FSMachineState {
public:
    const char* TypeName() const override { return "FSMStateNested"; }

    std::shared_ptr<TGraph> subGraph;
    engine::BBParameter<std::shared_ptr<TGraph>> subGraphParameter;
    std::vector<BBMappingParameter> _variablesMap;
    FSMExitMode exitMode = FSMExitMode::StopAndRestart;

    // The instances made for each owner (by instance id), and the one in use.
    std::map<int, std::shared_ptr<TGraph>> instances;
    std::shared_ptr<TGraph> currentInstance;
};

class NestedFSMStateNode : public FSMStateNested<FiniteStateMachine> {
public:
    const char* TypeName() const override { return "NestedFSMStateNode"; }
};

}  // namespace MorvLib::FStateMachine
