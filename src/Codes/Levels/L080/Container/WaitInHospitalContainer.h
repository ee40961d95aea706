#pragma once
// Level L080 ("L080", the hospital waiting room): the container, the model with its enumerations,
// the commands and the events through which the flow, Adam, the door, the intern, the seats, the
// couch, the theater view, the stretchers, the clock, the cutscene panels, the phone in Adam's
// hand, the meditation app, its advert and the hidden phone talk, and the bases
// of the level's view controllers and interactables.
//
// The model holds five reactive properties: AdamState (Walking), AmbientVolume (5), TranceRate
// (0), OperationState (InProgress) and NoiseSourcesTriggered (0). A new subscriber hears the
// current value at once; setting the value a property already holds notifies nobody. The
// container is cleared with the level's flow (its OnDestroy), so a later visit of the level
// starts from a fresh model: an unanswered noise, a count of noise sources or a seated Adam of an
// earlier visit never carries over.
//
// Every command runs at once; an event command sends a new event with itself as the sender, and
// every listener has run when the send returns. SwitchAmbientVolumeCommand adds its delta and
// logs "Ambient volume became: <value>". Nothing is clamped.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L080 {

namespace Container {

enum class EAdamState { Sitting = 0, Walking = 1, Looking = 2, Meditating = 3 };
ENGINE_ENUM_NAMES(EAdamState, "Sitting", "Walking", "Looking", "Meditating")
enum class EMoveDir { Up = 0, Down = 1, Left = 2, Right = 3 };
ENGINE_ENUM_NAMES(EMoveDir, "Up", "Down", "Left", "Right")
enum class EOperationState { InProgress = 0, Paused = 1, Complete = 2 };
ENGINE_ENUM_NAMES(EOperationState, "InProgress", "Paused", "Complete")
enum class ESeatPosition { Left = 0, Right = 1 };
ENGINE_ENUM_NAMES(ESeatPosition, "Left", "Right")

}  // namespace Container

namespace Container::Model {

class WaitInHospitalModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Walking};
    engine::ReactiveProperty<float> AmbientVolume{5.0f};
    engine::ReactiveProperty<float> TranceRate{0.0f};
    engine::ReactiveProperty<EOperationState> OperationState{EOperationState::InProgress};
    engine::ReactiveProperty<int> NoiseSourcesTriggered{0};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::Walking);
        AmbientVolume.SetValue(5.0f);
        TranceRate.SetValue(0.0f);
        OperationState.SetValue(EOperationState::InProgress);
        NoiseSourcesTriggered.SetValue(0);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitInHospitalContainer = Common::Kit::LevelContainer<Model::WaitInHospitalModel>;
