/*
 * Adds the tutorial's own work to the shared level flow by matching state names on entry and exit.
 * Tutorial mode spans the time from leaving Entry to leaving End, so it is still on while End's
 * entry work, the achievement unlock, runs.
 */
#include "Codes/Levels/L000/L000LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/FStateMachine/IState.h"

namespace Codes::Levels::L000 {

using Defines = FlowMachine::StateMachineDefaultDefines;
using Modules::UISystem::PageOption;
using Modules::UISystem::PausePanelPageCommand;
using MorvLib::Core::Logger::D;

void L000LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    // The shared entry rules run first, for every state, before the tutorial's additions.
    LevelFlow::OnStateEntered(state);
    if (state.name() == Defines::Introduction) {
        Send(PausePanelPageCommand(PageOption::ForceInitialize));
    } else if (state.name() == Defines::End) {
        Common::Kit::UnlockAchievement(Achievements::kFinishTutorial);
    }
}

void L000LevelFlow::OnStateExited(MorvLib::FStateMachine::IState& state) {
    // The base version is not called here, so shared exit handling does not run for this level.
    if (state.name() == Defines::Entry) {
        SetTutorialMode(true);
    } else if (state.name() == Defines::End) {
        SetTutorialMode(false);
    }
}

void L000LevelFlow::SetTutorialMode(bool on) {
    auto* ui = Modules::UISystem::UISystemManager::Instance();
    if (!ui) {
        // Nothing to switch off without a UI system (it is gone when the game quits).
        if (on) D::Warning("L000LevelFlow : there is no UI system to put in tutorial mode");
        return;
    }
    ui->SetUiSystemInTutorialLevel(on);
}

}  // namespace Codes::Levels::L000
