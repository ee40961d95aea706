/*
 * Connects a finite state machine to the listeners of a game flow. Requests go out through
 * TriggerState to the machine's owner component, which is looked up on the flow's own object and
 * cached. Stage notices come back through OnStateEnter, OnStateUpdate and OnStateExit, which all
 * end in Dispatch; it runs the scene-bound events, then the callbacks registered in code, then the
 * flow's own hook. Apart from this, a queue common to all flows holds state events that wait to be
 * wired.
 */
#include "Codes/FlowMachine/BaseStateMainFlow.h"

#include <stdexcept>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/FStateMachine/FSMachineState.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/scene/GameObject.h"

namespace Codes::FlowMachine {

using MorvLib::Core::Logger::D;
using MorvLib::FStateMachine::FiniteStateMachine;
using MorvLib::FStateMachine::FiniteStateMachineOwner;

// The queue is created on the first call, so it is ready however early a state event is added. It
// holds Refs, not owning pointers.
std::deque<engine::Ref<IStateEvent>>& BaseStateMainFlow::pendingStateEvents() {
    static std::deque<engine::Ref<IStateEvent>> queue;
    return queue;
}

void BaseStateMainFlow::Enqueue(IStateEvent* stateEvent) {
    if (!stateEvent) return;
    // A null argument is dropped silently above, whereas an object that yields an empty Ref is
    // reported here, so the queue receives no entry that is empty from the start.
    engine::Ref<IStateEvent> ref(stateEvent);
    if (!ref) {
        D::Err("AddThisToLevelFlow: a state event that is not a scene component cannot be queued");
        return;
    }
    pendingStateEvents().push_back(std::move(ref));
}

void BaseStateMainFlow::Awake() { FetchOwner(); }

FiniteStateMachineOwner* BaseStateMainFlow::FetchOwner() {
    if (!fsmOwner) fsmOwner.Reset(GetComponent<FiniteStateMachineOwner>());
    return fsmOwner.get();
}

// Being const, this looks the owner up without caching it, so it also works before Awake. The
// result is null when there is no owner or the owner has no graph.
FiniteStateMachine* BaseStateMainFlow::FSMBehaviour() const {
    FiniteStateMachineOwner* owner = fsmOwner.get();
    if (!owner) owner = GetComponent<FiniteStateMachineOwner>();
    return owner ? owner->graph() : nullptr;
}

bool BaseStateMainFlow::TriggerState(const std::string& stateName) {
    FiniteStateMachineOwner* owner = FetchOwner();
    if (!owner) {
        D::Err(name() + " : no FiniteStateMachineOwner on the flow object, cannot trigger the state '" + stateName + "'");
        return true;
    }
    owner->TriggerState(stateName, FiniteStateMachine::TransitionCallMode::Normal);
    return true;
}

// Without an owner, a graph or a current state the answer is false for every name, so false does
// not prove that another state is running.
bool BaseStateMainFlow::IsInState(const std::string& stateName) {
    FiniteStateMachineOwner* owner = FetchOwner();
    if (!owner) return false;
    FiniteStateMachine* fsm = owner->graph();
    if (!fsm || !fsm->currentState()) return false;
    return fsm->currentState()->name() == stateName;
}

// Since IsInState answers false when nothing runs, a flow without a current state is not counted
// among these blocked states.
bool BaseStateMainFlow::IsCurrentStateNotManualInteractable() {
    return IsInState(StateMachineDefaultDefines::Entry) || IsInState(StateMachineDefaultDefines::Introduction) ||
           IsInState(StateMachineDefaultDefines::End) || IsInState(StateMachineDefaultDefines::Exit);
}

bool BaseStateMainFlow::EnterIntroductionAfterLoad() { return TriggerState(StateMachineDefaultDefines::Introduction); }

std::unordered_map<std::string, engine::Multicast<>>& BaseStateMainFlow::CallbacksOf(EStateMachineStage stage) {
    switch (stage) {
        case EStateMachineStage::OnEnter: return onEnterCallbacks;
        case EStateMachineStage::OnUpdate: return onUpdateCallbacks;
        case EStateMachineStage::OnExit: return onExitCallbacks;
    }
    // Reached only by a value cast from outside the enumeration, since each named stage returns
    // above.
    throw std::out_of_range("stage: the state machine stage " + std::to_string(static_cast<int>(stage)) +
                            " is outside OnUpdate..OnExit");
}

void BaseStateMainFlow::RegisterStateCallback(const std::string& stateName, EStateMachineStage stage, Callback callback) {
    AddStateCallback(stateName, stage, std::move(callback));
}

void BaseStateMainFlow::AddStateCallback(const std::string& stateName, EStateMachineStage stage, Callback callback) {
    // The stage is resolved before the callback is tested, so an invalid stage throws even when
    // the callback is empty. An empty callback creates no map entry.
    auto& callbacks = CallbacksOf(stage);
    if (!callback) return;
    callbacks[stateName].Add(std::move(callback));
}

// May be re-entered: a listener that causes a state change can bring about another Dispatch on
// this flow before the outer one has finished.
void BaseStateMainFlow::Dispatch(IState& state, EStateMachineStage stage) {
    const std::string stateName = state.name();
    // 1. Scene-bound events (by index: the pool is not meant to change, but a listener may).
    for (size_t i = 0; i < stateEventsPool.size(); ++i) {
        StateEvent& entry = stateEventsPool[i];
        if (entry.stateMachineStage != stage || entry.stateName != stateName || entry.stateEvent.Empty()) continue;
        // Each nesting level has its own slot. The outer call uses slot 0, and a Dispatch started
        // by one of its listeners finds depth 1 and uses slot 1. The container must keep its
        // elements in place while it grows, because the outer call still holds a reference to its
        // slot.
        if (dispatchDepth_ == dispatchCopies_.size()) dispatchCopies_.emplace_back();
        engine::Multicast<>& event = dispatchCopies_[dispatchDepth_];
        // The copy is invoked instead of the pool's event, so a listener may change the pool, even
        // this entry, without disturbing the call in progress. The entry is not touched again
        // after this line.
        event = entry.stateEvent;
        // The clean-up sits in a destructor so that the slot is emptied and the depth restored
        // even if a listener throws.
        struct Depth {
            BaseStateMainFlow& flow;
            engine::Multicast<>& event;
            ~Depth() {
                event.Clear();  // holds no listener past its call; the list keeps its room
                --flow.dispatchDepth_;
            }
        } depth{*this, event};
        ++dispatchDepth_;
        event.Invoke();
    }
    // 2. Registered callbacks. Elements of the map stay in place when others are added.
    auto& callbacks = CallbacksOf(stage);
    // Uses find, not the index operator, so states without callbacks add no empty entries to the
    // map.
    auto it = callbacks.find(stateName);
    if (it != callbacks.end() && !it->second.Empty()) {
        engine::Multicast<>& registered = it->second;
        registered.Invoke();
    }
    // 3. The hook.
    switch (stage) {
        case EStateMachineStage::OnEnter: OnStateEntered(state); break;
        case EStateMachineStage::OnUpdate: OnStateUpdated(state); break;
        case EStateMachineStage::OnExit: OnStateExited(state); break;
    }
}

void BaseStateMainFlow::OnStateEnter(IState& state) { Dispatch(state, EStateMachineStage::OnEnter); }
void BaseStateMainFlow::OnStateUpdate(IState& state) { Dispatch(state, EStateMachineStage::OnUpdate); }
void BaseStateMainFlow::OnStateExit(IState& state) { Dispatch(state, EStateMachineStage::OnExit); }

void BaseStateMainFlow::OnStateEntered(IState& state) { D::Log(" [State Machine Log] - enter " + state.name() + " "); }

void BaseStateMainFlow::OnStateUpdated(IState& state) {}

void BaseStateMainFlow::OnStateExited(IState& state) { D::Log(" [State Machine Log] - exit " + state.name() + " "); }

}  // namespace Codes::FlowMachine
