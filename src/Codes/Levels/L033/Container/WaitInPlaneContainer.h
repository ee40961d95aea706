#pragma once
// Level L033 ("L033", on the plane): its container, the model, the enumerations, the commands
// and events through which the level's parts talk, and the bases of its view controllers and
// interactables. This one file owns the types the level shares.
//
// The model: GameState (the phase of the battleship game on the seat-back screen),
// HomeButtonState (whether the Home button below the screen may bring the home page back) and
// CupState (the cup on the tray and its refill). A new subscriber hears the current value at
// once; setting the value a property already has notifies nobody.
//
// Every command runs in full when it is sent and its event reaches every listener, in
// registration order, before the send returns. SwitchCupStateCommand logs "Cup state became: "
// and the new state's name before it sets the state, also when the state does not change.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model: Inactive, Unlocked, OnTrayWithWater. Components look the model
// up each time (LiveModel), never keep it.
//
// The battleship's coordinate type (Gameplay::BattleshipCoordinate, its own header) is only
// named here: the commands and events carry shared references to its objects, and the ship
// list of BroadcastShipCoordsCommand is the sender's own list object.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L033 {

namespace Gameplay {
class BattleshipCoordinate;

// One announcement of a film: the wait before it shows (from the film's start for the first,
// from the start of the previous one's hide for the others) and how long it stays.
struct AnnouncementInterval {
    float RelativeDelay = 0.0f;
    float Duration = 0.0f;
};
}  // namespace Gameplay

namespace Container {

enum class EGameState { Inactive = 0, Matchmaking = 1, Setup = 2, AdamTurnPlayer = 3, AdamNotTurnPlayer = 4, AdamWin = 5, AdamLose = 6 };
enum class EHomeButtonState { Unlocked = 0, Locked = 1 };
enum class ECupState { OnTrayWithWater = 0, PickingUp = 1, Drinking = 2, PuttingDown = 3, OnTrayWithoutWater = 4, Falling = 5, Refilling = 6, IsBucket = 7 };
enum class ECamType { Main = 0, Zoom = 1, CheatZoom = 2 };
enum class EShipType { Patrol = 0, Cruiser = 1, Battleship = 2 };
enum class EShipDir { North = 0, East = 1, South = 2, West = 3 };
enum class EPlayer { Adam = 0, Opponent = 1 };
enum class EPlaneScreenPageType { Home = 0, Movie = 1, Game = 2, Map = 3 };
ENGINE_ENUM_NAMES(EGameState, "Inactive", "Matchmaking", "Setup", "AdamTurnPlayer", "AdamNotTurnPlayer", "AdamWin", "AdamLose")
ENGINE_ENUM_NAMES(EHomeButtonState, "Unlocked", "Locked")
ENGINE_ENUM_NAMES(ECupState, "OnTrayWithWater", "PickingUp", "Drinking", "PuttingDown", "OnTrayWithoutWater", "Falling", "Refilling", "IsBucket")
ENGINE_ENUM_NAMES(ECamType, "Main", "Zoom", "CheatZoom")
ENGINE_ENUM_NAMES(EShipType, "Patrol", "Cruiser", "Battleship")
ENGINE_ENUM_NAMES(EShipDir, "North", "East", "South", "West")
ENGINE_ENUM_NAMES(EPlayer, "Adam", "Opponent")
ENGINE_ENUM_NAMES(EPlaneScreenPageType, "Home", "Movie", "Game", "Map")

using Common::Utils::CheckedEnum;

struct Defines {
    // The side of a battleship board (coordinates 0 to 5).
    static constexpr int GridSize = 6;
};

// A shared reference to a coordinate (null: off the board), and a list of them.
using CoordinateRef = std::shared_ptr<const Gameplay::BattleshipCoordinate>;
using CoordinateList = std::vector<CoordinateRef>;

}  // namespace Container

