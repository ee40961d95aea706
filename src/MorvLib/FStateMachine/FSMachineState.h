#pragma once
// The state node of a FiniteStateMachine. Subclasses fill the behaviour hooks:
//   OnInit    once in the node's life, before its first entry;
//   OnEnter   when the state is entered (its outgoing conditions are already enabled);
//   OnUpdate  at every later execution while the state runs (after its transitions were checked);
//   OnPause   when the graph pauses while the state runs;
//   OnExit    when the state is left (its outgoing conditions are already disabled). A state
//             that was entered but never executed is not left through OnExit.
// A state finishes itself with Finish(success); a finished state with a condition-less
// transition leaves through it at its next check.
#include <string>
#include <vector>

#include "MorvLib/FStateMachine/IState.h"
#include "MorvLib/FStateMachine/StateMachineGraphNode.h"

namespace MorvLib::FStateMachine {

class FSMachineState : public StateMachineGraphNode, public IState {
public:
    enum class TransitionEvaluationMode {
        CheckContinuously = 0,        // at every execution
        CheckAfterStateFinished = 1,  // once the state has finished
        CheckManually = 2,            // only when CheckTransitions is called from outside
    };

    const char* TypeName() const override { return "FSMachineState"; }

    TransitionEvaluationMode _transitionEvaluation = TransitionEvaluationMode::CheckContinuously;

    // ---- IState
    std::vector<StateMachineTransition*> GetTransitions() const override;
    std::string name() const override { return Node::name(); }
    FiniteStateMachine& FSM() const override { return StateMachineGraphNode::FSM(); }
    const std::string& tag() const override { return Node::tag(); }
    void Finish(bool success) override;
    // Sets the status itself.
    void Finish(engine::Status status);
    bool CheckTransitions() override;
    float elapsedTime() const override { return Node::elapsedTime(); }

    bool hasInitialised() const { return hasInitialised_; }

    // Editor rules: any number of transitions, may be the start node, may connect to itself;
    // a second transition between the same two states is refused with a warning.
    bool allowAsPrime() const override { return true; }
    bool canSelfConnect() const override { return true; }
    bool CanConnectTo(const engine::Node& target) const override;
    std::unique_ptr<engine::Connection> NewOutConnection() const override;

protected:
    // Behaviour hooks, empty here.
    virtual void OnEnter() {}
    virtual void OnPause() {}
    virtual void OnUpdate() {}
    virtual void OnInit() {}
    virtual void OnExit() {}

    engine::Status OnExecute(engine::Component* agent, engine::Blackboard* blackboard) override;
    void OnReset() override;
    void OnGraphPaused() override;

private:
    bool hasInitialised_ = false;
};

}  // namespace MorvLib::FStateMachine
