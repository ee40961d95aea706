/*
 * Links the flow of the level to its state announcements: a listener is registered on entry, and
 * the start of the interaction begins the split view and then sends the new state.
 */
#include "Codes/Levels/L014/L014LevelFlow.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L014 {

using Container::ELevelState;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace Event = Container::Event;

void L014LevelFlow::InitializeOnEntry() {
    // The handler captures this, so the registration has to end with the component; a later event
    // would otherwise call into a destroyed object.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyLevelStateChangeArgs>::Create(
                   this, [this](Sender, const Event::NotifyLevelStateChangeArgs& a) { OnLevelStateChanged(a); }));
}

void L014LevelFlow::OnLevelStateChanged(const Event::NotifyLevelStateChangeArgs& args) {
    switch (Container::CheckedEnum(args.levelState, 2, "levelState")) {
        case ELevelState::End: D::Log("End state"); break;
        // OnEnterInteraction does the work of this state, so its announcement needs nothing here.
        case ELevelState::Interaction: break;
    }
}

void L014LevelFlow::OnEnterInteraction() {
    cutsceneControl.PlayCutsceneSplit(interactionClipValue, true, interactionSplitTime).Forget();
    Send<Container::Command::ChangeLevelStateCommand>(ELevelState::Interaction);
}

}  // namespace Codes::Levels::L014
