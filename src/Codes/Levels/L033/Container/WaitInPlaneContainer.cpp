/*
 * Writes the log line before it touches the model, so a switch sent while no model can be found
 * still leaves its trace.
 */
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"

#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L033::Container::Command {

void SwitchCupStateCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info(std::string(kLogText) + engine::Format("{0}", CupState));
    if (auto* m = Kit::ModelOf<WaitInPlaneModel>(*this)) m->CupState.SetValue(CupState);
}

}  // namespace Codes::Levels::L033::Container::Command
