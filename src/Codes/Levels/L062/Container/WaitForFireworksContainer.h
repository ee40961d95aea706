#pragma once
// Level L062 ("L062", before the fireworks): its vocabulary. The model holds which situation the
// level is in (AdamState: on foot, on the tower's ladders, on the roof), which climber the player
// steers (ActiveClimber) and the look-alike kids' state (KidState); every component reads it and
// changes it only through the commands below, and talks to the others through the events below.
//
// The fade callbacks are small command senders that the screen fade runs once the screen is
// covered and once it has cleared; each runs once per fade (the fade controller drives its two
// overlays from one sequence).
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts with a new model.
#include <memory>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L062 {

namespace Container {

enum class EAdamState { Walking = 0, Climbing = 1, OnRoof = 2 };
ENGINE_ENUM_NAMES(EAdamState, "Walking", "Climbing", "OnRoof")
enum class EActiveClimber { Adam = 0, Johnny = 1 };
ENGINE_ENUM_NAMES(EActiveClimber, "Adam", "Johnny")
enum class EKidState { HoldingHands = 0, Separated = 1, Seeking = 2 };
ENGINE_ENUM_NAMES(EKidState, "HoldingHands", "Separated", "Seeking")
enum class EFadeoutType { White = 0, Black = 1 };
ENGINE_ENUM_NAMES(EFadeoutType, "White", "Black")

using Facing = Common::Characters::Spine::SpineBaseController::Direction;

}  // namespace Container

namespace Container::Model {

class WaitForFireworksModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Walking};
    engine::ReactiveProperty<EActiveClimber> ActiveClimber{EActiveClimber::Adam};
    engine::ReactiveProperty<EKidState> KidState{EKidState::HoldingHands};

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

using WaitForFireworksContainer = Common::Kit::LevelContainer<Model::WaitForFireworksModel>;
using WaitForFireworksContainerUser = Common::Kit::LevelContainerUser<WaitForFireworksContainer>;
using WaitForFireworksViewController = Common::Kit::LevelViewController<WaitForFireworksContainer>;
using WaitForFireworksInteractable = Common::Kit::LevelInteractable<WaitForFireworksContainer>;