namespace Container::Model {

class WaitInPlaneModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EGameState> GameState{EGameState::Inactive};
    engine::ReactiveProperty<EHomeButtonState> HomeButtonState{EHomeButtonState::Unlocked};
    engine::ReactiveProperty<ECupState> CupState{ECupState::OnTrayWithWater};

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

using WaitInPlaneContainer = Common::Kit::LevelContainer<Model::WaitInPlaneModel>;
// What every component of the level shares: the level's container and its model.
using WaitInPlaneContainerUser = Common::Kit::LevelContainerUser<WaitInPlaneContainer>;
// The base of the level's view controllers.
using WaitInPlaneViewController = Common::Kit::LevelViewController<WaitInPlaneContainer>;

// The base of the level's touchable things (the cup, the buttons below the screen, the map's
// spots).
class WaitInPlaneInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                public WaitInPlaneContainerUser {
public:
    ENGINE_TYPE_NAME(WaitInPlaneInteractable)

protected:
    WaitInPlaneInteractable() = default;
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyCallAttendantArgs : public SimpleEventArgs {
public:
    explicit NotifyCallAttendantArgs(bool isRefill) : IsRefill(isRefill) {}
    const bool IsRefill;
};
class NotifyAttendantReturnedArgs : public SimpleEventArgs {};
class NotifyToggleCameraArgs : public SimpleEventArgs {
public:
    NotifyToggleCameraArgs(ECamType camType, bool isOn) : CamType(camType), IsOn(isOn) {}
    const ECamType CamType;
    const bool IsOn;
};
class NotifyOpenHomeArgs : public SimpleEventArgs {};
class NotifyFirstInteractionWithMapInteractableArgs : public SimpleEventArgs {};
class NotifyPanMapArgs : public SimpleEventArgs {
public:
    explicit NotifyPanMapArgs(const engine::Vector3& offset) : Offset(offset) {}
    const engine::Vector3 Offset;
};
class NotifyFlingMapArgs : public SimpleEventArgs {
public:
    explicit NotifyFlingMapArgs(const engine::Vector2& velocity) : Velocity(velocity) {}
    const engine::Vector2 Velocity;
};
class NotifyFireMissileArgs : public SimpleEventArgs {
public:
    NotifyFireMissileArgs(CoordinateRef coordinate, EPlayer shooter) : Coordinate(std::move(coordinate)), Shooter(shooter) {}
    const CoordinateRef Coordinate;
    const EPlayer Shooter;
};
class NotifyMarkCellArgs : public SimpleEventArgs {
public:
    NotifyMarkCellArgs(CoordinateRef coordinate, EPlayer shooter, bool isHit)
        : Coordinate(std::move(coordinate)), Shooter(shooter), IsHit(isHit) {}
    const CoordinateRef Coordinate;
    const EPlayer Shooter;
    const bool IsHit;
};
class NotifySinkShipArgs : public SimpleEventArgs {
public:
    NotifySinkShipArgs(EShipType shipType, EPlayer owner) : ShipType(shipType), Owner(owner) {}
    const EShipType ShipType;
    const EPlayer Owner;
};
class NotifyBroadcastShipCoordsArgs : public SimpleEventArgs {
public:
    explicit NotifyBroadcastShipCoordsArgs(std::shared_ptr<CoordinateList> shipCoords) : ShipCoords(std::move(shipCoords)) {}
    // The sender's own list: coordinates it adds later are seen through it.
    const std::shared_ptr<CoordinateList> ShipCoords;
};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;
namespace Kit = Common::Kit;
using Model::WaitInPlaneModel;

using SwitchGameStateCommand = Kit::SetModelCommand<&WaitInPlaneModel::GameState>;
using SwitchHomeButtonStateCommand = Kit::SetModelCommand<&WaitInPlaneModel::HomeButtonState>;
class SwitchCupStateCommand : public AbstractCommand {
public:
    static constexpr const char* kLogText = "Cup state became: ";
    explicit SwitchCupStateCommand(ECupState state) : CupState(state) {}
    const ECupState CupState;

protected:
    void OnExecute() override;
};
using CallAttendantCommand = Kit::RelayEventCommand<Event::NotifyCallAttendantArgs>;
using AttendantReturnedCommand = Kit::RelayEventCommand<Event::NotifyAttendantReturnedArgs>;
using ToggleCameraCommand = Kit::RelayEventCommand<Event::NotifyToggleCameraArgs>;
using OpenHomeCommand = Kit::RelayEventCommand<Event::NotifyOpenHomeArgs>;
using FirstInteractionWithMapInteractableCommand = Kit::RelayEventCommand<Event::NotifyFirstInteractionWithMapInteractableArgs>;
using PanMapCommand = Kit::RelayEventCommand<Event::NotifyPanMapArgs>;
using FlingMapCommand = Kit::RelayEventCommand<Event::NotifyFlingMapArgs>;
using FireMissileCommand = Kit::RelayEventCommand<Event::NotifyFireMissileArgs>;
using MarkCellCommand = Kit::RelayEventCommand<Event::NotifyMarkCellArgs>;
using SinkShipCommand = Kit::RelayEventCommand<Event::NotifySinkShipArgs>;
using BroadcastShipCoordsCommand = Kit::RelayEventCommand<Event::NotifyBroadcastShipCoordsArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L033
