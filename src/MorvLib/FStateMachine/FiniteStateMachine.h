#pragma once
// The in-house finite-state machine, a graph of the node-graph framework whose nodes are
// StateMachineGraphNodes: state nodes (one of them current at a time) joined by transitions, and
// concurrent nodes that run beside them.
//
// Start: the stack is made afresh and the start node is flagged; no state is entered yet.
// Per-frame update: the flagged start node is entered first; then the concurrent nodes get their
// call, the current state is executed (it may move the machine on), and the update event is
// raised for the state then current, if it runs. A finished state without a way out pops the
// stack, or stops the machine (with success, unless no state is left: then with failure).
//
// EnterState(state, mode): the current state's exit event, the state is left (its exit hooks),
// the stack follows the mode, the new state becomes current, the transition and enter events
// fire, and the new state is executed in the same call. Everything is synchronous, so a
// listener that triggers another state from an enter event moves the machine at once.
//
// Components on the agent's object that implement IStateMachineCallbackReceiver are found when
// the graph is initialised and relayed the enter, update and exit events.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MorvLib/FStateMachine/IState.h"
#include "MorvLib/FStateMachine/IStateMachineCallbackReceiver.h"
#include "engine/core/Ref.h"
#include "engine/graph/Graph.h"
#include "engine/graph/Multicast.h"

namespace MorvLib::FStateMachine {

class FSMachineState;
class StateMachineGraphNode;

class FiniteStateMachine : public engine::Graph {
public:
    enum class TransitionCallMode {
        Normal = 0,   // the stack stays as it is
        Stacked = 1,  // the state left is pushed, to be returned to once the new one finishes
        Clean = 2,    // the stack is cleared
    };

    const char* TypeName() const override { return "FiniteStateMachine"; }

    bool requiresAgent() const override { return true; }
    bool requiresPrimeNode() const override { return true; }
    bool isTree() const override { return false; }
    bool allowBlackboardOverrides() const override { return true; }
    bool canAcceptVariableDrops() const override { return false; }
    bool IsNodeAllowed(const engine::Node& node) const override;

    FSMachineState* currentState() const { return currentState_; }
    FSMachineState* previousState() const { return previousState_; }
    // Names of the current and previous states; empty when there is none.
    std::optional<std::string> currentStateName() const;
    std::optional<std::string> previousStateName() const;

    // The first state node (in node order) whose name equals `stateName` is entered in `mode`
    // and returned, whether or not it could be entered; null, with a warning, when there is none.
    FSMachineState* TriggerState(const std::string& stateName, TransitionCallMode mode);
    // False, with a warning, when the machine does not run or `state` is null.
    bool EnterState(FSMachineState* state, TransitionCallMode mode);

    const std::vector<engine::Ref<IStateMachineCallbackReceiver>>& callbackReceivers() const {
        return callbackReceivers_;
    }
    size_t stateStackSize() const { return stateStack_ ? stateStack_->size() : 0; }
    bool enterStartStateFlag() const { return enterStartStateFlag_; }

    engine::Multicast<IState&> stateEnterEvent;
    engine::Multicast<IState&> stateUpdateEvent;
    engine::Multicast<IState&> stateExitEvent;
    engine::Multicast<IState&> stateTransitionEvent;

protected:
    void OnGraphInitialize() override;
    void OnGraphStarted() override;
    void OnGraphUpdate() override;
    void OnGraphStopped() override;

private:
    void FindCallbackReceivers();
    bool AnyUpdatableRunning() const;

    std::vector<engine::Ref<IStateMachineCallbackReceiver>> callbackReceivers_;
    bool enterStartStateFlag_ = false;
    std::unique_ptr<std::vector<FSMachineState*>> stateStack_;
    std::vector<StateMachineGraphNode*> updatableNodes_;
    FSMachineState* currentState_ = nullptr;
    FSMachineState* previousState_ = nullptr;
};

}  // namespace MorvLib::FStateMachine
