/*
 * Forwards achievement unlocks to the kit and carries out Adam's state changes, logging each
 * before the model is set.
 */
#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"

#include <string>

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L088 {

void UnlockL088Achievement(const std::string& key) { Common::Kit::UnlockAchievement(key); }

namespace Container::Command {

void ChangeAdamStateCommand::OnExecute() {
    const char* name = EngineEnumName(state_);
    // A null name becomes "?", as a null pointer must not be appended to a std::string.
    MorvLib::Core::Logger::D::Info(std::string("Adam state became: ") + (name ? name : "?"));
    if (auto* model = Kit::ModelOf<DadInHospitalModel>(*this)) model->AdamState.SetValue(state_);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L088
