#pragma once
// Level L095 ("L095", looking for phone signal): its container, the model, the two commands and
// the one event, and the base of the level's view controllers.
//
// HandHoldingPhoneModel.SignalLevel: the phone's reception, a reactive integer made with 0 and
// set to 2 when the model is initialised, without bounds; ChangeSignalLevelCommand adds its delta
// to it (a subscriber hears the current value at once, then every change; a delta that changes
// nothing reaches nobody). AdamFallCommand dispatches NotifyAdamFallEventArgs, the command as
// sender, before it returns.
//
// The container is cleared with the level's flow, so a later visit of the level starts from
// signal 2 again, not from the value the last visit left.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L095 {

namespace Kit = Common::Kit;

namespace Container::Model {

class HandHoldingPhoneModel : public MorvLib::MVCContainer::AbstractModel {
public:
    static constexpr int kStartingSignalLevel = 2;
    engine::ReactiveProperty<int> SignalLevel{0};

protected:
    void OnInit() override { SignalLevel.SetValue(kStartingSignalLevel); }
};

}  // namespace Container::Model

namespace Container {

using HandHoldingPhoneContainer = Kit::LevelContainer<Model::HandHoldingPhoneModel>;
using HandHoldingPhoneContainerUser = Kit::LevelContainerUser<HandHoldingPhoneContainer>;
// The base of the towers, the bars and the hole.
using HandHoldingPhoneViewController = Kit::LevelViewController<HandHoldingPhoneContainer>;

}  // namespace Container

namespace Container::Event {

// Adam falls through the floor.
class NotifyAdamFallEventArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

class ChangeSignalLevelCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ChangeSignalLevelCommand(int change) : delta(change) {}
    int delta;

protected:
    void OnExecute() override;
};
using AdamFallCommand = Kit::RelayEventCommand<Event::NotifyAdamFallEventArgs>;

}  // namespace Container::Command

namespace Gameplay {

// On a window's 3D collider: a tower's sight line that meets it first reaches the phone.
class WindowDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(WindowDetector)
};

}  // namespace Gameplay

}  // namespace Codes::Levels::L095
