/*
 * Runs the commands for the player's hand and for device power: the first ends in the shared
 * model, the second in an event that the desk's controllers hear.
 */
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L053::Container::Command {

using MorvLib::Core::Logger::D;

void SwitchHandStateCommand::OnExecute() {
    if (!IsValidHandState(handState)) {
        D::Err(engine::Format("L053: no hand state {0}; the hand stays as it is", static_cast<int>(handState)));
        return;
    }
    D::Info(engine::Format("Hand state became: {0}", handState));
    // With no model to be found, the switch is logged and nothing else happens.
    if (auto* m = Kit::ModelOf<Model::WaitForNetworkModel>(*this)) m->HandState.SetValue(handState);
}

void ToggleDevicePowerCommand::OnExecute() {
    D::Info(engine::Format("Device {0} had its state toggled to {1}", Device, State));
    Kit::SendEvent(*this, Event::NotifyToggleDevicePowerArgs(Device, State));
}

}  // namespace Codes::Levels::L053::Container::Command
