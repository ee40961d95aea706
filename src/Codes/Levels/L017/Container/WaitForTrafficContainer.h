#pragma once
// Level L017 ("L017", the traffic jam): its container, the model, the four enumerations, every
// command and event of the level and the bases of its view controllers and interactables. This
// one file owns the types the level shares; no other file of the level declares them again.
//
// Every command but the two property commands and PourWaterCommand only sends its event;
// dispatch is synchronous, so every listener has run when the send returns. The container is
// cleared with the level's flow (the flow's OnDestroy), so a later play of the level starts from
// a new model: the camera on the family car's lane, no droppings, no duck in the pond.
//
// CreateDropPoopCommand has no sender in the level and NotifyPourWaterArgs no listener: the first
// is the droppings spawner's way in (BirdPoopSpawner), the second the water truck's report; both
// stay so that those two components keep their interfaces.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L017 {

namespace Container {

enum class ECameraPosition { Up = 0, Down = 1, Car = 2 };
enum class ESplitScreen { ToRight = 0, ToLeft = 1 };
enum class EWindowCrankDirection { Stopped = 0, Clockwise = 1, CounterClockwise = 2 };
enum class EDuckState { Idle = 0, Following = 1, Flying = 2, InPond = 3 };
ENGINE_ENUM_NAMES(ECameraPosition, "Up", "Down", "Car")
ENGINE_ENUM_NAMES(ESplitScreen, "ToRight", "ToLeft")
ENGINE_ENUM_NAMES(EWindowCrankDirection, "Stopped", "Clockwise", "CounterClockwise")
ENGINE_ENUM_NAMES(EDuckState, "Idle", "Following", "Flying", "InPond")

using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class WaitForTrafficModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ECameraPosition> CameraPosition{ECameraPosition::Down};
    engine::ReactiveProperty<bool> IsBirdPoopSpawned{false};
    const float HandToCrankDuration = 0.5f;
    const float LeaveCarDuration = 2.0f;
    const float EnterCarDuration = 4.0f;
    const float CarCameraDuration = 4.0f;
    int DucksInPondCount = 0;

protected:
    void OnInit() override {
        CameraPosition.SetValue(ECameraPosition::Down);
        IsBirdPoopSpawned.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitForTrafficContainer = Common::Kit::LevelContainer<Model::WaitForTrafficModel>;
// What every component of the level shares: the level's container, its model and sending.
using WaitForTrafficContainerUser = Common::Kit::LevelContainerUser<WaitForTrafficContainer>;
// The base of the level's view controllers. The model is looked up each time, never kept
// (WaitForTrafficContainer::LiveModel(): null once the container has been cleared): the
// container (and its model) goes with the level's flow.
using WaitForTrafficViewController = Common::Kit::LevelViewController<WaitForTrafficContainer>;

// The base of the level's interactables (the two car doors, the window crank).
using WaitForTrafficInteractable = Common::Kit::LevelInteractable<WaitForTrafficContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyIfInCarArgs : public SimpleEventArgs {
public:
    explicit NotifyIfInCarArgs(bool inCar) : isInCar(inCar) {}
    bool isInCar;
};
class NotifyMoveHandToCrankArgs : public SimpleEventArgs {
public:
    explicit NotifyMoveHandToCrankArgs(bool toCrank) : isToCrank(toCrank) {}
    bool isToCrank;
};
class NotifyAdamBeingHitArgs : public SimpleEventArgs {
public:
    explicit NotifyAdamBeingHitArgs(bool hit) : isBeingHit(hit) {}
    bool isBeingHit;
};
class NotifyCloseLeavingCarDoorArgs : public SimpleEventArgs {};
class NotifyDisableCarDoorSwitchInteractionArgs : public SimpleEventArgs {};
class NotifyStreetMoveArgs : public SimpleEventArgs {};
class NotifyReachEndingArgs : public SimpleEventArgs {};
class NotifyCreateDropPoopEventArgs : public SimpleEventArgs {
public:
    explicit NotifyCreateDropPoopEventArgs(bool onHand) : isOnHand_(onHand) {}
    bool IsOnHand() const { return isOnHand_; }

private:
    bool isOnHand_;
};
class NotifyPourWaterArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;
namespace Kit = Common::Kit;
using Model::WaitForTrafficModel;

using ChangeCameraPositionPropCommand = Kit::SetModelCommand<&WaitForTrafficModel::CameraPosition>;
using ChangeIsInCarPropCommand = Kit::RelayEventCommand<Event::NotifyIfInCarArgs>;
using MoveHandToCrankCommand = Kit::RelayEventCommand<Event::NotifyMoveHandToCrankArgs>;
using AdamBeingHitCommand = Kit::RelayEventCommand<Event::NotifyAdamBeingHitArgs>;
using CloseLeavingCarDoorCommand = Kit::RelayEventCommand<Event::NotifyCloseLeavingCarDoorArgs>;
using DisableCarDoorSwitchInteractionCommand = Kit::RelayEventCommand<Event::NotifyDisableCarDoorSwitchInteractionArgs>;
using MoveStreetViewCommand = Kit::RelayEventCommand<Event::NotifyStreetMoveArgs>;
using ReachEndingCommand = Kit::RelayEventCommand<Event::NotifyReachEndingArgs>;
// Sets IsBirdPoopSpawned (once true it stays true).
using SpawnBirdPoopCommand = Kit::SetModelToCommand<&WaitForTrafficModel::IsBirdPoopSpawned, true>;
// Notes that the water's splash has no picture yet, then sends NotifyPourWaterArgs.
class PourWaterCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
using CreateDropPoopCommand = Kit::RelayEventCommand<Event::NotifyCreateDropPoopEventArgs>;

}  // namespace Container::Command

// Each unlock comes right after its line "Achievement: <key> is unlocked!", logged at every call
// (a repeat unlocks nothing new).
inline constexpr Common::Kit::UnlockRule kUnlockAfterLine{.logFirst = true};
using Common::Kit::UnlockAchievement;

// The level's sound ids are the sound table's rows (L017_...).
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

// Plays a level sound on the sound player (the music on the music player).
void PlaySound(int id);
void PlayMusic(int id);

}  // namespace Codes::Levels::L017
