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

// Unlocks `key` and logs "Achievement: <key> is unlocked!" once the settings store has saved it.
void UnlockAchievement(const char* key);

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

class WaitInPlaneContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitInPlaneContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null (looked up each time, never kept).
Model::WaitInPlaneModel* LiveModel();
// The model at a component's start: makes the container when none exists yet, so the order in
// which the level's components start does not matter.
Model::WaitInPlaneModel* StartingModel();

// What every component of the level shares: the level's container and its model.
class WaitInPlaneContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitInPlaneContainer::Container(); }
    // Sends through the level's container while it lives; once it has been cleared (the level is
    // being torn down) the command is dropped.
    void SendWhileLive(MorvLib::MVCContainer::ICommand& command);
    template <class TCommand>
    void SendWhileLive(TCommand&& command) {
        SendWhileLive(static_cast<MorvLib::MVCContainer::ICommand&>(command));
    }
};

// The base of the level's view controllers.
class WaitInPlaneViewController : public engine::Component, public WaitInPlaneContainerUser {
public:
    ENGINE_TYPE_NAME(WaitInPlaneViewController)

protected:
    WaitInPlaneViewController() = default;
};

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

class SwitchGameStateCommand : public AbstractCommand {
public:
    explicit SwitchGameStateCommand(EGameState gameState) : GameState(gameState) {}
    const EGameState GameState;

protected:
    void OnExecute() override;
};
class SwitchHomeButtonStateCommand : public AbstractCommand {
public:
    explicit SwitchHomeButtonStateCommand(EHomeButtonState state) : HomeButtonState(state) {}
    const EHomeButtonState HomeButtonState;

protected:
    void OnExecute() override;
};
class SwitchCupStateCommand : public AbstractCommand {
public:
    static constexpr const char* kLogText = "Cup state became: ";
    explicit SwitchCupStateCommand(ECupState state) : CupState(state) {}
    const ECupState CupState;

protected:
    void OnExecute() override;
};
class CallAttendantCommand : public AbstractCommand {
public:
    explicit CallAttendantCommand(bool isRefill) : IsRefill(isRefill) {}
    const bool IsRefill;

protected:
    void OnExecute() override;
};
class AttendantReturnedCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ToggleCameraCommand : public AbstractCommand {
public:
    ToggleCameraCommand(ECamType camType, bool isOn) : CamType(camType), IsOn(isOn) {}
    const ECamType CamType;
    const bool IsOn;

protected:
    void OnExecute() override;
};
class OpenHomeCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class FirstInteractionWithMapInteractableCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class PanMapCommand : public AbstractCommand {
public:
    explicit PanMapCommand(const engine::Vector3& offset) : Offset(offset) {}
    const engine::Vector3 Offset;

protected:
    void OnExecute() override;
};
class FlingMapCommand : public AbstractCommand {
public:
    explicit FlingMapCommand(const engine::Vector2& velocity) : Velocity(velocity) {}
    const engine::Vector2 Velocity;

protected:
    void OnExecute() override;
};
class FireMissileCommand : public AbstractCommand {
public:
    FireMissileCommand(CoordinateRef coordinate, EPlayer shooter) : Coordinate(std::move(coordinate)), Shooter(shooter) {}
    const CoordinateRef Coordinate;
    const EPlayer Shooter;

protected:
    void OnExecute() override;
};
class MarkCellCommand : public AbstractCommand {
public:
    MarkCellCommand(CoordinateRef coordinate, EPlayer shooter, bool isHit)
        : Coordinate(std::move(coordinate)), Shooter(shooter), IsHit(isHit) {}
    const CoordinateRef Coordinate;
    const EPlayer Shooter;
    const bool IsHit;

protected:
    void OnExecute() override;
};
class SinkShipCommand : public AbstractCommand {
public:
    SinkShipCommand(EShipType shipType, EPlayer owner) : ShipType(shipType), Owner(owner) {}
    const EShipType ShipType;
    const EPlayer Owner;

protected:
    void OnExecute() override;
};
class BroadcastShipCoordsCommand : public AbstractCommand {
public:
    explicit BroadcastShipCoordsCommand(std::shared_ptr<CoordinateList> shipCoords) : ShipCoords(std::move(shipCoords)) {}
    const std::shared_ptr<CoordinateList> ShipCoords;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L033
