#pragma once
// What the game's systems use of a level's flow (FlowMachine's BaseStateMainFlow implements it):
// moving the level to a state, asking which state it is in, and the flow's component (its
// object, scene and liveness). The game manager hands the current one out as this.
#include <string>

#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"

namespace engine {
class Component;
}

namespace Codes::Modules {

class ILevelFlow : public Levels::Common::FrameworkContainer::Interface::IStateTransit {
public:
    // True when the level's state graph is in the state of this name.
    virtual bool IsInState(const std::string& stateName) = 0;
    // True in every named state but "Interaction" (the menu button is ignored meanwhile).
    virtual bool IsCurrentStateNotManualInteractable() = 0;
    // Moves the flow of a level that was just loaded to "Introduction" (see
    // FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad); returns what the trigger returned.
    virtual bool EnterIntroductionAfterLoad() = 0;
    // The flow's component.
    virtual engine::Component& FlowComponent() = 0;
};

}  // namespace Codes::Modules
