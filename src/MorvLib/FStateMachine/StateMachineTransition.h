#pragma once
// A transition of a FiniteStateMachine: an optional condition (the connection's condition slot)
// and the mode in which the machine enters the target state when the transition passes.
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "engine/graph/Graph.h"

namespace MorvLib::FStateMachine {

class FSMachineState;

class StateMachineTransition : public engine::Connection {
public:
    const char* TypeName() const override { return "StateMachineTransition"; }

    // The condition task, or null: a transition without one passes once its state has finished.
    engine::ConditionTask* _condition() const { return condition(); }
    FiniteStateMachine::TransitionCallMode _transitionCallMode = FiniteStateMachine::TransitionCallMode::Normal;

    // Enables / disables the condition; nothing when there is none.
    void EnableCondition(engine::Component* agent, engine::Blackboard* blackboard);
    void DisableCondition();

    // The target as a state node (null when the target is not one).
    FSMachineState* targetState() const;
};

}  // namespace MorvLib::FStateMachine
