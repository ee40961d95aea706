/*
 * Changes the light's status for the whole level; listeners run inside SetValue, and without a
 * model only the log line is written.
 */
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"

#include <string>

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L013::Container::Command {

void SwitchLightStatusCommand::OnExecute() {
    MorvLib::Core::Logger::D::Log(std::string("Light status became: ") + EngineEnumName(lightStatus));
    if (auto* m = Kit::ModelOf<WaitForAwardModel>(*this)) m->LightStatus.SetValue(lightStatus);
}

}  // namespace Codes::Levels::L013::Container::Command
