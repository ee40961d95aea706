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
// Components look the model up each time (LiveModel), never keep it.
//
// ResetStageCommand raises NotifyResetLevelArgs; every other command raises the event of its own
// name, or sets the model. Dispatch is synchronous: every listener has run when the send returns.
#include <string>

#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L026 {

// Logs the unlock line once the settings store has saved it and unlocks `key`.
void UnlockAchievement(const char* key);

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

class SneakOutContainer : public MorvLib::MVCContainer::AbstractGameContainer<SneakOutContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null. It is looked up each time, never kept:
// the container (and its model) goes with the level's flow.
Model::SneakOutModel* LiveModel();
// The model at a component's start: makes the container when none exists yet, so the order in
// which the level's components start does not matter.
Model::SneakOutModel* StartingModel();

// What every component of the level shares: the level's container and its model.
class SneakOutContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return SneakOutContainer::Container(); }
    Model::SneakOutModel* SneakModel() { return LiveModel(); }
    // Sends through the level's container while it lives; once it has been cleared (the level is
    // being torn down) the command is dropped.
    void SendWhileLive(MorvLib::MVCContainer::ICommand& command);
    template <class TCommand>
    void SendWhileLive(TCommand&& command) {
        SendWhileLive(static_cast<MorvLib::MVCContainer::ICommand&>(command));
    }
};

// The base of the level's view controllers (the parents, the doors, the phone, the worn cover
// items, the box).
class SneakOutViewController : public engine::Component, public SneakOutContainerUser {
public:
    ENGINE_TYPE_NAME(SneakOutViewController)

protected:
    SneakOutViewController() = default;
};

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

using MorvLib::MVCContainer::AbstractCommand;

class BreakoutCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class DoIntroWalkCommand : public AbstractCommand {
public:
    explicit DoIntroWalkCommand(bool e) : enterInteraction(e) {}
    const bool enterInteraction;

protected:
    void OnExecute() override;
};
class DropCoverItemCommand : public AbstractCommand {
public:
    DropCoverItemCommand(EHallItemType t, const engine::Vector3& p) : hallItemType(t), position(p) {}
    const EHallItemType hallItemType;
    const engine::Vector3 position;

protected:
    void OnExecute() override;
};
class FadeToBlackCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class GettingOverItInputCommand : public AbstractCommand {
public:
    explicit GettingOverItInputCommand(engine::Vector2 i) : input(i) {}
    const engine::Vector2 input;

protected:
    void OnExecute() override;
};
class InteractHallItemCommand : public AbstractCommand {
public:
    explicit InteractHallItemCommand(EHallItemType t) : hallItemType(t) {}
    const EHallItemType hallItemType;

protected:
    void OnExecute() override;
};
class MoveCoverCommand : public AbstractCommand {
public:
    explicit MoveCoverCommand(bool m) : isMoving(m) {}
    const bool isMoving;

protected:
    void OnExecute() override;
};
class OpenDoorCommand : public AbstractCommand {
public:
    explicit OpenDoorCommand(EDoor d) : door(d) {}
    const EDoor door;

protected:
    void OnExecute() override;
};
class ResetAdamCommand : public AbstractCommand {
public:
    ResetAdamCommand(bool s, bool m) : spotLockout(s), moveAdam(m) {}
    const bool spotLockout;
    const bool moveAdam;

protected:
    void OnExecute() override;
};
class ResetStageCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ShatterPotCommand : public AbstractCommand {
public:
    ShatterPotCommand(const engine::Vector3& p, bool m) : position(p), moveAdam(m) {}
    const engine::Vector3 position;
    const bool moveAdam;

protected:
    void OnExecute() override;
};
class ShellDestroyedCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class SwitchAdamStateCommand : public AbstractCommand {
public:
    explicit SwitchAdamStateCommand(EAdamState s) : adamState(s) {}
    const EAdamState adamState;

protected:
    void OnExecute() override;
};
class SwitchParentsAsleepCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class SwitchPotStateCommand : public AbstractCommand {
public:
    explicit SwitchPotStateCommand(EPotState s) : potState(s) {}
    const EPotState potState;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L026
