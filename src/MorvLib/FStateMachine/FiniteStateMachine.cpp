/*
 * Drives a graph of states of which at most one is current. Starting only raises a flag; the first
 * update enters the start node, and each update then calls the updatable nodes, executes the
 * current state and decides what follows once it has finished. Changes of state go through
 * EnterState, which is synchronous and can be entered again from listeners, hooks and transitions.
 * For that reason currentState_ is tested again after calls that may move or stop the machine.
 */
#include "MorvLib/FStateMachine/FiniteStateMachine.h"

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/FStateMachine/FSMachineState.h"
#include "MorvLib/FStateMachine/StateMachineGraphNode.h"
#include "engine/scene/GameObject.h"

namespace MorvLib::FStateMachine {

using engine::Status;
using MorvLib::Core::Logger::D;

bool FiniteStateMachine::IsNodeAllowed(const engine::Node& node) const {
    return dynamic_cast<const StateMachineGraphNode*>(&node) != nullptr;
}

std::optional<std::string> FiniteStateMachine::currentStateName() const {
    if (!currentState_) return std::nullopt;
    return currentState_->name();
}

std::optional<std::string> FiniteStateMachine::previousStateName() const {
    if (!previousState_) return std::nullopt;
    return previousState_->name();
}

void FiniteStateMachine::OnGraphInitialize() {
    // The lookup needs the scene, so it runs on the main thread: at once when already there.
    RunOnMainThread([this] { FindCallbackReceivers(); });
    // The list is built only here, so a node that joins the graph later gets no Update until the
    // graph is initialised again.
    updatableNodes_.clear();
    for (engine::Node* n : allNodes()) {
        auto* node = dynamic_cast<StateMachineGraphNode*>(n);
        if (node && dynamic_cast<IUpdatable*>(node)) updatableNodes_.push_back(node);
    }
}

void FiniteStateMachine::FindCallbackReceivers() {
    callbackReceivers_.clear();
    engine::Component* owner = agent();
    if (!owner) return;
    for (IStateMachineCallbackReceiver* r : owner->gameObject().GetComponents<IStateMachineCallbackReceiver>())
        callbackReceivers_.emplace_back(r);
    // With no receivers nothing is subscribed, so stateUpdateEvent stays empty unless other code
    // adds to it, and the update can skip raising it.
    if (callbackReceivers_.empty()) return;
    // Receivers destroyed since are skipped. The list is walked by index, not copied: the update
    // runs every frame and must not allocate (the list changes only here).
    stateEnterEvent.Add([this](IState& s) {
        for (size_t i = 0; i < callbackReceivers_.size(); ++i)
            if (auto* live = callbackReceivers_[i].get()) live->OnStateEnter(s);
    });
    stateUpdateEvent.Add([this](IState& s) {
        for (size_t i = 0; i < callbackReceivers_.size(); ++i)
            if (auto* live = callbackReceivers_[i].get()) live->OnStateUpdate(s);
    });
    stateExitEvent.Add([this](IState& s) {
        for (size_t i = 0; i < callbackReceivers_.size(); ++i)
            if (auto* live = callbackReceivers_[i].get()) live->OnStateExit(s);
    });
}

void FiniteStateMachine::OnGraphStarted() {
    stateStack_ = std::make_unique<std::vector<FSMachineState*>>();
    enterStartStateFlag_ = true;
}

FSMachineState* FiniteStateMachine::TriggerState(const std::string& stateName, TransitionCallMode mode) {
    for (engine::Node* n : allNodes()) {
        auto* state = dynamic_cast<FSMachineState*>(n);
        // Compares with the state's own name(), so an EmptyState on a node named idle is found as
        // IDLE, not as idle.
        if (state && state->name() == stateName) {
            EnterState(state, mode);
            return state;
        }
    }
    D::Warning("No State with name '" + stateName + "' found on FSM '" + name() + "'", "Execution", *this);
    return nullptr;
}

bool FiniteStateMachine::EnterState(FSMachineState* state, TransitionCallMode mode) {
    if (!isRunning()) {
        D::Warning("Tried to EnterState on an FSM that was not running", "Execution", *this);
        return false;
    }
    if (!state) {
        D::Warning("Tried to Enter Null State", "Execution", *this);
        return false;
    }
    FSMachineState* old = currentState_;
    if (old) {
        // Raised before the reset, so listeners see the state with the status it ended on and
        // before its exit hook has run.
        stateExitEvent.Invoke(*old);
        old->Reset(false);
        if (mode == TransitionCallMode::Clean) {
            if (stateStack_) stateStack_->clear();
        } else if (mode == TransitionCallMode::Stacked) {
            if (!stateStack_) stateStack_ = std::make_unique<std::vector<FSMachineState*>>();
            // With A current and an empty stack, entering B as Stacked leaves [A]. When B finishes
            // without transitions, the update pops A and enters it again, and the stack is empty
            // once more.
            stateStack_->push_back(old);
            // The sixth entry is the first to warn; it is pushed all the same.
            if (stateStack_->size() > 5)
                D::Warning("State stack exceeds 5. Ensure that you are not cycling stack calls", "Execution", *this);
        }
    } else if (mode == TransitionCallMode::Clean && stateStack_) {
        // With no current state there is nothing to push, so Stacked acts like Normal here, while
        // Clean still drops what is stored.
        stateStack_->clear();
    }
    previousState_ = old;
    currentState_ = state;
    // Both pointers are already updated, so listeners can ask the machine where it came from and
    // where it is now.
    stateTransitionEvent.Invoke(*state);
    // A listener may have moved the machine on already; the events go to the state current now.
    if (currentState_) stateEnterEvent.Invoke(*currentState_);
    // The pointer is tested again because a listener may have stopped the machine, which clears
    // it.
    if (currentState_) currentState_->Execute(agent(), &blackboard());
    return true;
}

bool FiniteStateMachine::AnyUpdatableRunning() const {
    for (StateMachineGraphNode* n : updatableNodes_)
        if (n->status() == Status::Running) return true;
    return false;
}

void FiniteStateMachine::OnGraphUpdate() {
    if (enterStartStateFlag_) {
        enterStartStateFlag_ = false;
        // If the start node is missing or is not a state, the cast gives null, EnterState refuses
        // it, and the update falls through to Stop(false) below.
        EnterState(dynamic_cast<FSMachineState*>(primeNode()), TransitionCallMode::Normal);
    }
    if (currentState_) {
        // Loops over a copy: rebuilding updatableNodes_ from inside an Update would invalidate the
        // iterators of a loop over the member.
        auto updatables = updatableNodes_;
        for (StateMachineGraphNode* n : updatables) {
            if (auto* u = dynamic_cast<IUpdatable*>(n)) u->Update();
            // An Update may stop the machine, and then neither the remaining nodes nor the state
            // may run.
            if (!isRunning()) return;
        }
        if (currentState_) {
            currentState_->Execute(agent(), &blackboard());
            if (currentState_ && !stateUpdateEvent.Empty() && currentState_->status() == Status::Running)
                stateUpdateEvent.Invoke(*currentState_);
        }
        if (currentState_) {
            // The transitions are gathered only for a state that is not running, so a running one
            // costs no allocation here. A finished state that has transitions stays current until
            // one of them passes.
            if (currentState_->status() == Status::Running || !currentState_->GetTransitions().empty()) return;
            // Finished, with no way out.
            if (stateStack_ && !stateStack_->empty()) {
                // Taken off the stack before it is entered; Normal mode then leaves the entries
                // below it alone and does not push the finished state.
                FSMachineState* popped = stateStack_->back();
                stateStack_->pop_back();
                EnterState(popped, TransitionCallMode::Normal);
            } else if (!AnyUpdatableRunning()) {
                // Reached only when no updatable node is running. While one is, the finished state
                // stays current and the question is asked again at the next update.
                Stop(true);
            }
            return;
        }
    }
    if (!currentState_) Stop(false);
}

void FiniteStateMachine::OnGraphStopped() {
    // The exit event comes before the pointers are cleared, so listeners can still read the
    // current and previous states.
    if (currentState_) stateExitEvent.Invoke(*currentState_);
    previousState_ = nullptr;
    currentState_ = nullptr;
    stateStack_.reset();
}

}  // namespace MorvLib::FStateMachine
