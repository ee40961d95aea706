#pragma once
// SetSpineActivationCommand: declared for levels; it does nothing and its fields are never set.
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class SetSpineActivationCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override {}

private:
    [[maybe_unused]] bool _isActive = false;
    [[maybe_unused]] Interface::IMoverController* _moverController = nullptr;
    [[maybe_unused]] bool _isFreeze = false;
    [[maybe_unused]] bool _isSimulated = false;
};

}  // namespace Codes::Levels::Common::FrameworkContainer
