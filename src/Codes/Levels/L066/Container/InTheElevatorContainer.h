/*
 * Gives the level's components two ways to reach one another without holding references. The
 * SetModelCommand aliases write one field of InTheElevatorModel, and the value stays there to be
 * read later. The RelayEventCommand aliases carry an argument object to the listeners and store
 * nothing in the model. The enums are the shared values that both routes pass around.
 */
#pragma once
// Level L066 ("L066", inside the elevator): the enumerations, the model, the events and the
// commands every component of the level shares.
//
// The model holds the car's floor and state, the game mode and the goalkeeping values; the car
// (ElevatorController) is the level's clock and writes the floor and the state, the passengers
// set CanPressCloseButton while they walk in. The container is cleared with the level's flow,
// so a level played again starts from a fresh model (floor 1, Closing).
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L066 {

// A forward declaration is enough, because the events below hold only pointers to a button; the
// button's own header stays out of this one.
class ElevatorButton;

// Zero is Opened, while a fresh model starts at Closing (5), so a zero-initialised state is not
// the starting state.
enum class ElevatorState {
    Opened = 0,
    Opening = 1,
    ReOpening = 2,
    ReOpened = 3,
    Closed = 4,
    Closing = 5,
    Moving = 6,
    ArrivalFloor = 7,
    Stop = 8,
    DroppingToHell = 9,
    Fireman = 10
};
// The names are matched to the values by position, so they must keep the enum's order: the
// seventh, "Moving", belongs to value 6. A new state needs its name at the same place in this
// list.
ENGINE_ENUM_NAMES(ElevatorState, "Opened", "Opening", "ReOpening", "ReOpened", "Closed", "Closing", "Moving", "ArrivalFloor", "Stop",
                  "DroppingToHell", "Fireman")

enum class EGameMode { ElevatorDefault = 0, GoalKeeper = 1, Transiting = 2 };
ENGINE_ENUM_NAMES(EGameMode, "ElevatorDefault", "GoalKeeper", "Transiting")

enum class EGoalKeepDirection { Center = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
ENGINE_ENUM_NAMES(EGoalKeepDirection, "Center", "Up", "Down", "Left", "Right")

enum class EDemonGoalKeep { None = 0, GoalKeep1 = 1, GoalKeep2 = 2, GoalKeep3 = 3, GoalKeep4 = 4, GoalKeep5 = 5 };
// GoalKeepN has the value N, so the number of a challenge can be read straight from its value,
// with 0 for no challenge.
ENGINE_ENUM_NAMES(EDemonGoalKeep, "None", "GoalKeep1", "GoalKeep2", "GoalKeep3", "GoalKeep4", "GoalKeep5")

enum class ENpcType { None = 0, Colleague1 = 1, Colleague2 = 2, Colleague3 = 3, Ghost = 4, JustOpen = 5 };
// None is also the default passenger in the argument classes below, so an event built without
// arguments names nobody.
ENGINE_ENUM_NAMES(ENpcType, "None", "Colleague1", "Colleague2", "Colleague3", "Ghost", "JustOpen")

enum class ENpcMoveState { Show = 0, Enter = 1, Leave = 2, Hide = 3, Standing = 4, LeaveOnFire = 5 };
ENGINE_ENUM_NAMES(ENpcMoveState, "Show", "Enter", "Leave", "Hide", "Standing", "LeaveOnFire")

// A floor button's value is its floor number.
enum class ElevatorButtonType {
    // There is no floor 0, so a plain subtraction across the ground counts one too many: from B1
    // (-1) to F1 (1) the difference is 2, though the two are neighbours in this list.
    B3 = -3,
    B2 = -2,
    B1 = -1,
    F1 = 1,
    F2 = 2,
    F3 = 3,
    F4 = 4,
    F5 = 5,
    F6 = 6,
    F7 = 7,
    F8 = 8,
    F9 = 9,
    F10 = 10,
    F11 = 11,
    F12 = 12,
    // Values from 97 up are reserved for buttons that are not floors; IsFloorButton depends on
    // this gap.
    Open = 97,
    Close = 98,
    Alarm = 99
};
// Tests only the upper limit: B3 (-3) and F12 (12) pass, Open (97) does not. A number without an
// enumerator, such as 0, would pass too, and a new button that is not a floor needs a value of 97
// or more.
inline bool IsFloorButton(ElevatorButtonType t) { return static_cast<int>(t) < 97; }

namespace Container::Model {

// Five of the values are reactive properties that can be subscribed to. CanPressCloseButton is a
// plain bool, so a change to it notifies nobody and readers must look at it when they need it.
class InTheElevatorModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<int> CurrentFloor{1};
    engine::ReactiveProperty<EDemonGoalKeep> DemonGoalKeep{EDemonGoalKeep::None};
    // The member has the same name as the enum and hides it inside this class, so the type is
    // written with its namespace.
    engine::ReactiveProperty<L066::ElevatorState> ElevatorState{L066::ElevatorState::Closing};
    engine::ReactiveProperty<EGoalKeepDirection> GoalKeepDirection{EGoalKeepDirection::Center};
    engine::ReactiveProperty<EGameMode> GameMode{EGameMode::ElevatorDefault};
    bool CanPressCloseButton = false;

protected:
    // Nothing to do here, because the member initialisers above already hold the starting values.
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {
using InTheElevatorContainer = Common::Kit::LevelContainer<Model::InTheElevatorModel>;
using InTheElevatorContainerUser = Common::Kit::LevelContainerUser<InTheElevatorContainer>;
using InTheElevatorViewController = Common::Kit::LevelViewController<InTheElevatorContainer>;
}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// Built without an argument, the event reports a challenge that ended without a save.
class NotifyFinishCurrentDemonChallengeArgs : public SimpleEventArgs {
public:
    NotifyFinishCurrentDemonChallengeArgs() = default;
    explicit NotifyFinishCurrentDemonChallengeArgs(bool saved) : isSaved(saved) {}
    bool isSaved = false;
};
// One event serves both directions, told apart by the flag, which is false by default.
class NotifyFiremanJumpArgs : public SimpleEventArgs {
public:
    NotifyFiremanJumpArgs() = default;
    explicit NotifyFiremanJumpArgs(bool in) : isJumpingIn(in) {}
    bool isJumpingIn = false;
};
class NotifyFiremanUsePanelArgs : public SimpleEventArgs {
public:
    NotifyFiremanUsePanelArgs() = default;
    // The parameter ends in an underscore because "using" is a keyword.
    explicit NotifyFiremanUsePanelArgs(bool using_) : isUsing(using_) {}
    bool isUsing = false;
};
// Carries no data: the type itself is the message.
class NotifyLevelEndArgs : public SimpleEventArgs {};
class NotifyMoveHandDownArgs : public SimpleEventArgs {};
class NotifyMoveNpcArgs : public SimpleEventArgs {
public:
    NotifyMoveNpcArgs() = default;
    NotifyMoveNpcArgs(ENpcType type, ENpcMoveState state) : npcType(type), moveState(state) {}
    ENpcType npcType = ENpcType::None;
    ENpcMoveState moveState = ENpcMoveState::Show;
};
class NotifyNpcClampArgs : public SimpleEventArgs {
public:
    NotifyNpcClampArgs() = default;
    explicit NotifyNpcClampArgs(bool ghost) : isGhost(ghost) {}
    bool isGhost = false;
};
// The button is borrowed, as nothing here deletes it, and it is null in a default-built event, so
// a listener must allow for that. The duration is then 0.
class NotifyNpcPressButtonArgs : public SimpleEventArgs {
public:
    NotifyNpcPressButtonArgs() = default;
    NotifyNpcPressButtonArgs(ENpcType type, ElevatorButton* b, float d) : npcType(type), button(b), duration(d) {}
    ENpcType npcType = ENpcType::None;
    ElevatorButton* button = nullptr;
    float duration = 0.0f;
};
// A default-built shake has zero duration and zero strength, so the sender has to supply real
// values.
class NotifyShakeCameraArgs : public SimpleEventArgs {
public:
    NotifyShakeCameraArgs() = default;
    NotifyShakeCameraArgs(float d, float s, engine::Vector3 dir) : duration(d), strength(s), direction(dir) {}
    float duration = 0.0f;
    float strength = 0.0f;
    engine::Vector3 direction;
};
class NotifyZoomGoalKeepCameraArgs : public SimpleEventArgs {};
// Names only the button, not who pressed it; a passenger's press has its own event above, with the
// passenger's type and a duration.
class NotifyPressElevatorButtonArgs : public SimpleEventArgs {
public:
    NotifyPressElevatorButtonArgs() = default;
    explicit NotifyPressElevatorButtonArgs(ElevatorButton* b) : button(b) {}
    ElevatorButton* button = nullptr;
};

}  // namespace Container::Event

// The elevator game's reset: the panel's buttons listen to it.
class ElevatorGameResetEventArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {};

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::InTheElevatorModel;

using ChangeDemonChallengeCommand = Kit::SetModelCommand<&InTheElevatorModel::DemonGoalKeep>;
using ChangeGoalKeepDirectionCommand = Kit::SetModelCommand<&InTheElevatorModel::GoalKeepDirection>;
using ChangeModeCommand = Kit::SetModelCommand<&InTheElevatorModel::GameMode>;
using ChangeCanPressCloseButtonCommand = Kit::SetModelCommand<&InTheElevatorModel::CanPressCloseButton>;
using FiremanJumpCommand = Kit::RelayEventCommand<Event::NotifyFiremanJumpArgs>;
using FiremanUsePanelCommand = Kit::RelayEventCommand<Event::NotifyFiremanUsePanelArgs>;
using LevelEndCommand = Kit::RelayEventCommand<Event::NotifyLevelEndArgs>;
using MoveHandDownCommand = Kit::RelayEventCommand<Event::NotifyMoveHandDownArgs>;
using MoveNpcCommand = Kit::RelayEventCommand<Event::NotifyMoveNpcArgs>;
using NpcClampCommand = Kit::RelayEventCommand<Event::NotifyNpcClampArgs>;
using NpcPressButtonCommand = Kit::RelayEventCommand<Event::NotifyNpcPressButtonArgs>;
using ShakeCameraCommand = Kit::RelayEventCommand<Event::NotifyShakeCameraArgs>;
using PressElevatorButtonCommand = Kit::RelayEventCommand<Event::NotifyPressElevatorButtonArgs>;
using FinishCurrentDemonChallengeCommand = Kit::RelayEventCommand<Event::NotifyFinishCurrentDemonChallengeArgs>;
using ZoomGoalKeepCameraCommand = Kit::RelayEventCommand<Event::NotifyZoomGoalKeepCameraArgs>;

}  // namespace Container::Command

using ElevatorGameResetCommand = Common::Kit::RelayEventCommand<ElevatorGameResetEventArgs>;

}  // namespace Codes::Levels::L066
