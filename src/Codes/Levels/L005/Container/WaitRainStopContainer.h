#pragma once
// Level L005 ("L005", Adam waits under a shop's awning for the rain to stop): its container, the
// two models, the enumerations, the commands and events, IOnReachEdge and the base of its view
// controllers. Nothing else in the level keeps shared state.
//
// Order rule of the commands: a command that both changes a model and sends an event changes the
// model first, so listeners see the new value. A command sent from inside a notification runs at
// once (nested).
#include <memory>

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

namespace Container::Module {
class TriggerEventModule;
}

namespace Container {

class WaitRainStopContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitRainStopContainer> {
public:
    void Init() override;
};

// The base of the level's view controllers: its one job is to hand out the level's container.
class WaitRainStopViewController : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitRainStopViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitRainStopContainer::Container(); }

protected:
    WaitRainStopViewController() = default;
    // The container's models, fetched on first use and kept.
    Model::WaitRainAdamModel* AdamModel();
    Model::WaitRainPugModel* PugModel();

private:
    Model::WaitRainAdamModel* adamModel_ = nullptr;
    Model::WaitRainPugModel* pugModel_ = nullptr;
};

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

using MorvLib::MVCContainer::AbstractCommand;

class GetWetCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class SwitchViewStateCommand : public AbstractCommand {
public:
    explicit SwitchViewStateCommand(Model::EViewState state) : viewState(state) {}

protected:
    void OnExecute() override;

private:
    Model::EViewState viewState;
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
class PetDogCommand : public AbstractCommand {
public:
    PetDogCommand(float duration, bool flip) : petDuration(duration), flipPug(flip) {}

protected:
    void OnExecute() override;

private:
    float petDuration;
    bool flipPug;
};
class RainCollisionCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class InWindowInteractionCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class LeafBlownCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ReleaseInteractionLockoutCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

// The level's sound-table ids.
namespace Sounds {
inline constexpr int kMusic = 500001;
inline constexpr int kPlaneCrash = 500002;
inline constexpr int kBulletGameStart = 500003;
inline constexpr int kAllCoinsCollected = 500004;
inline constexpr int kCarPass = 500005;
inline constexpr int kPuddleSplash = 500006;
inline constexpr int kCoinCollected = 500007;
inline constexpr int kPugBark = 500008;
inline constexpr int kPugPet = 500009;
inline constexpr int kDoorOpen = 500010;
inline constexpr int kLeafBlown = 500011;
inline constexpr int kLeafTaken = 500012;
inline constexpr int kManWalk = 500013;
inline constexpr int kRainAmbience = 500014;
inline constexpr int kStreetAmbience = 500015;
inline constexpr int kPugZoomIn = 500016;
inline constexpr int kManZoomIn = 500017;
inline constexpr int kKappaWalk = 500018;
}  // namespace Sounds

// Plays a sound-table id on the sound-effect emitter.
void PlaySound(int soundTableId);
// Logs "Achievement: <key> is unlocked!", then unlocks through the achievement manager.
void UnlockAchievement(const char* key);

}  // namespace Codes::Levels::L005
