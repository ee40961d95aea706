#pragma once
// Level L067 ("L067", at the office desk): its container, the model, the enumerations and the
// commands and events through which the level's parts talk. This one file owns the types the
// level shares.
//
// The model: LevelState (the part of the office shown and played), FencingGameMode (set to
// Regular when Taylor becomes very annoyed), HasDisk (the disk has been taken) and
// OfficeProjectilesActive (the seat is above the projectile height). A new subscriber hears the
// current value at once; setting the value a property already holds notifies nobody.
//
// LevelState changes only through SwitchLevelStateCommand, which logs "Level state became: "
// and the state's name first, also when the state does not change.
//
// The container is cleared with the level's flow, so a second visit starts from a new model
// with the defaults (Main, Skip, no disk, no projectiles).
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L067 {

namespace Container {

enum class ELevelState { Main = 0, AdamComputer = 1, TaylorComputer = 2, Fencing = 3, ChairGame = 4, Rooftop = 5 };
ENGINE_ENUM_NAMES(ELevelState, "Main", "AdamComputer", "TaylorComputer", "Fencing", "ChairGame", "Rooftop")
enum class EWorker { Adam = 0, Taylor = 1 };
ENGINE_ENUM_NAMES(EWorker, "Adam", "Taylor")
enum class EButtonType { Power = 0, EjectTray = 1 };
ENGINE_ENUM_NAMES(EButtonType, "Power", "EjectTray")
enum class EHand { Left = 0, Right = 1 };
ENGINE_ENUM_NAMES(EHand, "Left", "Right")
enum class EFencingGameMode { Skip = 0, Regular = 1, Unfair = 2 };
ENGINE_ENUM_NAMES(EFencingGameMode, "Skip", "Regular", "Unfair")

}  // namespace Container

namespace Container::Model {

class WaitInOfficeModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ELevelState> LevelState{ELevelState::Main};
    engine::ReactiveProperty<EFencingGameMode> FencingGameMode{EFencingGameMode::Skip};
    engine::ReactiveProperty<bool> HasDisk{false};
    engine::ReactiveProperty<bool> OfficeProjectilesActive{false};

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

using WaitInOfficeContainer = Common::Kit::LevelContainer<Model::WaitInOfficeModel>;
using WaitInOfficeContainerUser = Common::Kit::LevelContainerUser<WaitInOfficeContainer>;
// The bases of the level's view controllers and interactables.
using WaitInOfficeViewController = Common::Kit::LevelViewController<WaitInOfficeContainer>;
using WaitInOfficeInteractable = Common::Kit::LevelInteractable<WaitInOfficeContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyDoIntroComputerBootArgs : public SimpleEventArgs {};
class NotifyReleaseFingerArgs : public SimpleEventArgs {};
class NotifyTaylorPressesPowerArgs : public SimpleEventArgs {};
class NotifyFallFromChairArgs : public SimpleEventArgs {};
class NotifyToggleComputerPowerArgs : public SimpleEventArgs {
public:
    NotifyToggleComputerPowerArgs() = default;
    NotifyToggleComputerPowerArgs(bool powerOn, EWorker worker) : powerOn(powerOn), worker(worker) {}
    bool powerOn = false;
    EWorker worker = EWorker::Adam;
};
class NotifyToggleComputerTrayArgs : public SimpleEventArgs {
public:
    NotifyToggleComputerTrayArgs() = default;
    NotifyToggleComputerTrayArgs(bool open, EWorker owner) : open(open), owner(owner) {}
    bool open = false;
    EWorker owner = EWorker::Adam;
};
class NotifyDoLeanArgs : public SimpleEventArgs {
public:
    NotifyDoLeanArgs() = default;
    explicit NotifyDoLeanArgs(bool toLeft) : toLeft(toLeft) {}
    bool toLeft = false;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using M = Model::WaitInOfficeModel;

// Logs "Level state became: <name>" (Information), then sets LevelState.
class SwitchLevelStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchLevelStateCommand(ELevelState levelState) : levelState(levelState) {}
    const ELevelState levelState;

protected:
    void OnExecute() override;
};

using SwitchFencingGameModeCommand = Kit::SetModelCommand<&M::FencingGameMode>;
using SwitchHasDiskCommand = Kit::SetModelCommand<&M::HasDisk>;
using SwitchOfficeProjectilesActiveCommand = Kit::SetModelCommand<&M::OfficeProjectilesActive>;
using DoIntroComputerBootCommand = Kit::RelayEventCommand<Event::NotifyDoIntroComputerBootArgs>;
using ReleaseFingerCommand = Kit::RelayEventCommand<Event::NotifyReleaseFingerArgs>;
using TaylorPressesPowerCommand = Kit::RelayEventCommand<Event::NotifyTaylorPressesPowerArgs>;
using FallFromChairCommand = Kit::RelayEventCommand<Event::NotifyFallFromChairArgs>;
using ToggleComputerPowerCommand = Kit::RelayEventCommand<Event::NotifyToggleComputerPowerArgs>;
using ToggleComputerTrayCommand = Kit::RelayEventCommand<Event::NotifyToggleComputerTrayArgs>;
using DoLeanCommand = Kit::RelayEventCommand<Event::NotifyDoLeanArgs>;

}  // namespace Container::Command

using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L067
