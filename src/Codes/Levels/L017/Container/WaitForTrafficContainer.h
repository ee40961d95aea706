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
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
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

class WaitForTrafficContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitForTrafficContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null. It is looked up each time, never kept:
// the container (and its model) goes with the level's flow.
Model::WaitForTrafficModel* LiveModel();

// The base of the level's view controllers: hands out the level's container and its model.
class WaitForTrafficViewController : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitForTrafficViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForTrafficContainer::Container(); }
    // The level's model; null once the level's container has been cleared.
    Model::WaitForTrafficModel* TrafficModel() { return LiveModel(); }

protected:
    WaitForTrafficViewController() = default;
};

// The base of the level's interactables (the two car doors, the window crank).
class WaitForTrafficInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                   public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForTrafficContainer::Container(); }
};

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

class ChangeCameraPositionPropCommand : public AbstractCommand {
public:
    explicit ChangeCameraPositionPropCommand(ECameraPosition p) : cameraPosition(p) {}
    const ECameraPosition cameraPosition;

protected:
    void OnExecute() override;
};
class ChangeIsInCarPropCommand : public AbstractCommand {
public:
    explicit ChangeIsInCarPropCommand(bool inCar) : isInCar(inCar) {}
    const bool isInCar;

protected:
    void OnExecute() override;
};
class MoveHandToCrankCommand : public AbstractCommand {
public:
    explicit MoveHandToCrankCommand(bool toCrank) : isToCrank(toCrank) {}
    const bool isToCrank;

protected:
    void OnExecute() override;
};
class AdamBeingHitCommand : public AbstractCommand {
public:
    explicit AdamBeingHitCommand(bool hit) : isBeingHit(hit) {}
    const bool isBeingHit;

protected:
    void OnExecute() override;
};
class CloseLeavingCarDoorCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class DisableCarDoorSwitchInteractionCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class MoveStreetViewCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ReachEndingCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
// Sets IsBirdPoopSpawned (once true it stays true).
class SpawnBirdPoopCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
// Notes that the water's splash has no picture yet, then sends NotifyPourWaterArgs.
class PourWaterCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class CreateDropPoopCommand : public AbstractCommand {
public:
    explicit CreateDropPoopCommand(bool onHand) : isOnHand(onHand) {}
    const bool isOnHand;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

// Unlocks an achievement of the level; its line "Achievement: <key> is unlocked!" is logged once
// the settings store has saved it.
void UnlockAchievement(const char* key);

// The level's sound ids.
namespace Sounds {
inline constexpr int kDroppingsLand = 1700002;
inline constexpr int kTopDownDoorCloses = 1700003;
inline constexpr int kDoorSwitch = 1700004;
inline constexpr int kWindowStarts = 1700005;
inline constexpr int kWindowStops = 1700006;
inline constexpr int kDuckFollows = 1700007;
inline constexpr int kDuckFlies = 1700008;
inline constexpr int kCrankGrip = 1700009;
inline constexpr int kCarHitsAdam = 1700011;
inline constexpr int kDuckInPond = 1700012;
inline constexpr int kFamilyCarArrives = 1700013;
inline constexpr int kOpeningTips = 1700014;
inline constexpr int kFrameToStreet = 1700015;
inline constexpr int kFrameToCar = 1700016;
inline constexpr int kMusic = 1700017;
}  // namespace Sounds

// Plays a level sound on the sound player (the music on the music player).
void PlaySound(int id);
void PlayMusic(int id);

}  // namespace Codes::Levels::L017
