/*
 * Switches between two virtual cameras by activating their game objects; a camera that is not set
 * is skipped.
 */
#include "Codes/Levels/L002/L002LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L002 {

using FlowMachine::StateMachineDefaultDefines;

void L002LevelFlow::Show(engine::VirtualCamera* camera, bool shown) {
    if (camera) camera->gameObject().SetActive(shown);
}

void L002LevelFlow::InitializeOnEntry() {
    Show(introCamera.get(), true);
    Show(mainCamera.get(), false);
}

void L002LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Interaction)) {
        // The main camera goes on before the intro one goes off, so there is no moment with both
        // inactive.
        Show(mainCamera.get(), true);
        Show(introCamera.get(), false);
    }
}

}  // namespace Codes::Levels::L002
