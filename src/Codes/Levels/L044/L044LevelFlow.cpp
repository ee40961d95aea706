/*
 * Ties the ride's stop sequence to the level flow: set-up starts it, and state updates advance it
 * while the flow is in the right state.
 */
#include "Codes/Levels/L044/L044LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L044/Fight/FightGameContainer.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L044 {

using FlowMachine::StateMachineDefaultDefines;

void L044LevelFlow::InitializeOnEntry() {
    subwayActionSequence.OnCompleteAction = [] {};
    subwayActionSequence.StartSequence(nullptr);
}

void L044LevelFlow::OnDestroy() {
    LevelFlow::OnDestroy();
    // The fight container is cleared after the base teardown, and only if one exists.
    if (Fight::FightGameContainer::HasInstance()) Fight::FightGameContainer::Instance()->Clear();
}

void L044LevelFlow::OnStateUpdated(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateUpdated(state);
    if (IsInState(StateMachineDefaultDefines::Interaction)) subwayActionSequence.UpdateSequence(engine::Time::deltaTime());
}

}  // namespace Codes::Levels::L044
