#pragma once
// Level L086 ("L086", boarding the plane): its enumerations, the container and model, the
// commands and events through which the level's parts talk, and the base of its view controllers.
//
// The model: IsCameraTransition (the follow camera is live), IsWithJulia (Adam walks arm in arm
// with Julia), IsSplitScreen (the vending machine's close-up is open), VendingState, NoodleState
// and DefaultTweenDuration (2 s). A new subscriber of a reactive value hears it at once; a repeat
// of the value reaches nobody.
//
// The container is cleared with the level's flow, so a later visit of the level starts from a
// fresh model (alone, no noodle, the close-up shut) instead of the one the last visit left.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L086 {

enum class EVendingState : int { Input = 0, Invalid = 1, Empty = 2, VendingUpper = 3, VendingLower = 4 };
enum class ENoodleState : int { NoNoodle = 0, AdamHoldNoodle = 1, JuliaHoldNoodle = 2 };
enum class ENumPadType : int {
    Zero = 0, One = 1, Two = 2, Three = 3, Four = 4, Five = 5, Backspace = 101, Confirm = 102, Cancel = 103,
};

namespace Interface {
// Told by the main actor when a walk an AutoMoveCommand asked for has reached its target.
class IAutoMoveCallback {
public:
    virtual ~IAutoMoveCallback() = default;
    virtual void OnAutoMoveComplete() = 0;
};
}  // namespace Interface

namespace Container::Model {

class WaitPlaneBoardingModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsCameraTransition{false};
    engine::ReactiveProperty<bool> IsWithJulia{false};
    engine::ReactiveProperty<bool> IsSplitScreen{false};
    engine::ReactiveProperty<EVendingState> VendingState{EVendingState::Input};
    engine::ReactiveProperty<ENoodleState> NoodleState{ENoodleState::NoNoodle};
    float DefaultTweenDuration = 2.0f;

protected:
    void OnInit() override {
        IsCameraTransition.SetValue(false);
        IsWithJulia.SetValue(false);
        IsSplitScreen.SetValue(false);
        VendingState.SetValue(EVendingState::Input);
        NoodleState.SetValue(ENoodleState::NoNoodle);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitPlaneBoardingContainer = Common::Kit::LevelContainer<Model::WaitPlaneBoardingModel>;
using WaitPlaneBoardingContainerUser = Common::Kit::LevelContainerUser<WaitPlaneBoardingContainer>;
using WaitPlaneBoardingViewController = Common::Kit::LevelViewController<WaitPlaneBoardingContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAutoMoveArgs : public SimpleEventArgs {
public:
    NotifyAutoMoveArgs() = default;
    NotifyAutoMoveArgs(const engine::Vector3& target, Interface::IAutoMoveCallback* callback, bool isInputEnabledOnComplete)
        : Target(target), Callback(callback), IsInputEnabledOnComplete(isInputEnabledOnComplete) {}
    engine::Vector3 Target{0, 0, 0};
    engine::Ref<Interface::IAutoMoveCallback> Callback;
    bool IsInputEnabledOnComplete = false;
};

class NotifyTeleportAdamArgs : public SimpleEventArgs {
public:
    NotifyTeleportAdamArgs() = default;
    explicit NotifyTeleportAdamArgs(const engine::Vector3& position) : Position(position) {}
    engine::Vector3 Position{0, 0, 0};
};

class NotifyWalkWayPushAdamArgs : public SimpleEventArgs {
public:
    NotifyWalkWayPushAdamArgs() = default;
    explicit NotifyWalkWayPushAdamArgs(bool isPushing) : IsPushing(isPushing) {}
    bool IsPushing = false;
};

class NotifyFocusDropNoodleArgs : public SimpleEventArgs {};

class NotifySmallVendingNoodleDropArgs : public SimpleEventArgs {
public:
    NotifySmallVendingNoodleDropArgs() = default;
    explicit NotifySmallVendingNoodleDropArgs(bool isUpperNoodle) : IsUpperNoodle(isUpperNoodle) {}
    bool IsUpperNoodle = false;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::WaitPlaneBoardingModel;

using ChangeCameraTransitionCommand = Kit::SetModelCommand<&WaitPlaneBoardingModel::IsCameraTransition>;
using ChangeWithJuliaCommand = Kit::SetModelCommand<&WaitPlaneBoardingModel::IsWithJulia>;
using ChangeSplitScreenCommand = Kit::SetModelCommand<&WaitPlaneBoardingModel::IsSplitScreen>;
using ChangeVendingStateCommand = Kit::SetModelCommand<&WaitPlaneBoardingModel::VendingState>;
using ChangeNoodleStateCommand = Kit::SetModelCommand<&WaitPlaneBoardingModel::NoodleState>;
using AutoMoveCommand = Kit::RelayEventCommand<Event::NotifyAutoMoveArgs>;
using TeleportAdamCommand = Kit::RelayEventCommand<Event::NotifyTeleportAdamArgs>;
using WalkWayPushAdamCommand = Kit::RelayEventCommand<Event::NotifyWalkWayPushAdamArgs>;
using FocusDropNoodleCommand = Kit::RelayEventCommand<Event::NotifyFocusDropNoodleArgs>;
using SmallVendingDropNoodleCommand = Kit::RelayEventCommand<Event::NotifySmallVendingNoodleDropArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L086