// A fade's action: sends commands when the fade runs it.
class FireworksCallback : public WaitForFireworksContainerUser {
public:
    virtual ~FireworksCallback() = default;
    virtual void Invoke() = 0;
};
class NoCallback final : public FireworksCallback {
public:
    void Invoke() override {}
};
class UndoClimbCallback final : public FireworksCallback {
public:
    void Invoke() override;
};
class UnlockClimbCallback final : public FireworksCallback {
public:
    void Invoke() override;
};
class ResetClimbingGameCallback final : public FireworksCallback {
public:
    void Invoke() override;
};
class ReturnToGroundCallback final : public FireworksCallback {
public:
    void Invoke() override;
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyClimbArgs : public SimpleEventArgs {
public:
    explicit NotifyClimbArgs(engine::Vector2 v) : axisVector(v) {}
    const engine::Vector2 axisVector;
};
class NotifyUndoClimbArgs : public SimpleEventArgs {};
class NotifyClimberSideLookArgs : public SimpleEventArgs {
public:
    explicit NotifyClimberSideLookArgs(engine::Vector3 t) : lookTarget(t) {}
    const engine::Vector3 lookTarget;
};
class NotifyGetSpottedArgs : public SimpleEventArgs {
public:
    NotifyGetSpottedArgs(engine::Vector3 spotted, engine::Vector3 light, EActiveClimber c)
        : spottedPosition(spotted), lightPosition(light), climber(c) {}
    const engine::Vector3 spottedPosition;
    const engine::Vector3 lightPosition;
    const EActiveClimber climber;
};
class NotifyReachRoofArgs : public SimpleEventArgs {
public:
    explicit NotifyReachRoofArgs(EActiveClimber c) : climber(c) {}
    const EActiveClimber climber;
};
class NotifyResetClimbingGameArgs : public SimpleEventArgs {
public:
    explicit NotifyResetClimbingGameArgs(bool toGround) : toGround(toGround) {}
    const bool toGround;
};
class NotifyToggleClimbLockoutArgs : public SimpleEventArgs {
public:
    explicit NotifyToggleClimbLockoutArgs(bool lockout) : lockout(lockout) {}
    const bool lockout;
};
class NotifyToggleClimberSwitchLockoutArgs : public SimpleEventArgs {
public:
    explicit NotifyToggleClimberSwitchLockoutArgs(bool lockout) : lockout(lockout) {}
    const bool lockout;
};
class NotifyKidArrivedAtDestinationArgs : public SimpleEventArgs {};
class NotifyMovePersonArgs : public SimpleEventArgs {
public:
    NotifyMovePersonArgs(EActiveClimber p, engine::Vector3 at, Facing f) : person(p), position(at), facing(f) {}
    const EActiveClimber person;
    const engine::Vector3 position;
    const Facing facing;
};
class NotifyToggleLightGroupArgs : public SimpleEventArgs {
public:
    NotifyToggleLightGroupArgs(int id, bool on) : lightId(id), toggleState(on) {}
    const int lightId;
    const bool toggleState;
};
class NotifyFadeoutArgs : public SimpleEventArgs {
public:
    NotifyFadeoutArgs(EFadeoutType t, std::shared_ptr<FireworksCallback> in, std::shared_ptr<FireworksCallback> done)
        : fadeoutType(t), inFadeCallback(std::move(in)), onCompleteCallback(std::move(done)) {}
    const EFadeoutType fadeoutType;
    const std::shared_ptr<FireworksCallback> inFadeCallback;
    const std::shared_ptr<FireworksCallback> onCompleteCallback;
};
class NotifyLaunchFireworkArgs : public SimpleEventArgs {
public:
    NotifyLaunchFireworkArgs(int id, engine::Vector3 at) : fireworkId(id), targetPosition(at) {}
    const int fireworkId;
    const engine::Vector3 targetPosition;
};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;
namespace Kit = Common::Kit;
using Model::WaitForFireworksModel;

using ClimbCommand = Kit::RelayEventCommand<Event::NotifyClimbArgs>;
using UndoClimbCommand = Kit::RelayEventCommand<Event::NotifyUndoClimbArgs>;
using ClimberSideLookCommand = Kit::RelayEventCommand<Event::NotifyClimberSideLookArgs>;
using GetSpottedCommand = Kit::RelayEventCommand<Event::NotifyGetSpottedArgs>;
using ReachRoofCommand = Kit::RelayEventCommand<Event::NotifyReachRoofArgs>;
using ResetClimbingGameCommand = Kit::RelayEventCommand<Event::NotifyResetClimbingGameArgs>;
using ToggleClimbLockout = Kit::RelayEventCommand<Event::NotifyToggleClimbLockoutArgs>;
using ToggleClimberSwitchLockout = Kit::RelayEventCommand<Event::NotifyToggleClimberSwitchLockoutArgs>;
using KidArrivedAtDestinationCommand = Kit::RelayEventCommand<Event::NotifyKidArrivedAtDestinationArgs>;
using MovePersonCommand = Kit::RelayEventCommand<Event::NotifyMovePersonArgs>;
using ToggleLightGroupCommand = Kit::RelayEventCommand<Event::NotifyToggleLightGroupArgs>;
using FadeoutCommand = Kit::RelayEventCommand<Event::NotifyFadeoutArgs>;
using LaunchFireworkCommand = Kit::RelayEventCommand<Event::NotifyLaunchFireworkArgs>;
using SwitchAdamStateCommand = Kit::SetModelCommand<&WaitForFireworksModel::AdamState>;

// Adam becomes Johnny; any other value becomes Adam.
class SwitchActiveClimberCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
// Logs "Kid state became: <state>", then sets KidState.
class SwitchKidStateCommand : public AbstractCommand {
public:
    explicit SwitchKidStateCommand(EKidState s) : kidState(s) {}
    const EKidState kidState;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L062