using WaitInHospitalContainerUser = Common::Kit::LevelContainerUser<WaitInHospitalContainer>;
using WaitInHospitalViewController = Common::Kit::LevelViewController<WaitInHospitalContainer>;
using WaitInHospitalInteractable = Common::Kit::LevelInteractable<WaitInHospitalContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAdjustVolumeArgs : public SimpleEventArgs {
public:
    NotifyAdjustVolumeArgs() = default;
    explicit NotifyAdjustVolumeArgs(bool up) : volumeUp(up) {}
    bool volumeUp = false;
};
class NotifyAdjustLookingArgs : public SimpleEventArgs {
public:
    NotifyAdjustLookingArgs() = default;
    explicit NotifyAdjustLookingArgs(engine::Vector2 input) : lookInput(input) {}
    engine::Vector2 lookInput;
};
class NotifyFailSwapArgs : public SimpleEventArgs {};
class NotifyFinishCutsceneSplitArgs : public SimpleEventArgs {};
class NotifyInternToggleDoorArgs : public SimpleEventArgs {
public:
    NotifyInternToggleDoorArgs() = default;
    explicit NotifyInternToggleDoorArgs(bool o) : open(o) {}
    bool open = false;
};
class NotifyKickOutAdamArgs : public SimpleEventArgs {};
class NotifyMoveThumbArgs : public SimpleEventArgs {
public:
    NotifyMoveThumbArgs() = default;
    explicit NotifyMoveThumbArgs(bool up) : thumbUp(up) {}
    bool thumbUp = false;
};
class NotifyPlayAdArgs : public SimpleEventArgs {};
class NotifyPreparePlayAdArgs : public SimpleEventArgs {};
class NotifyResetInternArgs : public SimpleEventArgs {};
class NotifyResetTheaterEyeArgs : public SimpleEventArgs {};
class NotifyRotateAdamHeadArgs : public SimpleEventArgs {
public:
    NotifyRotateAdamHeadArgs() = default;
    explicit NotifyRotateAdamHeadArgs(float f) : rotationFraction(f) {}
    float rotationFraction = 0.0f;
};
class NotifySetSeatPositionArgs : public SimpleEventArgs {
public:
    NotifySetSeatPositionArgs() = default;
    explicit NotifySetSeatPositionArgs(ESeatPosition p) : seatPosition(p) {}
    ESeatPosition seatPosition = ESeatPosition::Left;
};
class NotifyStretcherToggleDoorArgs : public SimpleEventArgs {
public:
    NotifyStretcherToggleDoorArgs() = default;
    explicit NotifyStretcherToggleDoorArgs(bool o) : open(o) {}
    bool open = false;
};
class NotifyToggleHiddenPhoneRingArgs : public SimpleEventArgs {
public:
    NotifyToggleHiddenPhoneRingArgs() = default;
    explicit NotifyToggleHiddenPhoneRingArgs(bool r) : ring(r) {}
    bool ring = false;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using M = Model::WaitInHospitalModel;

// Adds volumeDelta to AmbientVolume, then logs "Ambient volume became: <value>".
class SwitchAmbientVolumeCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchAmbientVolumeCommand(float delta) : volumeDelta(delta) {}

protected:
    void OnExecute() override;

private:
    float volumeDelta;
};

using AdjustAppVolumeCommand = Kit::RelayEventCommand<Event::NotifyAdjustVolumeArgs>;
using AdjustLookingCommand = Kit::RelayEventCommand<Event::NotifyAdjustLookingArgs>;
using FailSwapCommand = Kit::RelayEventCommand<Event::NotifyFailSwapArgs>;
using FinishCutsceneSplitCommand = Kit::RelayEventCommand<Event::NotifyFinishCutsceneSplitArgs>;
using IncrementNoiseSourcesTriggeredCommand = Kit::AddToModelCommand<&M::NoiseSourcesTriggered>;
using InternToggleDoorCommand = Kit::RelayEventCommand<Event::NotifyInternToggleDoorArgs>;
using KickOutAdamCommand = Kit::RelayEventCommand<Event::NotifyKickOutAdamArgs>;
using MoveThumbCommand = Kit::RelayEventCommand<Event::NotifyMoveThumbArgs>;
using PlayAdCommand = Kit::RelayEventCommand<Event::NotifyPlayAdArgs>;
using PreparePlayAdCommand = Kit::RelayEventCommand<Event::NotifyPreparePlayAdArgs>;
using ResetInternCommand = Kit::RelayEventCommand<Event::NotifyResetInternArgs>;
using ResetTheaterEyeCommand = Kit::RelayEventCommand<Event::NotifyResetTheaterEyeArgs>;
using RotateAdamHeadCommand = Kit::RelayEventCommand<Event::NotifyRotateAdamHeadArgs>;
using SetSeatPositionCommand = Kit::RelayEventCommand<Event::NotifySetSeatPositionArgs>;
using StretcherToggleDoorCommand = Kit::RelayEventCommand<Event::NotifyStretcherToggleDoorArgs>;
using SwitchAdamStateCommand = Kit::SetModelCommand<&M::AdamState>;
using SwitchOperationStateCommand = Kit::SetModelCommand<&M::OperationState>;
using SwitchTranceRateCommand = Kit::SetModelCommand<&M::TranceRate>;
using ToggleHiddenPhoneRingCommand = Kit::RelayEventCommand<Event::NotifyToggleHiddenPhoneRingArgs>;

}  // namespace Container::Command

// The level's unlocks write their line first, then unlock.
inline constexpr Common::Kit::UnlockRule kUnlockAfterLine{.logFirst = true};

}  // namespace Codes::Levels::L080
