#pragma once
// The base of a level's flow component. It sits on the flow object beside the
// FiniteStateMachineOwner that runs the level's state graph, receives the graph's enter, update
// and exit notifications, and fans each one out, in this order:
//   1. the scene-bound events of `stateEventsPool` for that state and stage, in list order;
//   2. the callbacks registered for that state and stage, in registration order;
//   3. the flow's hook (OnStateEntered / OnStateUpdated / OnStateExited).
// The graph sends the notifications before the state node's own actions run, and all of it
// happens inside TriggerState, so at the enter notification of B, IsInState(B) is already true.
//
// Before the graph has entered a state, and on a flow object without an owner component,
// IsInState and IsCurrentStateNotManualInteractable answer false; TriggerState logs an error
// naming the flow object when there is no owner.
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/FlowMachine/StateEvent.h"
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "Codes/Modules/ILevelFlow.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/FStateMachine/IStateMachineCallbackReceiver.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/graph/Multicast.h"
#include "engine/scene/Component.h"

// Declared only: this header stays free of the node-graph headers, so code that includes it can
// use the engine's awaitable tasks alongside.
namespace MorvLib::FStateMachine {
class FiniteStateMachine;
class FiniteStateMachineOwner;
}  // namespace MorvLib::FStateMachine

namespace Codes::FlowMachine {

class BaseStateMainFlow : public engine::Component,
                          public virtual MorvLib::MVCContainer::IViewController,
                          public Modules::ILevelFlow,
                          public MorvLib::FStateMachine::IStateMachineCallbackReceiver {
public:
    using EStateMachineStage = Levels::Common::FrameworkContainer::EStateMachineStage;
    using IState = MorvLib::FStateMachine::IState;
    using Callback = std::function<void()>;

    ENGINE_TYPE_NAME(BaseStateMainFlow)

    // The level's MVC container (IViewController::Container) is given by the level: its flow
    // derives from the level's container user (see Levels/Common/Kit/LevelKit.h).

    // Moves the level's graph to the named state (normal mode) inside this call. True in every
    // case, also when the graph refused or did not know the name (it warns then).
    bool TriggerState(const std::string& stateName) override;
    // True when the graph's current state has this name (exact comparison); false before the
    // graph entered a state, or without an owner component.
    bool IsInState(const std::string& stateName) override;
    // True in every named state but "Interaction" (the menu button is ignored meanwhile).
    bool IsCurrentStateNotManualInteractable() override;
    // "Introduction" for a level that was just loaded: a plain TriggerState here; a level flow
    // (LevelFlowBase) first wires what is still queued.
    bool EnterIntroductionAfterLoad() override;
    engine::Component& FlowComponent() override { return *this; }
    // The graph the owner runs, or null.
    MorvLib::FStateMachine::FiniteStateMachine* FSMBehaviour() const;

    // Adds a callback for a state and stage; later registrations run later. There is no removal.
    // std::out_of_range (naming "stage") for a stage outside OnUpdate..OnExit.
    void RegisterStateCallback(const std::string& stateName, EStateMachineStage stage, Callback callback);

    // The graph's notifications.
    void OnStateEnter(IState& state) override;
    void OnStateUpdate(IState& state) override;
    void OnStateExit(IState& state) override;

    // The scene-bound events (filled by the scene builder; not changed at run time).
    std::vector<StateEvent> stateEventsPool;

    // The queue of state-event components waiting to be wired to a flow, shared by every flow of
    // the process. Entries are liveness references: a component destroyed meanwhile reads empty.
    static std::deque<engine::Ref<IStateEvent>>& pendingStateEvents();
    // Enqueues a state-event component at the tail of pendingStateEvents. A null pointer is
    // ignored; an object that is not an engine object cannot be held safely and is refused with
    // an error.
    template <class T>
    static void AddThisToLevelFlow(T* stateEvent) {
        static_assert(std::is_convertible_v<T*, IStateEvent*>, "AddThisToLevelFlow takes an IStateEvent");
        Enqueue(static_cast<IStateEvent*>(stateEvent));
    }

    void Awake() override;

protected:
    // Hooks: enter and exit log " [State Machine Log] - enter <name> " / "... - exit <name> ".
    // Overrides call the base first.
    virtual void OnStateEntered(IState& state);
    virtual void OnStateUpdated(IState& state);
    virtual void OnStateExited(IState& state);

    void AddStateCallback(const std::string& stateName, EStateMachineStage stage, Callback callback);
    // The owner on this object, fetched again whenever the reference is empty.
    MorvLib::FStateMachine::FiniteStateMachineOwner* FetchOwner();

    engine::Ref<MorvLib::FStateMachine::FiniteStateMachineOwner> fsmOwner;
    std::unordered_map<std::string, engine::Multicast<>> onEnterCallbacks;
    std::unordered_map<std::string, engine::Multicast<>> onExitCallbacks;
    std::unordered_map<std::string, engine::Multicast<>> onUpdateCallbacks;

private:
    static void Enqueue(IStateEvent* stateEvent);
    void Dispatch(IState& state, EStateMachineStage stage);
    // The copies a dispatch calls a scene-bound event through (a listener may change the pool),
    // one per dispatch depth and kept, so an update of a state allocates nothing. A deque: a
    // nested dispatch adding one leaves the outer ones in place.
    std::deque<engine::Multicast<>> dispatchCopies_;
    size_t dispatchDepth_ = 0;
    std::unordered_map<std::string, engine::Multicast<>>& CallbacksOf(EStateMachineStage stage);
};

}  // namespace Codes::FlowMachine
