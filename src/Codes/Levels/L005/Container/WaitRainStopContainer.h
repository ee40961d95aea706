#pragma once
// Level L005 ("L005", Adam waits under a shop's awning for the rain to stop): its container, the
// two models, the enumerations, the commands and events, IOnReachEdge and the base of its view
// controllers. Nothing else in the level keeps shared state.
//
// Order rule of the commands: a command that both changes a model and sends an event changes the
// model first, so listeners see the new value. A command sent from inside a notification runs at
// once (nested).
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/L005/Container/Module/TriggerEventModule.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L005 {

namespace Container::Model {

enum class EViewState { LookingAtStore = 0, LookingThroughWindow = 1 };
enum class EAdamStanding { InsideStore = 0, OutsideStore = 1 };
enum class EAdamHoldingStatus { EmptyHanded = 0, HoldingPug = 1, HoldingLeaf = 2 };
enum class EPugState { Idle = 0, Chasing = 1, Held = 2, ForcedChasing = 3 };
enum class EPetDir { Left = 0, Right = 1 };
ENGINE_ENUM_NAMES(EViewState, "LookingAtStore", "LookingThroughWindow")
ENGINE_ENUM_NAMES(EAdamStanding, "InsideStore", "OutsideStore")
ENGINE_ENUM_NAMES(EAdamHoldingStatus, "EmptyHanded", "HoldingPug", "HoldingLeaf")
ENGINE_ENUM_NAMES(EPugState, "Idle", "Chasing", "Held", "ForcedChasing")
ENGINE_ENUM_NAMES(EPetDir, "Left", "Right")

// Adam's state in the level. Adam starts soaked and standing in the rain.
class WaitRainAdamModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> isWet{true};
    engine::ReactiveProperty<bool> isInRain{true};
    engine::ReactiveProperty<bool> isSheltered{false};
    engine::ReactiveProperty<EViewState> viewState{EViewState::LookingAtStore};
    // Always within 0 to 1.
    engine::ReactiveProperty<float> wetness{1.0f};
    engine::ReactiveProperty<EAdamHoldingStatus> adamHoldingStatus{EAdamHoldingStatus::EmptyHanded};
    engine::ReactiveProperty<EAdamStanding> adamStanding{EAdamStanding::OutsideStore};
    // Per second. Sheltering alone keeps Adam wet for the length of the level: only the heater
    // dries him in practice.
    float heaterDryRate = 0.5f;
    float shelterDryRate = 0.0003f;
    float rainWetRate = 0.9f;

protected:
    void OnInit() override {
        isWet.SetValue(true);
        isInRain.SetValue(true);
        isSheltered.SetValue(false);
        viewState.SetValue(EViewState::LookingAtStore);
        wetness.SetValue(1.0f);
        adamHoldingStatus.SetValue(EAdamHoldingStatus::EmptyHanded);
        adamStanding.SetValue(EAdamStanding::OutsideStore);
    }
};

class WaitRainPugModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EPugState> pugState{EPugState::Idle};

protected:
    void OnInit() override { pugState.SetValue(EPugState::Idle); }
};

}  // namespace Container::Model

namespace Container {

// The models (Adam's first: Model() and LiveModel() return it) and the trigger module.
using WaitRainStopContainer =
    Common::Kit::LevelContainer<Model::WaitRainAdamModel, Model::WaitRainPugModel, Module::TriggerEventModule>;
// What every component of the level shares: the level's container and its models.
using WaitRainStopContainerUser = Common::Kit::LevelContainerUser<WaitRainStopContainer>;
// The base of the level's view controllers: its one job is to hand out the level's container.
using WaitRainStopViewController = Common::Kit::LevelViewController<WaitRainStopContainer>;

}  // namespace Container

namespace Container::ViewController {
// Scene components that react when their collider enters one of the level's edge areas.
class IOnReachEdge {
public:
    virtual ~IOnReachEdge() = default;
    virtual void OnReachEdge() = 0;
};
}  // namespace Container::ViewController

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyDogAlertEvent : public SimpleEventArgs {};
class NotifyDropDogArgs : public SimpleEventArgs {
public:
    explicit NotifyDropDogArgs(const engine::Vector3& position) : dropPosition(position) {}
    engine::Vector3 dropPosition;
};
class NotifyDogForceChaseArgs : public SimpleEventArgs {};
class NotifyPetDogArgs : public SimpleEventArgs {
public:
    NotifyPetDogArgs(float duration, bool flip) : petDuration(duration), flipPug(flip) {}
    float petDuration;
    bool flipPug;
};
class NotifyRainCollisionArgs : public SimpleEventArgs {};
class NotifyInWindowInteractionArgs : public SimpleEventArgs {};
class NotifyLeafBlownArgs : public SimpleEventArgs {};
class NotifyReleaseInteractionLockoutArgs : public SimpleEventArgs {};
class NotifyPourWaterEventArgs : public SimpleEventArgs {
public:
    explicit NotifyPourWaterEventArgs(engine::BoxCollider2D* area) : splashArea_(area) {}
    engine::BoxCollider2D* SplashArea() const { return splashArea_.get(); }

private:
    engine::Ref<engine::BoxCollider2D> splashArea_;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using MorvLib::MVCContainer::AbstractCommand;

class GetWetCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class SwitchAdamHoldingStatusCommand : public AbstractCommand {
public:
    explicit SwitchAdamHoldingStatusCommand(Model::EAdamHoldingStatus status) : holdingStatus(status) {}

protected:
    void OnExecute() override;

private:
    Model::EAdamHoldingStatus holdingStatus;
};
class DogAlertedCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class DropDogCommand : public AbstractCommand {
public:
    explicit DropDogCommand(const engine::Vector3& position) : dropPosition(position) {}

protected:
    void OnExecute() override;

private:
    engine::Vector3 dropPosition;
};
class DogForceChaseCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

using SwitchViewStateCommand = Kit::SetModelCommand<&Model::WaitRainAdamModel::viewState>;
using PetDogCommand = Kit::RelayEventCommand<Event::NotifyPetDogArgs>;
using RainCollisionCommand = Kit::RelayEventCommand<Event::NotifyRainCollisionArgs>;
using InWindowInteractionCommand = Kit::RelayEventCommand<Event::NotifyInWindowInteractionArgs>;
using LeafBlownCommand = Kit::RelayEventCommand<Event::NotifyLeafBlownArgs>;
using ReleaseInteractionLockoutCommand = Kit::RelayEventCommand<Event::NotifyReleaseInteractionLockoutArgs>;

}  // namespace Container::Command

// The level's sounds: the sound table's generated ids (Sounds::L005_...).
using Sounds = Modules::AudioSystem::SoundEventTableDefine;

// Plays a sound-table id on the sound-effect emitter.
void PlaySound(int soundTableId);
// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L005
