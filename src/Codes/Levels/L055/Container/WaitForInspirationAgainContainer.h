#pragma once
// Level L055 ("L055", the painter waiting for inspiration again): its container, the model, the
// enumerations, the commands and events through which the level's parts talk, and the bases of
// its view controllers and interactables. This one file owns the types the level shares.
//
// The model holds one reactive property, AdamState (Sitting at the start); only
// SwitchAdamStateCommand writes it. A new subscriber hears the current value at once; setting the
// value it already holds notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model. Commands run at once; an event command sends its event with
// itself as the sender, and the listeners have run when the send returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L055 {

namespace Container {

enum class EAdamState { Sitting = 0, Standing = 1, HoldingItem = 2 };
ENGINE_ENUM_NAMES(EAdamState, "Sitting", "Standing", "HoldingItem")
enum class EInspirationType { Intro = 0, Rabbit = 1, StillLife = 2, Duck = 3 };
ENGINE_ENUM_NAMES(EInspirationType, "Intro", "Rabbit", "StillLife", "Duck")
// Fallen: where an item that fell out of the open window is (no stool holds it, and the window
// no longer sees it by itself).
enum class ELocation { AdamStool = 0, ByWindow = 1, ByAdamEasel = 2, ByDestinationEasel = 3, Held = 4, Fallen = 5 };
ENGINE_ENUM_NAMES(ELocation, "AdamStool", "ByWindow", "ByAdamEasel", "ByDestinationEasel", "Held", "Fallen")

// Throws std::out_of_range naming `parameter` and the value when the value is none of the enum's.
EAdamState CheckedAdamState(EAdamState state, const char* parameter);
EInspirationType CheckedInspirationType(EInspirationType type, const char* parameter);

}  // namespace Container

namespace Container::Model {

class WaitForInspirationAgainModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Sitting};

protected:
    void OnInit() override { AdamState.SetValue(EAdamState::Sitting); }
};

}  // namespace Container::Model

namespace Container {

using WaitForInspirationAgainContainer = Common::Kit::LevelContainer<Model::WaitForInspirationAgainModel>;
// The flow, the main actor and the bubble (which have bases of their own) add this.
using WaitForInspirationAgainContainerUser = Common::Kit::LevelContainerUser<WaitForInspirationAgainContainer>;
// The base of the level's view controllers.
using WaitForInspirationAgainViewController = Common::Kit::LevelViewController<WaitForInspirationAgainContainer>;
// The base of the room's touchable things (stools, window, curtain).
using WaitForInspirationAgainInteractable = Common::Kit::LevelInteractable<WaitForInspirationAgainContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyLockAdamInputArgs : public SimpleEventArgs {
public:
    NotifyLockAdamInputArgs() = default;
    explicit NotifyLockAdamInputArgs(bool locked) : isLocked(locked) {}
    bool isLocked = false;
};
class NotifyMaterializePaintingArgs : public SimpleEventArgs {
public:
    NotifyMaterializePaintingArgs() = default;
    explicit NotifyMaterializePaintingArgs(EInspirationType t) : inspirationType(t) {}
    EInspirationType inspirationType = EInspirationType::Intro;
};
class NotifySetAsidePaintingArgs : public SimpleEventArgs {
public:
    NotifySetAsidePaintingArgs() = default;
    explicit NotifySetAsidePaintingArgs(EInspirationType t) : inspirationType(t) {}
    EInspirationType inspirationType = EInspirationType::Intro;
};
class NotifyPaintFallArgs : public SimpleEventArgs {};
class NotifyShowTicketsArgs : public SimpleEventArgs {};
class NotifyToggleCurtainArgs : public SimpleEventArgs {};
class NotifyTryStandArgs : public SimpleEventArgs {};
class NotifyToggleWindowArgs : public SimpleEventArgs {
public:
    NotifyToggleWindowArgs() = default;
    explicit NotifyToggleWindowArgs(bool open) : isOpen(open) {}
    bool isOpen = false;
};
class NotifyToggleInspirationArgs : public SimpleEventArgs {
public:
    NotifyToggleInspirationArgs() = default;
    NotifyToggleInspirationArgs(EInspirationType t, bool on) : inspirationType(t), isOn(on) {}
    EInspirationType inspirationType = EInspirationType::Intro;
    bool isOn = false;
};
class NotifyDoLineInspirationActionArgs : public SimpleEventArgs {
public:
    NotifyDoLineInspirationActionArgs() = default;
    explicit NotifyDoLineInspirationActionArgs(engine::Vector2 v) : input(v) {}
    NotifyDoLineInspirationActionArgs(float x, float y) : input(x, y) {}
    engine::Vector2 input;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using LockAdamInputCommand = Kit::RelayEventCommand<Event::NotifyLockAdamInputArgs>;
using MaterializePaintingCommand = Kit::RelayEventCommand<Event::NotifyMaterializePaintingArgs>;
using PaintFallCommand = Kit::RelayEventCommand<Event::NotifyPaintFallArgs>;
using SetAsidePaintingCommand = Kit::RelayEventCommand<Event::NotifySetAsidePaintingArgs>;
using ShowTicketsCommand = Kit::RelayEventCommand<Event::NotifyShowTicketsArgs>;
using ToggleCurtainCommand = Kit::RelayEventCommand<Event::NotifyToggleCurtainArgs>;
using ToggleWindowCommand = Kit::RelayEventCommand<Event::NotifyToggleWindowArgs>;
using TryStandCommand = Kit::RelayEventCommand<Event::NotifyTryStandArgs>;
using ToggleInspirationCommand = Kit::RelayEventCommand<Event::NotifyToggleInspirationArgs>;
using DoLineInspirationActionCommand = Kit::RelayEventCommand<Event::NotifyDoLineInspirationActionArgs>;

// Logs "L055: Adam is <state>", then sets AdamState (no event).
class SwitchAdamStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchAdamStateCommand(EAdamState state) : adamState(state) {}
    const EAdamState adamState;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L055
