#include "Codes/Levels/L104/Container/CeremonyInvitationContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L104::Container::Command {

void ChangeFilterCommand::OnExecute() {
    if (auto* model = Kit::ModelOf<Model::CeremonyInvitationModel>(*this)) model->CurrentFilter.SetValue(NextFilter(model->CurrentFilter.Value()));
}

void EndFaceDanceCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info("Send NotifyEndFaceDanceEventArgs");
    Kit::SendEvent(*this, Event::NotifyEndFaceDanceEventArgs(isSuccess));
}

}  // namespace Codes::Levels::L104::Container::Command
