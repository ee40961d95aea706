#pragma once
// Level L094 ("L094", the air conditioner): its container, which holds no model. The one traffic
// through it is a blown-away tissue asking the box for the next one: GenerateNewTissuePaperCommand
// dispatches NotifyGenerateNewTissuePaperArgs (no fields) at once, the command as sender. With no
// box registered the command reaches nobody.
//
// The container is cleared with the level's flow, like every level container.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace Codes::Levels::L094 {

namespace Kit = Common::Kit;

namespace Container {

using AirConditionerContainer = Kit::LevelContainer<Kit::NoModel<struct AirConditionerLevel>>;
using AirConditionerContainerUser = Kit::LevelContainerUser<AirConditionerContainer>;
// The base of the fan, the tissue box and the tissues: they get the container from it.
using AirConditionerViewController = Kit::LevelViewController<AirConditionerContainer>;

}  // namespace Container

namespace Container::Event {

class NotifyGenerateNewTissuePaperArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using GenerateNewTissuePaperCommand = Kit::RelayEventCommand<Event::NotifyGenerateNewTissuePaperArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L094
