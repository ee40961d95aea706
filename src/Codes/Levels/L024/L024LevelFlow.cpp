/*
 * Turns the flow's entry into two named states into split-screen moves; a state of another name
 * matches neither branch and leaves the panels as they are.
 */
#include "Codes/Levels/L024/L024LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/FStateMachine/IState.h"

namespace Codes::Levels::L024 {

using FlowMachine::StateMachineDefaultDefines;

void L024LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    const std::string name = state.name();
    // States are told apart by name.
    if (name == StateMachineDefaultDefines::Interaction)
        cutsceneControl.PlayCutsceneSplit(kSplitValue, true, kSplitDuration).Forget();
    else if (name == StateMachineDefaultDefines::End)
        cutsceneControl.PlayCutsceneSplit(0.0f, false, kSplitDuration).Forget();
}

}  // namespace Codes::Levels::L024
