/*
 * Turns two of the flow's states into changes of the frame split, and lets every other state name
 * pass without effect.
 */
#include "Codes/Levels/L031/L031LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/FStateMachine/IState.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

namespace Codes::Levels::L031 {

using FlowMachine::StateMachineDefaultDefines;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void L031LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    const std::string name = state.name();
    if (name == StateMachineDefaultDefines::Interaction) {
        cutsceneControl.PlayCutsceneSplit(kSplitValue, true, kSplitDuration).Forget();
    } else if (name == StateMachineDefaultDefines::End) {
        // The join tween ends about 2.5 s after "End" is entered: 0.5 s of delay, then 2 s of
        // movement.
        RxTimerExtension::AttachRxTimer(*this, kJoinDelay, [this] { cutsceneControl.PlayCutsceneSplit(0.0f, false, kSplitDuration).Forget(); });
    }
}

}  // namespace Codes::Levels::L031
