#pragma once
// TransitLevelCommand: asks a level flow to leave for its next level; nothing without one.
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class TransitLevelCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit TransitLevelCommand(Command::ILevelTransitionController* levelTransitionController)
        : _levelTransitionController(levelTransitionController) {}

protected:
    void OnExecute() override {
        if (_levelTransitionController) _levelTransitionController->TransitToLevel();
    }

private:
    Command::ILevelTransitionController* _levelTransitionController;
};

}  // namespace Codes::Levels::Common::FrameworkContainer
