#pragma once
// Level L040 ("L040", waiting for inspiration in Adam's room): the container, the model, the
// enumerations, the commands and events through which the level's parts talk, and the bases of
// its view controllers and interactables. This one file owns the types the level shares.
//
// The model holds one reactive property, AdamState (Painting at the start). A new subscriber
// hears the current value at once; every change reaches every subscriber before the setter
// returns; setting the value it already holds notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts again from Painting. Commands run at once; an event command sends its event with
// itself as the sender, and the listeners have run when the send returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L040 {

namespace Container {

enum class EAdamState { Painting = 0, ConsiderPainting = 1, Thinking = 2, Walking = 3 };
ENGINE_ENUM_NAMES(EAdamState, "Painting", "ConsiderPainting", "Thinking", "Walking")
enum class EInspirationType { Cat = 0, GoldExperience = 1, Dog = 2, Final = 3 };
ENGINE_ENUM_NAMES(EInspirationType, "Cat", "GoldExperience", "Dog", "Final")

// Throws std::out_of_range naming `parameter` and the value when `state` is none of the four.
EAdamState CheckedAdamState(EAdamState state, const char* parameter);

}  // namespace Container

namespace Container::Model {

class WaitForInspirationModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Painting};

protected:
    void OnInit() override { AdamState.SetValue(EAdamState::Painting); }
};

}  // namespace Container::Model

namespace Container {

using WaitForInspirationContainer = Common::Kit::LevelContainer<Model::WaitForInspirationModel>;
// The flow, the main actor and the bubble (which have bases of their own) add this.
using WaitForInspirationContainerUser = Common::Kit::LevelContainerUser<WaitForInspirationContainer>;
// The base of the level's view controllers (puzzles, lines, sky).
using WaitForInspirationViewController = Common::Kit::LevelViewController<WaitForInspirationContainer>;
// The base of the room's touchable things (stool, plant, curtain, easel).
using WaitForInspirationInteractable = Common::Kit::LevelInteractable<WaitForInspirationContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyToggleInspirationArgs : public SimpleEventArgs {
public:
    NotifyToggleInspirationArgs() = default;
    NotifyToggleInspirationArgs(EInspirationType type, bool on) : inspirationType(type), isOn(on) {}
    EInspirationType inspirationType = EInspirationType::Cat;
    bool isOn = false;
};
class NotifyDoInspirationMoveArgs : public SimpleEventArgs {
public:
    NotifyDoInspirationMoveArgs() = default;
    explicit NotifyDoInspirationMoveArgs(engine::Vector2 move) : moveInput(move) {}
    engine::Vector2 moveInput;
};
class NotifyLockAdamInteractionArgs : public SimpleEventArgs {
public:
    NotifyLockAdamInteractionArgs() = default;
    explicit NotifyLockAdamInteractionArgs(bool locked) : isLocked(locked) {}
    bool isLocked = false;
};
class NotifyTryStandArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

// Logs "Adam state became: <state>", then sets AdamState.
class SwitchAdamStateCommand : public AbstractCommand {
public:
    explicit SwitchAdamStateCommand(EAdamState state) : newState(state) {}
    const EAdamState newState;

protected:
    void OnExecute() override;
};
using ToggleInspirationCommand = Common::Kit::RelayEventCommand<Event::NotifyToggleInspirationArgs>;
using DoInspirationMoveCommand = Common::Kit::RelayEventCommand<Event::NotifyDoInspirationMoveArgs>;
using LockAdamInteractionCommand = Common::Kit::RelayEventCommand<Event::NotifyLockAdamInteractionArgs>;
using TryStandCommand = Common::Kit::RelayEventCommand<Event::NotifyTryStandArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L040
