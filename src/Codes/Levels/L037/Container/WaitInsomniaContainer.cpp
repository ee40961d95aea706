/*
 * Carries out the commands that change the level's model. Each looks the model up when executed
 * and does nothing without one; the reactive values are written only on a real change, so a
 * repeated command neither logs nor notifies.
 */
#include "Codes/Levels/L037/Container/WaitInsomniaContainer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Codes::Levels::L037::Container::Command {

void ChangeOnBedStatusCommand::OnExecute() {
    auto* m = Kit::ModelOf<Model::InsomniaGameModel>(*this);
    if (!m || m->OnBedStatus.Value() == status) return;
    engine::Log::Info(engine::Format("L037: Adam is {0}", status));
    m->OnBedStatus.SetValue(status);
}
void ChangeJohnySnoringCommand::OnExecute() {
    auto* m = Kit::ModelOf<Model::InsomniaGameModel>(*this);
    if (!m || m->IsJohnnySnoring.Value()) return;
    engine::Log::Info("L037: Johnny snores");
    m->IsJohnnySnoring.SetValue(true);
}
void ChangeMorningCommand::OnExecute() {
    auto* m = Kit::ModelOf<Model::InsomniaGameModel>(*this);
    // No command sets this back to false, so subscribers hear true at most once per model.
    if (!m || m->IsMorning.Value()) return;
    engine::Log::Info("L037: morning comes");
    m->IsMorning.SetValue(true);
}
void ChangeToggleWindowCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<Model::InsomniaGameModel>(*this)) m->IsWindowOpen = !m->IsWindowOpen;
}

}  // namespace Codes::Levels::L037::Container::Command
