#pragma once
// Level L026 ("L026", sneaking out of the house at night): its container, the model, the four
// enumerations, the fifteen commands and twelve events through which the level's parts talk,
// and the bases of its view controllers. This one file owns the types the level shares.
//
// The model: AdamState (what Adam is doing: it decides how the input is read and which props
// show), PotState (what the hall pot holds) and ParentsAsleep (set once, when the parents fall
// asleep, never back). A new subscriber hears the current value at once; setting the value it
// already has notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model: Adam walking, the plant in the pot, the parents awake.
// Components look the model up each time (SneakOutContainer::LiveModel), never keep it.
//
// ResetStageCommand raises NotifyResetLevelArgs; every other command raises the event of its own
// name, or sets the model. Dispatch is synchronous: every listener has run when the send returns.
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L026 {

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

namespace Container {

enum class EAdamState { DefaultWalk = 0, RunningBack = 1, WearingPot = 2, WearingBox = 3, InPot = 4, ReadyToEnd = 5 };
enum class EPotState { HasPlant = 0, HasHammer = 1, Empty = 2 };
enum class EHallItemType { Box = 0, Pot = 1 };
enum class EDoor { HallDoor = 0, FrontDoor = 1 };
ENGINE_ENUM_NAMES(EAdamState, "DefaultWalk", "RunningBack", "WearingPot", "WearingBox", "InPot", "ReadyToEnd")
ENGINE_ENUM_NAMES(EPotState, "HasPlant", "HasHammer", "Empty")
ENGINE_ENUM_NAMES(EHallItemType, "Box", "Pot")
ENGINE_ENUM_NAMES(EDoor, "HallDoor", "FrontDoor")

inline constexpr int kAdamStateCount = 6;
using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class SneakOutModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::DefaultWalk};
    engine::ReactiveProperty<EPotState> PotState{EPotState::HasPlant};
    engine::ReactiveProperty<bool> ParentsAsleep{false};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::DefaultWalk);
        PotState.SetValue(EPotState::HasPlant);
        ParentsAsleep.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

// Its LiveModel() is the model while the container lives, else null: looked up each time, never
// kept (the container and its model go with the level's flow). Its StartingModel() is the model
// at a component's start, making the container when none exists yet, so the order in which the
// level's components start does not matter.
using SneakOutContainer = Common::Kit::LevelContainer<Model::SneakOutModel>;
// What every component of the level shares: the level's container and its model.
using SneakOutContainerUser = Common::Kit::LevelContainerUser<SneakOutContainer>;
// The base of the level's view controllers (the parents, the doors, the phone, the worn cover
// items, the box).
using SneakOutViewController = Common::Kit::LevelViewController<SneakOutContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyBreakoutArgs : public SimpleEventArgs {};
class NotifyDoIntroWalkArgs : public SimpleEventArgs {
public:
    explicit NotifyDoIntroWalkArgs(bool e) : enterInteraction(e) {}
    bool enterInteraction;
};
class NotifyDropCoverItemArgs : public SimpleEventArgs {
public:
    NotifyDropCoverItemArgs(EHallItemType t, const engine::Vector3& p) : hallItemType(t), position(p) {}
    EHallItemType hallItemType;
    engine::Vector3 position;
};
class NotifyFadeToBlackArgs : public SimpleEventArgs {};
class NotifyGettingOverItInputArgs : public SimpleEventArgs {
public:
    explicit NotifyGettingOverItInputArgs(engine::Vector2 i) : input(i) {}
    engine::Vector2 input;
};
class NotifyInteractHallItemArgs : public SimpleEventArgs {
public:
    explicit NotifyInteractHallItemArgs(EHallItemType t) : hallItemType(t) {}
    EHallItemType hallItemType;
};
class NotifyMoveCoverArgs : public SimpleEventArgs {
public:
    explicit NotifyMoveCoverArgs(bool m) : isMoving(m) {}
    bool isMoving;
};
class NotifyOpenDoorArgs : public SimpleEventArgs {
public:
    explicit NotifyOpenDoorArgs(EDoor d) : door(d) {}
    EDoor door;
};
class NotifyResetAdamArgs : public SimpleEventArgs {
public:
    NotifyResetAdamArgs(bool s, bool m) : spotLockout(s), moveAdam(m) {}
    bool spotLockout;
    bool moveAdam;
};
class NotifyResetLevelArgs : public SimpleEventArgs {};
class NotifyShatterPotArgs : public SimpleEventArgs {
public:
    NotifyShatterPotArgs(const engine::Vector3& p, bool m) : position(p), moveAdam(m) {}
    engine::Vector3 position;
    bool moveAdam;
};
class NotifyShellDestroyedArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::SneakOutModel;

using BreakoutCommand = Kit::RelayEventCommand<Event::NotifyBreakoutArgs>;
using DoIntroWalkCommand = Kit::RelayEventCommand<Event::NotifyDoIntroWalkArgs>;
using DropCoverItemCommand = Kit::RelayEventCommand<Event::NotifyDropCoverItemArgs>;
using FadeToBlackCommand = Kit::RelayEventCommand<Event::NotifyFadeToBlackArgs>;
using GettingOverItInputCommand = Kit::RelayEventCommand<Event::NotifyGettingOverItInputArgs>;
using InteractHallItemCommand = Kit::RelayEventCommand<Event::NotifyInteractHallItemArgs>;
using MoveCoverCommand = Kit::RelayEventCommand<Event::NotifyMoveCoverArgs>;
using OpenDoorCommand = Kit::RelayEventCommand<Event::NotifyOpenDoorArgs>;
using ResetAdamCommand = Kit::RelayEventCommand<Event::NotifyResetAdamArgs>;
using ResetStageCommand = Kit::RelayEventCommand<Event::NotifyResetLevelArgs>;
using ShatterPotCommand = Kit::RelayEventCommand<Event::NotifyShatterPotArgs>;
using ShellDestroyedCommand = Kit::RelayEventCommand<Event::NotifyShellDestroyedArgs>;
using SwitchAdamStateCommand = Kit::SetModelCommand<&SneakOutModel::AdamState>;
using SwitchParentsAsleepCommand = Kit::SetModelToCommand<&SneakOutModel::ParentsAsleep, true>;
using SwitchPotStateCommand = Kit::SetModelCommand<&SneakOutModel::PotState>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L026
