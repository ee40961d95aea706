#pragma once
// Level L081 ("L081", rocking the cradle): the container, its model, the commands and events
// through which the cradle, the baby, the story bubble, the mouth, the eye and the cradle's sound
// talk, and the base of the level's view controllers.
//
// ShakeCradleModel holds whether the baby cries (written by the baby, read by the cradle's sound
// for its crying parameter) and IsShakingHard, which despite its name is true while the cradle
// stands within 10 degrees of upright (strictly between -10 and 10) and false while it leans
// further; the cradle writes it every frame and the sound plays the swing each time it turns true.
// Both start false; a repeat of a value reaches nobody.
//
// The container is cleared with the level's flow, so a later visit starts with both false rather
// than with whatever the last visit's final frame left.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L081 {

// The level's achievements: the line first, then the unlock, on every call (a second vomit logs
// again and changes nothing else).
inline constexpr Common::Kit::UnlockRule kUnlockRule{.logFirst = true};

namespace Container::Model {

class ShakeCradleModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsBabyCrying{false};
    engine::ReactiveProperty<bool> IsShakingHard{false};

protected:
    void OnInit() override {
        IsBabyCrying.SetValue(false);
        IsShakingHard.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

namespace Kit = Common::Kit;

using ShakeCradleContainer = Kit::LevelContainer<Model::ShakeCradleModel>;
// The flow and the cradle reach the container through this.
using ShakeCradleContainerUser = Kit::LevelContainerUser<ShakeCradleContainer>;
// The base of the baby, the cockroach, the sound, the eye, the mouth and the story bubble.
using ShakeCradleViewController = Kit::LevelViewController<ShakeCradleContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAdamControlStopsArgs : public SimpleEventArgs {};

class NotifyCradleRotationBroadcastArgs : public SimpleEventArgs {
public:
    NotifyCradleRotationBroadcastArgs() = default;
    explicit NotifyCradleRotationBroadcastArgs(float rotation) : rotation(rotation) {}
    float rotation = 0.0f;
};

// Nothing of the level raises it; the cradle's sound plays the id when something does.
class NotifyCradleSoundArgs : public SimpleEventArgs {
public:
    NotifyCradleSoundArgs() = default;
    explicit NotifyCradleSoundArgs(int soundTableId) : soundTableId(soundTableId) {}
    int soundTableId = 0;
};

class NotifyMouthChangeArgs : public SimpleEventArgs {
public:
    NotifyMouthChangeArgs() = default;
    explicit NotifyMouthChangeArgs(bool isTalking) : isTalking(isTalking) {}
    bool isTalking = false;
};

class NotifyStoryBubbleStartsArgs : public SimpleEventArgs {};
class NotifyStoryBubbleStopsArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using BroadcastCradleRotationCommand = Kit::RelayEventCommand<Event::NotifyCradleRotationBroadcastArgs>;
using ChangeBabyCryingStateCommand = Kit::SetModelCommand<&Model::ShakeCradleModel::IsBabyCrying>;
using ChangeIsShakingHardPropCommand = Kit::SetModelCommand<&Model::ShakeCradleModel::IsShakingHard>;
using ChangeMouthCommand = Kit::RelayEventCommand<Event::NotifyMouthChangeArgs>;
using StartStoryBubbleCommand = Kit::RelayEventCommand<Event::NotifyStoryBubbleStartsArgs>;
using StopAdamControlCommand = Kit::RelayEventCommand<Event::NotifyAdamControlStopsArgs>;
using StopStoryBubbleCommand = Kit::RelayEventCommand<Event::NotifyStoryBubbleStopsArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L081
