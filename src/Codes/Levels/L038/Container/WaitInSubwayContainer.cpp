/*
 * Carries out the two state switches: each command finds the level's model, logs a real change and
 * stores the new state, to which the model's subscribers then react.
 */
#include "Codes/Levels/L038/Container/WaitInSubwayContainer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Codes::Levels::L038::Container::Command {

void SwitchAdamStateCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitInSubwayModel>(*this);
    if (!m) return;
    const EAdamState before = m->AdamState.Value();
    if (before != state) engine::Log::Info(engine::Format("L038: AdamState {0} -> {1}", before, state));
    // Set without a condition: the property itself ignores an equal value, so the comparison above
    // only spares the log.
    m->AdamState.SetValue(state);
}
void SwitchSeatTakerStateCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitInSubwayModel>(*this);
    if (!m) return;
    const ESeatTakerState before = m->SeatTakerState.Value();
    if (before != state) engine::Log::Info(engine::Format("L038: SeatTakerState {0} -> {1}", before, state));
    m->SeatTakerState.SetValue(state);
}

}  // namespace Codes::Levels::L038::Container::Command
