/*
 * Holds the two commands with logic of their own: one steps the model's filter, the other turns
 * its result flag into the end-of-dance event.
 */
#include "Codes/Levels/L104/Container/CeremonyInvitationContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L104::Container::Command {

void ChangeFilterCommand::OnExecute() {
    auto* model = Kit::ModelOf<Model::CeremonyInvitationModel>(*this);
    if (!model) return;
    const EFilterType next = NextFilter(model->CurrentFilter.Value());
    MorvLib::Core::Logger::D::Info(engine::Format("L104: the filter is now {0}", FilterName(next)));
    // Set after the log line, because setting it runs the subscribers, which may start a dance and
    // log that.
    model->CurrentFilter.SetValue(next);
}

void EndFaceDanceCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info("Send NotifyEndFaceDanceEventArgs");
    Kit::SendEvent(*this, Event::NotifyEndFaceDanceEventArgs(isSuccess));
}

}  // namespace Codes::Levels::L104::Container::Command
