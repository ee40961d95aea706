#pragma once
// The start menu's level flow. It runs the shared level rules with the start menu's row (10000);
// the start menu has no in-level pause menu, so it registers no pause-menu callbacks.
//
// On "Entry" it registers OnGameStart for NotifyGameStart (dropped with the flow's object); a new
// game (GameStartCommand) then triggers "Exit", and the shared flow leaves for the row's exit
// id. "Introduction" switches the flow's input component on and hides the touch joystick;
// "Exit" shows the joystick again for the level that follows.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L000GameStart/GameStartMenuContainer.h"
#include "engine/core/Ref.h"

namespace Codes::Modules::InputSystem {
class UIInput;
}

namespace Codes::Levels::L000GameStart {

class L000GameStartLevelFlow : public FlowMachine::LevelFlow<GameStartMenuMainActorController>,
                               public GameStartMenuContainerUser {
public:
    ENGINE_TYPE_NAME(L000GameStartLevelFlow)
    static constexpr int kLevelId = 10000;

    // Scene data: the scene's input component for menus.
    engine::Ref<Modules::InputSystem::UIInput> inputController;

    L000GameStartLevelFlow() { levelDataTableId = kLevelId; }

    // Bound, if at all, to the scene's "End" event; does nothing.
    void OnEnterEndState() {}
    void OnGameStart(MorvLib::Module::SimpleEvent::Sender sender, const NotifyGameStart& args);

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterPauseMenuStateCallbacks() override {}
};

}  // namespace Codes::Levels::L000GameStart
