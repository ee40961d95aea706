#pragma once
// ControlSpineCommand: freezes or releases a character: its input switch first, then its body.
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "Codes/Modules/InputSystem/Interface/ISwitchInputControl.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class ControlSpineCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    ControlSpineCommand(Modules::InputSystem::Interface::ISwitchInputControl* inputSwitchControl,
                        Interface::IMoverController* moverController, bool isFreeze, bool isSimulated)
        : _inputSwitchControl(inputSwitchControl), _moverController(moverController), _isFreeze(isFreeze),
          _isSimulated(isSimulated) {}

protected:
    // SwitchInputEnabled(!isFreeze), then FreezeRigidbodySimulation(isFreeze, isSimulated,
    // freeze all). A missing target is logged as an error and skipped.
    void OnExecute() override;

private:
    Modules::InputSystem::Interface::ISwitchInputControl* _inputSwitchControl;
    Interface::IMoverController* _moverController;
    bool _isFreeze;
    bool _isSimulated;
};

}  // namespace Codes::Levels::Common::FrameworkContainer
