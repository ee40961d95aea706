#pragma once
// Level L049 ("L049", the video call): its container, the model, the commands and events through
// which the level's parts talk, the base of its view controllers and the two marker components
// the trigger areas look for.
//
// The model holds one reactive property, IsFrontCamera: true while the phone shows its front
// camera (Adam's own face), false while it shows the back camera (the room). It is true when the
// model is made; a new subscriber hears the current value at once, then only changes.
//
// FlipCameraCommand sets IsFrontCamera to the opposite of its current value.
// ShowPumpkinHeadCommand and HidePumpkinHeadCommand each raise their event (no fields), the
// command as sender: the main actor ignores presses and holds the call back from the first to
// the second.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from the front camera again.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L049 {

namespace Kit = Common::Kit;

namespace Container::Model {

class WaitForVideoCallModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsFrontCamera{true};

protected:
    void OnInit() override { IsFrontCamera.SetValue(true); }
};

}  // namespace Container::Model

namespace Container {

using WaitForVideoCallContainer = Kit::LevelContainer<Model::WaitForVideoCallModel>;
// What every component of the level shares: the level's container and its model.
using WaitForVideoCallContainerUser = Kit::LevelContainerUser<WaitForVideoCallContainer>;
// The base of the level's view controllers.
using WaitForVideoCallViewController = Kit::LevelViewController<WaitForVideoCallContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyShowPumpkinHeadEventArgs : public SimpleEventArgs {};
class NotifyHidePumpkinHeadEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

class FlipCameraCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};
using ShowPumpkinHeadCommand = Kit::RelayEventCommand<Event::NotifyShowPumpkinHeadEventArgs>;
using HidePumpkinHeadCommand = Kit::RelayEventCommand<Event::NotifyHidePumpkinHeadEventArgs>;

}  // namespace Container::Command

namespace Gameplay {

// On the phone's screen area: the pumpkin and Santa Claus know the screen by it.
class PhoneScreenDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhoneScreenDetector)
};

// On the window's area: Santa Claus knows the window by it.
class WindowAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(WindowAreaDetector)
};

}  // namespace Gameplay

using Kit::UnlockAchievement;  // the plain rule

}  // namespace Codes::Levels::L049
