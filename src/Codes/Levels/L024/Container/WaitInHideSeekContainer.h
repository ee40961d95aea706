#pragma once
// Level L024 ("L024", hide and seek): its container, the model, the two enumerations, the five
// commands, the three events and the base of its view controllers. This one file owns the types
// the level shares.
//
// The model: adamState (what Adam is doing: looking around, being caught, petrified) and
// isPeeking (Adam holds the interaction input and looks through his fingers). A new subscriber
// hears the current value at once; an equal value notifies nobody. ChangeAdamStateCommand and
// ChangeIsPeekingBoolCommand set them; the other three commands only send their event, which
// every listener has heard when the send returns.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model: looking around, not peeking.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L024 {

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

namespace Gameplay {
class HidingObjectBase;
}

namespace Container {

enum class EAdamState { LookingAround = 0, BeingCaught = 1, Petrified = 2 };
enum class EFriend { Peter = 0, Dylan = 1, Jessi = 2 };
ENGINE_ENUM_NAMES(EAdamState, "LookingAround", "BeingCaught", "Petrified")
ENGINE_ENUM_NAMES(EFriend, "Peter", "Dylan", "Jessi")

}  // namespace Container

namespace Container::Model {

class WaitInHideSeekModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> adamState{EAdamState::LookingAround};
    engine::ReactiveProperty<bool> isPeeking{false};

protected:
    void OnInit() override {
        adamState.SetValue(EAdamState::LookingAround);
        isPeeking.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

// Its LiveModel() is the model while the container lives, else null: the level's components look
// the model up with it each time and never keep it (the container goes with the level's flow).
using WaitInHideSeekContainer = Common::Kit::LevelContainer<Model::WaitInHideSeekModel>;
// What every component of the level shares: the level's container and its model.
using WaitInHideSeekContainerUser = Common::Kit::LevelContainerUser<WaitInHideSeekContainer>;
// The base of the level's view controllers (Adam's figure, the countdown bubble, the hiding
// objects, the spots, the icons and the intro group).
using WaitInHideSeekViewController = Common::Kit::LevelViewController<WaitInHideSeekContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyChangeAdamFocusListEventArgs : public SimpleEventArgs {
public:
    NotifyChangeAdamFocusListEventArgs(bool isAdd, Gameplay::HidingObjectBase* focus) : IsAdd(isAdd), Focus(focus) {}
    bool IsAdd;
    Gameplay::HidingObjectBase* Focus;
};
class NotifyMarkFriendEventArgs : public SimpleEventArgs {
public:
    explicit NotifyMarkFriendEventArgs(EFriend f) : Friend(f) {}
    EFriend Friend;
};
class NotifyHideToAnotherSpotEventArgs : public SimpleEventArgs {
public:
    explicit NotifyHideToAnotherSpotEventArgs(EFriend f) : HidingFriend(f) {}
    EFriend HidingFriend;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::WaitInHideSeekModel;

// Sends NotifyChangeAdamFocusListEventArgs (a friend comes into or leaves Adam's sight).
using ChangeAdamFocusListCommand = Kit::RelayEventCommand<Event::NotifyChangeAdamFocusListEventArgs>;
// Sets the model's adamState.
using ChangeAdamStateCommand = Kit::SetModelCommand<&WaitInHideSeekModel::adamState>;
// Sends NotifyMarkFriendEventArgs.
using MarkFriendCommand = Kit::RelayEventCommand<Event::NotifyMarkFriendEventArgs>;
// Sends NotifyHideToAnotherSpotEventArgs.
using HideToAnotherSpotCommand = Kit::RelayEventCommand<Event::NotifyHideToAnotherSpotEventArgs>;
// Sets the model's isPeeking.
using ChangeIsPeekingBoolCommand = Kit::SetModelCommand<&WaitInHideSeekModel::isPeeking>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L024
