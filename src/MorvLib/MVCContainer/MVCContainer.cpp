/*
 * Runs a command inside a busy scope, so a Clear() made by the command cannot free the container
 * before Execute returns.
 */
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace MorvLib::MVCContainer {

void IFrameworkContainer::SendCommand(ICommand& command) {
    BusyScope busy(*this);
    command.SetContainer(this);
    command.Execute();
}

}  // namespace MorvLib::MVCContainer
