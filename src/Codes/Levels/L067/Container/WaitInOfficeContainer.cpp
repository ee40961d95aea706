/*
 * Carries out the command that changes LevelState; without a model, the log line is its whole
 * effect.
 */
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L067::Container::Command {

void SwitchLevelStateCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info(std::string("Level state became: ") + EngineEnumName(levelState));
    if (auto* m = Kit::ModelOf<M>(*this)) m->LevelState.SetValue(levelState);
}

}  // namespace Codes::Levels::L067::Container::Command
