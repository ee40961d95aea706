#pragma once
// Level L065 ("L065", calling the elevator in an office lobby): its container, the two models, the
// standing places, and the commands and events through which the level's parts talk.
//
// ElevatorModel.IsElevatorOpen is true while the lobby lift stands open for boarding; only the
// lift writes it. AdamModel.StandingPlace is where Adam is (the lobby L1, the basement B3 or the
// stairwell); IsInFrontOfElevator starts true and then follows the zone before the lift.
//
// The container is cleared with the level's flow, so a second visit starts from new models (a
// stale StandingPlace or IsElevatorOpen would otherwise carry over from the last play).
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L065 {

using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

namespace Container {
enum class EStandingPlace { L1 = 0, B3 = 1, StairsRoom = 2 };
ENGINE_ENUM_NAMES(EStandingPlace, "L1", "B3", "StairsRoom")
}  // namespace Container

namespace Container::Model {

class ElevatorModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsElevatorOpen{false};

protected:
    void OnInit() override {}
};

class AdamModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EStandingPlace> StandingPlace{EStandingPlace::L1};
    engine::ReactiveProperty<bool> IsInFrontOfElevator{true};
    const int BackSortingOrder = 0;
    const int FrontSortingOrder = 45;

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {
using WaitForElevatorContainer = Common::Kit::LevelContainer<Model::ElevatorModel, Model::AdamModel>;
using WaitForElevatorContainerUser = Common::Kit::LevelContainerUser<WaitForElevatorContainer>;
// The base of the level's view controllers.
using WaitForElevatorController = Common::Kit::LevelViewController<WaitForElevatorContainer>;
}  // namespace Container

namespace Container::Event {
using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyForceMoveElevatorArgs : public SimpleEventArgs {
public:
    NotifyForceMoveElevatorArgs(int floor, bool nearby) : targetFloor(floor), requireNearby(nearby) {}
    int targetFloor;
    bool requireNearby;
};
class NotifyCoworkersMoveToElevatorArgs : public SimpleEventArgs {};
class NotifyDoorsClosedArgs : public SimpleEventArgs {};
class NotifyFloorChangeArgs : public SimpleEventArgs {};
class NotifyShuffleMazeArgs : public SimpleEventArgs {};
class NotifyResetDoorWaitTimerArgs : public SimpleEventArgs {};
class BrokenElevatorFallingArgs : public SimpleEventArgs {
public:
    BrokenElevatorFallingArgs(engine::Transform* container, float duration) : ElevatorContainer(container), Duration(duration) {}
    engine::Transform* ElevatorContainer;
    float Duration;
};

}  // namespace Container::Event

namespace Container::Command {
using MorvLib::MVCContainer::AbstractCommand;
namespace Kit = Common::Kit;

// Sets the standing place, then logs "change standing place to <place>" on the to-do channel.
class ChangeStandingPlaceCommand : public AbstractCommand {
public:
    explicit ChangeStandingPlaceCommand(EStandingPlace place) : standingPlace(place) {}
    const EStandingPlace standingPlace;

protected:
    void OnExecute() override;
};
using ForceMoveElevatorCommand = Kit::RelayEventCommand<Event::NotifyForceMoveElevatorArgs>;
using CoworkersMoveToElevatorCommand = Kit::RelayEventCommand<Event::NotifyCoworkersMoveToElevatorArgs>;
using DoorsClosedCommand = Kit::RelayEventCommand<Event::NotifyDoorsClosedArgs>;
using FloorChangeCommand = Kit::RelayEventCommand<Event::NotifyFloorChangeArgs>;
using ShuffleMazeCommand = Kit::RelayEventCommand<Event::NotifyShuffleMazeArgs>;
using ResetDoorWaitTimerCommand = Kit::RelayEventCommand<Event::NotifyResetDoorWaitTimerArgs>;
using ChangeElevatorOpenCommand = Kit::SetModelCommand<&Model::ElevatorModel::IsElevatorOpen>;
using AdamInFrontOfElevatorCommand = Kit::SetModelCommand<&Model::AdamModel::IsInFrontOfElevator>;

// The broken lift's drop: the place first (its listeners run), then the falling event, then the
// to-do line "change standing place to <place>".
class FallingDownCommand : public AbstractCommand {
public:
    FallingDownCommand(EStandingPlace p, engine::Transform* c, float d) : place(p), carrier(c), duration(d) {}
    const EStandingPlace place;
    engine::Transform* const carrier;
    const float duration;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L065
