#include "Codes/Levels/L000GameStart/L000GameStartLevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/MobileInteraction/MobileInteractionSystem.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "engine/scene/Application.h"

namespace Codes::Levels::L000GameStart {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void L000GameStartLevelFlow::InitializeOnEntry() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyGameStart>::Create(this, &L000GameStartLevelFlow::OnGameStart));
}

void L000GameStartLevelFlow::OnGameStart(MorvLib::Module::SimpleEvent::Sender, const NotifyGameStart&) {
    TriggerState(StateMachineDefaultDefines::Exit);
}

void L000GameStartLevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Entry)) {
        // The start menu shows nothing of a level left for it ("Main Menu" in a level's pause
        // menu): the level's pause menu and its top sticker bar go; the next level loads its own.
        if (auto* ui = Modules::UISystem::UISystemManager::Instance()) ui->DropPauseMenu();
    } else if (IsInState(StateMachineDefaultDefines::Introduction)) {
        if (auto* input = inputController.get()) {
            input->SwitchInputEnabled(true);
            input->SetInputInternalState(true);
        }
        // The touch layer acts on phones only; elsewhere it is not even looked up (looking it up
        // would make an empty one).
        if (engine::Application::isMobilePlatform()) Modules::MobileInteraction::MobileInteractionSystem::Instance()->Close();
    } else if (IsInState(StateMachineDefaultDefines::Exit)) {
        if (engine::Application::isMobilePlatform()) Modules::MobileInteraction::MobileInteractionSystem::Instance()->Open();
    }
}

}  // namespace Codes::Levels::L000GameStart
