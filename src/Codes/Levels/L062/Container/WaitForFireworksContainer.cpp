/*
 * Gives the fade callbacks their bodies, each sending one or two commands, and implements the two
 * commands that write to the model themselves instead of relaying an event.
 */
#include "Codes/Levels/L062/Container/WaitForFireworksContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L062::Container {

void UndoClimbCallback::Invoke() { Send<Command::UndoClimbCommand>(); }
void UnlockClimbCallback::Invoke() { Send<Command::ToggleClimbLockout>(false); }
void ResetClimbingGameCallback::Invoke() { Send<Command::ResetClimbingGameCommand>(true); }
void ReturnToGroundCallback::Invoke() {
    // The reset goes out first, while AdamState is still unchanged. The switch to Walking then
    // makes the flow return to the full frame.
    Send<Command::ResetClimbingGameCommand>(true);
    Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
}

namespace Command {

void SwitchActiveClimberCommand::OnExecute() {
    auto* model = Kit::ModelOf<WaitForFireworksModel>(*this);
    model->ActiveClimber.SetValue(model->ActiveClimber.Value() == EActiveClimber::Adam ? EActiveClimber::Johnny : EActiveClimber::Adam);
}

void SwitchKidStateCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info("Kid state became: " + engine::ToText(kidState));
    Kit::ModelOf<WaitForFireworksModel>(*this)->KidState.SetValue(kidState);
}

}  // namespace Command

}  // namespace Codes::Levels::L062::Container
