#pragma once
// SwitchEnableInputControllerCommand: sets the game switch of one input component.
#include "Codes/Modules/InputSystem/Interface/ISwitchInputControl.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class SwitchEnableInputControllerCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    SwitchEnableInputControllerCommand(bool isEnable, Modules::InputSystem::Interface::ISwitchInputControl* inputSwitchControl)
        : _isEnable(isEnable), _inputSwitchControl(inputSwitchControl) {}

protected:
    // Calls SwitchInputEnabled(isEnable); without a switch it logs an error and does nothing.
    void OnExecute() override;

private:
    bool _isEnable;
    Modules::InputSystem::Interface::ISwitchInputControl* _inputSwitchControl;
};

}  // namespace Codes::Levels::Common::FrameworkContainer
