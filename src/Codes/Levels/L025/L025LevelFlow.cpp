/*
 * Lets the shared flow handle each state entry first, then, for the Introduction state only,
 * switches off the introduction camera's object if one is set.
 */
#include "Codes/Levels/L025/L025LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L025 {

void L025LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (state.name() != FlowMachine::StateMachineDefaultDefines::Introduction) return;
    if (auto* cam = introCam.get()) cam->gameObject().SetActive(false);
}

}  // namespace Codes::Levels::L025
