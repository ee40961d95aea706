#pragma once
// SwitchEnabledInputGroupCommand: sets the game switch of every active input component of the
// loaded scenes that belongs to a group: UI is every UIInput (a DebugInput is one), Game every
// other GameInput, All every input. Inactive or disabled components keep their switch.
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class SwitchEnabledInputGroupCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    SwitchEnabledInputGroupCommand(InputGroup inputGroup, bool isEnabled) : _inputGroup(inputGroup), _isEnabled(isEnabled) {}

protected:
    void OnExecute() override;

private:
    InputGroup _inputGroup;
    bool _isEnabled;
};

}  // namespace Codes::Levels::Common::FrameworkContainer
