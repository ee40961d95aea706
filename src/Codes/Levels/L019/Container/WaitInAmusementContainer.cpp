/*
 * Writes Adam's state, his side and the coin total into the level's model. The model is looked up
 * at execution; if there is none, the line is still logged and nothing is set. Logging first puts
 * that line ahead of whatever the property's subscribers log.
 */
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"

#include <string>

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L019::Container::Command {

using Model::WaitInAmusementModel;

void SwitchAdamStateCommand::OnExecute() {
    MorvLib::Core::Logger::D::Log(std::string("Adam state became: ") + EngineEnumName(adamState));
    if (auto* m = Kit::ModelOf<WaitInAmusementModel>(*this)) m->AdamState.SetValue(adamState);
}
void SwitchAdamSideCommand::OnExecute() {
    MorvLib::Core::Logger::D::Log(std::string("Adam side became: ") + EngineEnumName(adamSide));
    if (auto* m = Kit::ModelOf<WaitInAmusementModel>(*this)) m->AdamSide.SetValue(adamSide);
}
void SwitchCoinCountCommand::OnExecute() {
    MorvLib::Core::Logger::D::Log("Num coins became: " + std::to_string(numCoins));
    if (auto* m = Kit::ModelOf<WaitInAmusementModel>(*this)) m->NumCoins.SetValue(numCoins);
}

}  // namespace Codes::Levels::L019::Container::Command
