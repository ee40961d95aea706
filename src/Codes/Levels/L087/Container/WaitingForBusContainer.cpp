/*
 * Runs the model-setting base first, so the log line is written once ViewState has been set.
 */
#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L087::Container::Command {

void AdamSitByLogCommand::OnExecute() {
    SetModelCommand::OnExecute();
    MorvLib::Core::Logger::D::Info("AdamSitByLogCommand");
}

}  // namespace Codes::Levels::L087::Container::Command
