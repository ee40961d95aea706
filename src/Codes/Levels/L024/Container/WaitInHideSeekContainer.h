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
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L024 {

// Logs the unlock line once the settings store has saved it and unlocks `key`.
void UnlockAchievement(const char* key);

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

class WaitInHideSeekContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitInHideSeekContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null. Looked up each time, never kept: the
// container (and its model) goes with the level's flow.
Model::WaitInHideSeekModel* LiveModel();

// What every component of the level shares: the level's container and its model.
class WaitInHideSeekContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitInHideSeekContainer::Container(); }
    Model::WaitInHideSeekModel* Model() { return LiveModel(); }
    // Runs a command on the level's container at once.
    template <class TCommand>
    void Send(TCommand&& command) {
        MorvLib::MVCContainer::ModelViewControllerExtension::SendCommand(*this, command);
    }
};

// The base of the level's view controllers (Adam's figure, the countdown bubble, the hiding
// objects, the spots, the icons and the intro group).
class WaitInHideSeekViewController : public engine::Component, public WaitInHideSeekContainerUser {
public:
    ENGINE_TYPE_NAME(WaitInHideSeekViewController)

protected:
    WaitInHideSeekViewController() = default;
};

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

using MorvLib::MVCContainer::AbstractCommand;

// Sends NotifyChangeAdamFocusListEventArgs (a friend comes into or leaves Adam's sight).
class ChangeAdamFocusListCommand : public AbstractCommand {
public:
    ChangeAdamFocusListCommand(bool add, Gameplay::HidingObjectBase* f) : isAdd(add), focus(f) {}
    const bool isAdd;
    Gameplay::HidingObjectBase* const focus;

protected:
    void OnExecute() override;
};

// Sets the model's adamState.
class ChangeAdamStateCommand : public AbstractCommand {
public:
    explicit ChangeAdamStateCommand(EAdamState s) : newState(s) {}
    const EAdamState newState;

protected:
    void OnExecute() override;
};

// Sends NotifyMarkFriendEventArgs.
class MarkFriendCommand : public AbstractCommand {
public:
    explicit MarkFriendCommand(EFriend f) : friendType(f) {}
    const EFriend friendType;

protected:
    void OnExecute() override;
};

// Sends NotifyHideToAnotherSpotEventArgs.
class HideToAnotherSpotCommand : public AbstractCommand {
public:
    explicit HideToAnotherSpotCommand(EFriend f) : hidingFriend(f) {}
    const EFriend hidingFriend;

protected:
    void OnExecute() override;
};

// Sets the model's isPeeking.
class ChangeIsPeekingBoolCommand : public AbstractCommand {
public:
    explicit ChangeIsPeekingBoolCommand(bool p) : peeking(p) {}
    const bool peeking;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L024
