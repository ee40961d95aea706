/*
 * Reacts to entry into Introduction alone: it logs, then arms a timer whose callback starts the
 * cutscene split.
 */
#include "Codes/Levels/L104/L104LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L104 {

void L104LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (!IsInState(FlowMachine::StateMachineDefaultDefines::Introduction)) return;
    MorvLib::Core::Logger::D::Info("Intro");
    // Forget lets the callback return while the split is still playing.
    engine::AttachTimer(*this, kSplitWait, [this] { cutsceneControl.PlayCutsceneSplit(1.0f, false, kSplitDuration).Forget(); });
}

}  // namespace Codes::Levels::L104
