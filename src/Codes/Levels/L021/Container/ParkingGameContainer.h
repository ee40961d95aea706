#pragma once
// Level L021 ("L021", the car park and the race): its container, the model, the enumerations,
// the steering keys, the five commands, the four events and the base of its view controllers.
//
// The model: CurrentGameMode (Parking at first; a new subscriber hears the current value at
// once, an equal write notifies nobody) and CurrentMap (the road tile the player's car entered
// last, null until the first LoadMapCommand). The container is cleared with the level's flow (the
// flow's OnDestroy), so a later play of the level starts from a new model.
//
// The mode cycle: Parking -> (a mode zone) RacingTransition -> (the police car's lead-in ends)
// Racing -> (caught by the chaser, or through the exit tile) Parking; Parking -> (20 s idle)
// Ending -> (the traffic parks the car) the flow's "End".
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L021 {

class InfiniteMap;

enum class GameMode : int { Parking = 0, RacingTransition = 1, Racing = 2, Ending = 3 };
enum class ParkCarState : int { None = 0, Enter = 1, Leave = 2, Parking = 3 };
enum class HighwayForward : int { Up = 0, Left = 1, Right = 2 };
enum class ParkingSpaceDirection : int { Left = 0, Right = 1, Center = 2 };
ENGINE_ENUM_NAMES(GameMode, "Parking", "RacingTransition", "Racing", "Ending")
ENGINE_ENUM_NAMES(ParkCarState, "None", "Enter", "Leave", "Parking")
ENGINE_ENUM_NAMES(HighwayForward, "Up", "Left", "Right")
ENGINE_ENUM_NAMES(ParkingSpaceDirection, "Left", "Right", "Center")

// The steering keys the drivers hand to ParkingGameCar::UpdateMovement.
namespace CarControllDirection {
inline constexpr const char* Left = "left";
inline constexpr const char* Right = "right";
inline constexpr const char* None = "";
}  // namespace CarControllDirection

namespace Container::Model {

class ParkingGameModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<GameMode> CurrentGameMode{GameMode::Parking};
    engine::Ref<InfiniteMap> CurrentMap;

    ~ParkingGameModel() override { CurrentGameMode.Dispose(); }

protected:
    void OnInit() override { CurrentGameMode.SetValue(GameMode::Parking); }
};

}  // namespace Container::Model

namespace Container {

using ParkingGameContainer = Common::Kit::LevelContainer<Model::ParkingGameModel>;

// What every component of the level shares: the level's container and its model, and the mode.
class ParkingGameContainerUser : public Common::Kit::LevelContainerUser<ParkingGameContainer> {
public:
    // The current mode (Parking without a model).
    GameMode CurrentMode();
    void SendMode(GameMode mode);
};

// The base of the level's view controllers that set up once before their first frame.
class ParkingGameViewController : public engine::Component, public ParkingGameContainerUser {
public:
    ENGINE_TYPE_NAME(ParkingGameViewController)
    void Start() override { OnLevelInitialized(); }
    virtual void OnLevelInitialized() = 0;

protected:
    ParkingGameViewController() = default;
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyLoadMapEventArgs : public SimpleEventArgs {
public:
    explicit NotifyLoadMapEventArgs(InfiniteMap* m) : Map(m) {}
    InfiniteMap* Map;
};
class NotifyLoadPathEventArgs : public SimpleEventArgs {
public:
    explicit NotifyLoadPathEventArgs(InfiniteMap* m) : Map(m) {}
    InfiniteMap* Map;
};
class NotifyRacingGameEndEventArgs : public SimpleEventArgs {
public:
    explicit NotifyRacingGameEndEventArgs(bool escaped) : IsEscaped(escaped) {}
    bool IsEscaped;
};
class NotifyTriggerEndEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using MorvLib::MVCContainer::AbstractCommand;

// Sets CurrentGameMode.
using GameModeChangeCommand = Kit::SetModelCommand<&Model::ParkingGameModel::CurrentGameMode>;

// Sets CurrentMap, then sends NotifyLoadMapEventArgs.
class LoadMapCommand : public AbstractCommand {
public:
    explicit LoadMapCommand(InfiniteMap* m) : map(m) {}
    InfiniteMap* const map;

protected:
    void OnExecute() override;
};

// Sends NotifyLoadPathEventArgs (the model is left as it is).
using LoadPathCommand = Kit::RelayEventCommand<Event::NotifyLoadPathEventArgs>;
// Sends NotifyRacingGameEndEventArgs.
using RacingGameEndCommand = Kit::RelayEventCommand<Event::NotifyRacingGameEndEventArgs>;
// Sends NotifyTriggerEndEventArgs.
using TriggerEndCommand = Kit::RelayEventCommand<Event::NotifyTriggerEndEventArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L021
