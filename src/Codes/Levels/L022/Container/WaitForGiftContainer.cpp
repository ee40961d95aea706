/*
 * Writes the command's state into the level's live adamState and then logs its enum name, which it
 * does even when no model is found.
 */
#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"

#include <string>

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L022::Container::Command {

void ChangeAdamStateCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<WaitForGiftModel>(*this)) m->adamState.SetValue(state);
    MorvLib::Core::Logger::D::Log(std::string("Change AdamState Command: ") + EngineEnumName(state));
}

}  // namespace Codes::Levels::L022::Container::Command
