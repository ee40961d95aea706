#pragma once
// GameManager: knows the current level, its level flow and its main actor, so that shared code
// (UI, commands, the debugger, level transitions) reaches them without searching the scene.
// A level's flow writes `currentFlow` when it starts, its main actor writes `mainActor`; neither
// is cleared when a level is left, the next level's overwrite them. Both are liveness references
// and read empty once their component is gone. The flow is handed out as the game's systems see
// it (ILevelFlow); a level that needs its own flow class casts it.
#include "Codes/Modules/ILevelFlow.h"
#include "Codes/Modules/InputSystem/Interface/IInputControllerGetter.h"
#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::StateMachine {
class TimedExitStateMachine;
}

namespace Codes::Modules {

class GameManager : public MorvLib::Core::Singleton::Singleton<GameManager> {
public:
    MORV_SINGLETON_NAME(GameManager)

    // Declared for the timed-exit state machine; nothing sets or reads it.
    engine::Ref<StateMachine::TimedExitStateMachine> currentStateMachine;
    // The player's character of the current level (a LevelMainActorController).
    engine::Ref<engine::Component> mainActor;
    // The component of the current level flow (a FlowMachine::BaseStateMainFlow).
    engine::Ref<engine::Component> currentFlow;

    // The main actor as a T; null when there is none or it is not a T.
    template <class T>
    T* GetMainActor() const {
        return dynamic_cast<T*>(mainActor.get());
    }

    // The input component of the main actor (its inputController); null when there is no main
    // actor or it has no input component.
    InputSystem::GameInput* GetMainActorInput() const {
        auto* getter = dynamic_cast<InputSystem::Interface::IInputControllerGetter*>(mainActor.get());
        return getter ? getter->GetInputController() : nullptr;
    }

    // The flow of a level being left: a restart or a switch to another level has begun. It may
    // stay current until the next flow starts, but it is no longer the level that runs.
    engine::Ref<engine::Component> leavingFlow;
    void LeaveCurrentLevel() { leavingFlow = currentFlow; }
    bool IsLeaving(ILevelFlow* flow) const { return flow && &flow->FlowComponent() == leavingFlow.get(); }

    // The current level flow; null when there is none or it is gone.
    ILevelFlow* GetCurrentFlow() const { return dynamic_cast<ILevelFlow*>(currentFlow.get()); }
    void SetCurrentFlow(ILevelFlow* flow) { currentFlow = flow ? &flow->FlowComponent() : nullptr; }
    engine::Component* GetMainActorComponent() const { return mainActor.get(); }
    void SetMainActor(engine::Component* actor) { mainActor = actor; }
};

}  // namespace Codes::Modules
