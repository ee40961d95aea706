/*
 * Runs the life of a state node: the first execution after a reset enters it, later ones check its
 * transitions and update it, and a reset disables its conditions and calls the exit hook. The
 * status steers all of this: Resting means not entered yet, Running means busy, and other values
 * count as finished. CheckTransitions hands control to the machine, which resets the state being
 * left and executes the next one before returning.
 */
#include "MorvLib/FStateMachine/FSMachineState.h"

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "MorvLib/FStateMachine/StateMachineTransition.h"

namespace MorvLib::FStateMachine {

using engine::Status;
using MorvLib::Core::Logger::D;

std::vector<StateMachineTransition*> FSMachineState::GetTransitions() const {
    std::vector<StateMachineTransition*> out;
    out.reserve(outConnections().size());
    for (engine::Connection* c : outConnections())
        if (auto* t = dynamic_cast<StateMachineTransition*>(c)) out.push_back(t);
    return out;
}

void FSMachineState::Finish(bool success) { Finish(success ? Status::Success : Status::Failure); }

void FSMachineState::Finish(Status status) { SetStatus(status); }

// Tries the active transitions in connection order and takes the first that passes, so the order
// decides when several could.
bool FSMachineState::CheckTransitions() {
    FiniteStateMachine& fsm = FSM();
    // Walks the connections themselves (no list is made): a state that polls its transitions
    // every frame allocates nothing.
    for (engine::Connection* c : outConnections()) {
        // Connections of another type and inactive transitions are passed over with their status
        // untouched.
        auto* t = dynamic_cast<StateMachineTransition*>(c);
        if (!t || !t->isActive()) continue;
        engine::ConditionTask* condition = t->_condition();
        const bool passes = condition ? condition->Check(graphAgent(), graphBlackboard())
                                      : status() != Status::Running;
        if (passes) {
            // By the time this returns, this state has been left and the target executed, so the
            // loop must not go on to further transitions.
            fsm.EnterState(t->targetState(), t->_transitionCallMode);
            t->SetStatus(Status::Success);
            return true;
        }
        t->SetStatus(Status::Failure);
    }
    return false;
}

// Compares node addresses, so the rule covers self-connections too: the first is accepted, a
// second is refused.
bool FSMachineState::CanConnectTo(const engine::Node& target) const {
    for (engine::Connection* c : outConnections()) {
        if (&c->targetNode() == &target) {
            D::Warning("States are already connected together. Consider using multiple conditions on an existing "
                       "transition instead",
                       "Editor", *this);
            return false;
        }
    }
    return true;
}

std::unique_ptr<engine::Connection> FSMachineState::NewOutConnection() const {
    return std::make_unique<StateMachineTransition>();
}

Status FSMachineState::OnExecute(engine::Component* agent, engine::Blackboard* blackboard) {
    if (!hasInitialised_) {
        hasInitialised_ = true;
        OnInit();
    }
    if (status() == Status::Resting) {
        // Just entered.
        SetStatus(Status::Running);
        // The conditions are enabled before OnEnter because an OnEnter may check the transitions
        // at once, as EmptyState does.
        for (StateMachineTransition* t : GetTransitions()) t->EnableCondition(agent, blackboard);
        OnEnter();
        return status();
    }
    if (_transitionEvaluation == TransitionEvaluationMode::CheckContinuously ||
        (_transitionEvaluation == TransitionEvaluationMode::CheckAfterStateFinished && status() != Status::Running)) {
        CheckTransitions();
    }
    // The status is read afresh, since CheckTransitions may have left and reset this state. A
    // finished state gets no update either, but its transitions are still checked above unless the
    // mode is CheckManually.
    if (status() == Status::Running) OnUpdate();
    return status();
}

void FSMachineState::OnReset() {
    for (StateMachineTransition* t : GetTransitions()) t->DisableCondition();
    OnExit();
}

void FSMachineState::OnGraphPaused() {
    if (status() == Status::Running) OnPause();
}

}  // namespace MorvLib::FStateMachine
