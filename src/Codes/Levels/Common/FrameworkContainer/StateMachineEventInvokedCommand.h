#pragma once
// StateMachineEventInvokedCommand: sends NotifyInStateEventInvokedEventArgs(stateName,
// inMachineStage) through the container, with the command as the sender.
#include <string>
#include <utility>

#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class StateMachineEventInvokedCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    StateMachineEventInvokedCommand(std::string stateName, EStateMachineStage inMachineStage)
        : _stateName(std::move(stateName)), _inMachineStage(inMachineStage) {}

protected:
    void OnExecute() override;

private:
    std::string _stateName;
    EStateMachineStage _inMachineStage;
};

}  // namespace Codes::Levels::Common::FrameworkContainer
