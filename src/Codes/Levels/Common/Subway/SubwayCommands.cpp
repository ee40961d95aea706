/*
 * Carries out the ride's two commands: one writes the requested state into the container's model,
 * if there is one, and the other passes a force on as an event.
 */
#include "Codes/Levels/Common/Subway/SubwayCommands.h"

#include "engine/core/Log.h"

namespace Codes::Levels::Common::Subway {

using MorvLib::MVCContainer::ModelViewControllerExtension;

void SwitchSubwayStateCommand::OnExecute() {
    if (SubwayModel* model = ModelViewControllerExtension::GetModel<SubwayModel>(*this))
        model->subwayState.SetValue(targetState);
}

void AddSubwayForceCommand::OnExecute() {
    if (logSent_) engine::Log::Info("Subway force is sent");
    ModelViewControllerExtension::SendEvent(*this, this, NotifyAddSubwayForceArgs(force));
}

}  // namespace Codes::Levels::Common::Subway
