#pragma once
// TriggerStateCommand: moves a level flow to a named state ("End" as a rule). Nothing happens
// when no flow is given; the flow's answer is not used.
#include <string>
#include <utility>

#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class TriggerStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    TriggerStateCommand(std::string stateName, Interface::IStateTransit* stateTransit)
        : _stateName(std::move(stateName)), _stateTransit(stateTransit) {}

protected:
    void OnExecute() override {
        if (_stateTransit) _stateTransit->TriggerState(_stateName);
    }

private:
    std::string _stateName;
    Interface::IStateTransit* _stateTransit;
};

}  // namespace Codes::Levels::Common::FrameworkContainer
