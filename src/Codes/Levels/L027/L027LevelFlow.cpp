/*
 * Lets the shared hook handle the entered state first, then starts the manga frame's split for the
 * ending or for the interaction without holding the flow up.
 */
#include "Codes/Levels/L027/L027LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"

namespace Codes::Levels::L027 {

void L027LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (state.name() != FlowMachine::StateMachineDefaultDefines::End) return;
    cutsceneControl.PlayCutsceneSplit(1.0f, false, 2.0f).Forget();
}

void L027LevelFlow::OnEnterInteractionState() { cutsceneControl.PlayCutsceneSplit(0.4f, true, 2.0f).Forget(); }

}  // namespace Codes::Levels::L027
