/*
 * Runs the two level commands that do more than set or relay: each writes the model, then logs or
 * sends an event.
 */
#include "Codes/Levels/L043/Container/WaitForCupNoodleContainer.h"

#include "engine/core/Log.h"

namespace Codes::Levels::L043::Container::Command {

using Model::WaitForCupNoodleModel;

void ChangePlayerControlTypeCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<WaitForCupNoodleModel>(*this)) m->PlayerControlType.SetValue(controlType);
    engine::Log::Info(engine::Format("Change Player Control Type: {0}", controlType));
}

void NoodleIsFullyCookedCommand::OnExecute() {
    // Set before the send, so listeners already find it true.
    if (auto* m = Kit::ModelOf<WaitForCupNoodleModel>(*this)) m->NoodleIsFullyCooked = true;
    Kit::SendEvent(*this, Event::NotifyNoodleIsFullyCookedEventArgs{});
}

}  // namespace Codes::Levels::L043::Container::Command
