#pragma once
// Level L053 ("L053", the internet is down): the container, the model, the enumerations, the
// commands and events through which the desk, the router, the power strip, the laptop, the clock
// and the flow talk, and the bases of the level's view controllers and interactables. This one
// file owns the types the level shares.
//
// The model holds three reactive properties: HandState (FreeMoving: what the player's input
// drives), PhoneState (Off) and ActiveNodeId (-1, no node of the customer-service menu). A new
// subscriber hears the current value at once; setting the value a property already holds
// notifies nobody. The container is cleared with the level's flow (its OnDestroy), so a later play
// of the level starts again from a fresh model.
//
// Every command runs at once; an event command sends its event with itself as the sender, and
// every listener has run when the send returns. SwitchHandStateCommand logs "Hand state became: "
// and the state's name (also when the state does not change) before it sets the model;
// ToggleDevicePowerCommand logs "Device <device> had its state toggled to <state>" and raises
// NotifyToggleDevicePowerArgs. A hand state outside the five named ones is logged as an error and
// not set (a reader never meets one).
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L053 {

namespace Container {

enum class EHandState { FreeMoving = 0, ViewingRouterInfo = 1, Wiring = 2, Unplugging = 3, Dialing = 4 };
ENGINE_ENUM_NAMES(EHandState, "FreeMoving", "ViewingRouterInfo", "Wiring", "Unplugging", "Dialing")
enum class EPhoneState { Off = 0, PhoneUp = 1, Dialing = 2, CallingNothing = 3, CallingCustomerService = 4, CallingJessi = 5, CallingAd = 6, EndingCall = 7, PhoneDown = 8 };
ENGINE_ENUM_NAMES(EPhoneState, "Off", "PhoneUp", "Dialing", "CallingNothing", "CallingCustomerService", "CallingJessi", "CallingAd", "EndingCall",
                  "PhoneDown")
enum class EPhoneButton { Zero = 0, One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Star = 10, Pound = 11, Call = 12, HangUp = 13, Backspace = 14 };
enum class EDevice { Router = 0, Laptop = 1, Lamp = 2, Clock = 3, Mystery = 4 };
ENGINE_ENUM_NAMES(EDevice, "Router", "Laptop", "Lamp", "Clock", "Mystery")
enum class EDeviceState { On = 0, Off = 1 };
ENGINE_ENUM_NAMES(EDeviceState, "On", "Off")

inline bool IsValidHandState(EHandState state) { return static_cast<int>(state) >= 0 && static_cast<int>(state) <= 4; }

// The value that stands for no node and no link.
struct Defines {
    static constexpr int NoNodeConstant = -1;
    static inline const int NoNodeId = -1;
};

}  // namespace Container

namespace Container::Model {

class WaitForNetworkModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EHandState> HandState{EHandState::FreeMoving};
    engine::ReactiveProperty<EPhoneState> PhoneState{EPhoneState::Off};
    engine::ReactiveProperty<int> ActiveNodeId{Defines::NoNodeConstant};

protected:
    void OnInit() override {
        HandState.SetValue(EHandState::FreeMoving);
        PhoneState.SetValue(EPhoneState::Off);
        ActiveNodeId.SetValue(Defines::NoNodeConstant);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitForNetworkContainer = Common::Kit::LevelContainer<Model::WaitForNetworkModel>;
using WaitForNetworkContainerUser = Common::Kit::LevelContainerUser<WaitForNetworkContainer>;
using WaitForNetworkViewController = Common::Kit::LevelViewController<WaitForNetworkContainer>;
using WaitForNetworkInteractable = Common::Kit::LevelInteractable<WaitForNetworkContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyFinishCutsceneSplitArgs : public SimpleEventArgs {};
class NotifyShowSpaceArgs : public SimpleEventArgs {};
class NotifyFinishCircuitGameArgs : public SimpleEventArgs {};
class NotifyResetCircuitPowerArgs : public SimpleEventArgs {};
class NotifyCheckCircuitCompletionArgs : public SimpleEventArgs {};
class NotifyFlipRouterArgs : public SimpleEventArgs {};
class NotifyFlyRouterArgs : public SimpleEventArgs {};
class NotifyResetRouterArgs : public SimpleEventArgs {};
class NotifySquishClockArgs : public SimpleEventArgs {};
class NotifyPickupPhoneArgs : public SimpleEventArgs {};
class NotifyRestorePhoneArgs : public SimpleEventArgs {};
class NotifyReleaseFingerArgs : public SimpleEventArgs {};
class NotifyTurnScrewdriverHandArgs : public SimpleEventArgs {};
class NotifyTurnCircuitNodeArgs : public SimpleEventArgs {
public:
    NotifyTurnCircuitNodeArgs() = default;
    explicit NotifyTurnCircuitNodeArgs(int id) : nodeId(id) {}
    int nodeId = 0;
};
class NotifyPressPhoneHandArgs : public SimpleEventArgs {
public:
    NotifyPressPhoneHandArgs() = default;
    explicit NotifyPressPhoneHandArgs(bool p) : pressed(p) {}
    bool pressed = false;
};
class NotifyPressPhoneKeyArgs : public SimpleEventArgs {
public:
    NotifyPressPhoneKeyArgs() = default;
    explicit NotifyPressPhoneKeyArgs(EPhoneButton b) : button(b) {}
    EPhoneButton button = EPhoneButton::Zero;
};
class NotifyMovePhoneHandArgs : public SimpleEventArgs {
public:
    NotifyMovePhoneHandArgs() = default;
    explicit NotifyMovePhoneHandArgs(engine::Vector2 v) : MoveInput(v) {}
    engine::Vector2 MoveInput;
};
class NotifyMoveScrewdriverHandArgs : public SimpleEventArgs {
public:
    NotifyMoveScrewdriverHandArgs() = default;
    explicit NotifyMoveScrewdriverHandArgs(engine::Vector2 v) : MoveInput(v) {}
    engine::Vector2 MoveInput;
};
class NotifyToggleComputerScreenArgs : public SimpleEventArgs {
public:
    NotifyToggleComputerScreenArgs() = default;
    explicit NotifyToggleComputerScreenArgs(bool on) : turnOn(on) {}
    bool turnOn = false;
};
class NotifyToggleDevicePowerArgs : public SimpleEventArgs {
public:
    NotifyToggleDevicePowerArgs() = default;
    NotifyToggleDevicePowerArgs(EDevice d, EDeviceState s) : Device(d), State(s) {}
    EDevice Device = EDevice::Router;
    EDeviceState State = EDeviceState::On;
};
class NotifyTraverseMapArgs : public SimpleEventArgs {
public:
    NotifyTraverseMapArgs() = default;
    NotifyTraverseMapArgs(int key, int destination) : numpadKey(key), destinationNodeId(destination) {}
    int numpadKey = 0;
    int destinationNodeId = -1;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using M = Model::WaitForNetworkModel;

// Logs "Hand state became: <name>", then sets HandState (an invalid value: an error, not set).
class SwitchHandStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchHandStateCommand(EHandState state) : handState(state) {}
    EHandState handState;

protected:
    void OnExecute() override;
};

// Logs "Device <device> had its state toggled to <state>", then raises the event.
class ToggleDevicePowerCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    ToggleDevicePowerCommand(EDevice device, EDeviceState state) : Device(device), State(state) {}
    EDevice Device;
    EDeviceState State;

protected:
    void OnExecute() override;
};

// Sets PhoneState. EndingCall is told to the listeners every time it is asked for, also when the
// phone already is ending a call (a second failed call in a row must reset the phone again).
class SwitchPhoneStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchPhoneStateCommand(EPhoneState state) : phoneState(state) {}
    EPhoneState phoneState;

protected:
    void OnExecute() override {
        auto* m = Kit::ModelOf<Model::WaitForNetworkModel>(*this);
        if (!m) return;
        if (phoneState == EPhoneState::EndingCall)
            m->PhoneState.SetValueAndForceNotify(phoneState);
        else
            m->PhoneState.SetValue(phoneState);
    }
};
using SwitchActiveNodeCommand = Kit::SetModelCommand<&M::ActiveNodeId>;
using FinishCutsceneSplitCommand = Kit::RelayEventCommand<Event::NotifyFinishCutsceneSplitArgs>;
using ShowSpaceCommand = Kit::RelayEventCommand<Event::NotifyShowSpaceArgs>;
using FinishCircuitGameCommand = Kit::RelayEventCommand<Event::NotifyFinishCircuitGameArgs>;
using ResetCircuitPowerCommand = Kit::RelayEventCommand<Event::NotifyResetCircuitPowerArgs>;
using CheckCircuitCompletionCommand = Kit::RelayEventCommand<Event::NotifyCheckCircuitCompletionArgs>;
using FlipRouterCommand = Kit::RelayEventCommand<Event::NotifyFlipRouterArgs>;
using FlyRouterCommand = Kit::RelayEventCommand<Event::NotifyFlyRouterArgs>;
using ResetRouterCommand = Kit::RelayEventCommand<Event::NotifyResetRouterArgs>;
using SquishClockCommand = Kit::RelayEventCommand<Event::NotifySquishClockArgs>;
using PickupPhoneCommand = Kit::RelayEventCommand<Event::NotifyPickupPhoneArgs>;
using RestorePhoneCommand = Kit::RelayEventCommand<Event::NotifyRestorePhoneArgs>;
using ReleaseFingerCommand = Kit::RelayEventCommand<Event::NotifyReleaseFingerArgs>;
using TurnScrewdriverHandCommand = Kit::RelayEventCommand<Event::NotifyTurnScrewdriverHandArgs>;
using TurnCircuitNodeCommand = Kit::RelayEventCommand<Event::NotifyTurnCircuitNodeArgs>;
using PressPhoneHandCommand = Kit::RelayEventCommand<Event::NotifyPressPhoneHandArgs>;
using PressPhoneKeyCommand = Kit::RelayEventCommand<Event::NotifyPressPhoneKeyArgs>;
using MovePhoneHandCommand = Kit::RelayEventCommand<Event::NotifyMovePhoneHandArgs>;
using MoveScrewdriverHandCommand = Kit::RelayEventCommand<Event::NotifyMoveScrewdriverHandArgs>;
using ToggleComputerScreenCommand = Kit::RelayEventCommand<Event::NotifyToggleComputerScreenArgs>;
using TraverseMapCommand = Kit::RelayEventCommand<Event::NotifyTraverseMapArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L053
