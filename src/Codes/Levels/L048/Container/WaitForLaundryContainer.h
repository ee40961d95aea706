#pragma once
// Level L048 ("L048", the laundromat): the container, the model, the enumerations, the commands
// and events through which the level's parts talk, and the bases of its view controllers and
// interactables. This one file owns the types the level shares.
//
// The model holds three reactive properties: AdamState (Walking), CurrentZone (Main) and
// NumCoins (0). A new subscriber hears the current value at once; setting the value a property
// already holds notifies nobody. The container is cleared with the level's flow (the flow's
// OnDestroy), so a later play of the level starts again from a fresh model.
//
// Every command runs at once; an event command sends its event with itself as the sender, and
// every listener has run when the send returns.
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L048 {

namespace Container {

enum class EAdamState { Walking = 0, Crouching = 1, HoldingHamper = 2 };
ENGINE_ENUM_NAMES(EAdamState, "Walking", "Crouching", "HoldingHamper")
enum class EZone { Main = 0, Machine = 1, Gap = 2 };
ENGINE_ENUM_NAMES(EZone, "Main", "Machine", "Gap")

// Whether a value read from the model is one of the enumerations' values (a value outside them
// is logged and skipped by its reader, never thrown out of a subscriber).
inline bool IsValidZone(EZone zone) { return static_cast<int>(zone) >= 0 && static_cast<int>(zone) <= 2; }
inline bool IsValidAdamState(EAdamState state) { return static_cast<int>(state) >= 0 && static_cast<int>(state) <= 2; }

}  // namespace Container

namespace Container::Model {

class WaitForLaundryModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Walking};
    engine::ReactiveProperty<EZone> CurrentZone{EZone::Main};
    engine::ReactiveProperty<int> NumCoins{0};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::Walking);
        CurrentZone.SetValue(EZone::Main);
        NumCoins.SetValue(0);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitForLaundryContainer = Common::Kit::LevelContainer<Model::WaitForLaundryModel>;
using WaitForLaundryContainerUser = Common::Kit::LevelContainerUser<WaitForLaundryContainer>;
using WaitForLaundryViewController = Common::Kit::LevelViewController<WaitForLaundryContainer>;
using WaitForLaundryInteractable = Common::Kit::LevelInteractable<WaitForLaundryContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyCrouchInteractArgs : public SimpleEventArgs {
public:
    NotifyCrouchInteractArgs() = default;
    explicit NotifyCrouchInteractArgs(EZone zone) : Zone(zone) {}
    EZone Zone = EZone::Main;
};
class NotifyDoBackInteractionAnimArgs : public SimpleEventArgs {};
class NotifyEndInteractionLockoutArgs : public SimpleEventArgs {};
class NotifyStartPickUpCoinArgs : public SimpleEventArgs {};
class NotifyFinishAdamMachineTimerArgs : public SimpleEventArgs {};
class NotifyCheckHampersArgs : public SimpleEventArgs {};
class NotifyFinishCutsceneSplitArgs : public SimpleEventArgs {
public:
    NotifyFinishCutsceneSplitArgs() = default;
    explicit NotifyFinishCutsceneSplitArgs(bool isSplit) : IsSplit(isSplit) {}
    bool IsSplit = false;
};
class NotifySlapArgs : public SimpleEventArgs {
public:
    NotifySlapArgs() = default;
    explicit NotifySlapArgs(int machineId) : MachineId(machineId) {}
    int MachineId = 0;
};
class NotifyPickUpCoinArgs : public SimpleEventArgs {
public:
    NotifyPickUpCoinArgs() = default;
    explicit NotifyPickUpCoinArgs(int machineId) : MachineId(machineId) {}
    int MachineId = 0;
};
class NotifyToggleMachineArgs : public SimpleEventArgs {
public:
    NotifyToggleMachineArgs() = default;
    NotifyToggleMachineArgs(int machineId, bool isActiveZone) : MachineId(machineId), IsActiveZone(isActiveZone) {}
    int MachineId = 0;
    bool IsActiveZone = false;
};
class NotifyMoveRenderTextureCamArgs : public SimpleEventArgs {
public:
    NotifyMoveRenderTextureCamArgs() = default;
    NotifyMoveRenderTextureCamArgs(engine::Vector3 target, float seconds) : targetPosition(target), duration(seconds) {}
    engine::Vector3 targetPosition;
    float duration = 0.0f;
};
class NotifyShakeCameraArgs : public SimpleEventArgs {
public:
    NotifyShakeCameraArgs() = default;
    NotifyShakeCameraArgs(float amplitude, float rampTime, float fadeTime) : Amplitude(amplitude), RampTime(rampTime), FadeTime(fadeTime) {}
    float Amplitude = 0.0f;
    float RampTime = 0.0f;
    float FadeTime = 0.0f;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using M = Model::WaitForLaundryModel;

using SwitchAdamStateCommand = Kit::SetModelCommand<&M::AdamState>;
using SwitchZoneCommand = Kit::SetModelCommand<&M::CurrentZone>;
using SwitchNumCoinsCommand = Kit::AddToModelCommand<&M::NumCoins>;
using CrouchInteractCommand = Kit::RelayEventCommand<Event::NotifyCrouchInteractArgs>;
using DoBackInteractionAnimCommand = Kit::RelayEventCommand<Event::NotifyDoBackInteractionAnimArgs>;
using EndInteractionLockoutCommand = Kit::RelayEventCommand<Event::NotifyEndInteractionLockoutArgs>;
using StartPickUpCoinCommand = Kit::RelayEventCommand<Event::NotifyStartPickUpCoinArgs>;
using FinishAdamMachineTimerCommand = Kit::RelayEventCommand<Event::NotifyFinishAdamMachineTimerArgs>;
using CheckHampersCommand = Kit::RelayEventCommand<Event::NotifyCheckHampersArgs>;
using FinishCutsceneSplitCommand = Kit::RelayEventCommand<Event::NotifyFinishCutsceneSplitArgs>;
using SlapCommand = Kit::RelayEventCommand<Event::NotifySlapArgs>;
using PickUpCoinCommand = Kit::RelayEventCommand<Event::NotifyPickUpCoinArgs>;
using ToggleMachineCommand = Kit::RelayEventCommand<Event::NotifyToggleMachineArgs>;
using MoveRenderTextureCamCommand = Kit::RelayEventCommand<Event::NotifyMoveRenderTextureCamArgs>;
using ShakeCameraCommand = Kit::RelayEventCommand<Event::NotifyShakeCameraArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L048
