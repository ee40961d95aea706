#pragma once
// Level L029 ("L029", the New Year countdown in the crowd): its container, the model, the three
// enumerations, the thirteen commands and eleven events through which the level's parts talk,
// the interface of everyone who can stand in the clear-view zone and fall into the sewer, the
// two trigger markers of the street and the base of the level's view controllers.
//
// The model: AdamState (what Adam is doing; LookingNormal at creation) and AdamLookingSide
// (where he looks; Center). A new subscriber hears the current value at once; setting the value
// a property already holds notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model. Components look the model up each time
// (WaitForCountdownContainer::LiveModel), never keep it.
//
// SwitchAdamStateCommand and SwitchAdamLookingSideCommand set the model, logging a change
// ("L029: Adam is LookingClear", "L029: Adam looks Left"; a repeated value logs nothing);
// StartCheerCommand logs
// "Cheer started (strong: True|False)" first; every other command raises the event of its own
// name with its fields. Dispatch is synchronous: every listener has run when the send returns.
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L029 {

// When the achievement `key` has a saved status that is not achieved yet, starts a timer on
// `owner`: `delay` seconds later the unlock line is logged (once the settings store has saved
// it) and the achievement unlocked by the plain rule. Returns whether the timer was started; a missing or
// achieved status starts nothing and logs nothing.
bool ScheduleUnlock(engine::Component& owner, const char* key, float delay);

namespace Container {

enum class EAdamState { Walking = 0, LookingNormal = 1, LookingClear = 2, LookingSewer = 3 };
enum class EAdamLookingSide { Left = 0, Center = 1, Right = 2 };
enum class EAdamFriend { Jessi = 0, Peter = 1, Dylan = 2 };
ENGINE_ENUM_NAMES(EAdamState, "Walking", "LookingNormal", "LookingClear", "LookingSewer")
ENGINE_ENUM_NAMES(EAdamLookingSide, "Left", "Center", "Right")
ENGINE_ENUM_NAMES(EAdamFriend, "Jessi", "Peter", "Dylan")

inline constexpr int kAdamStateCount = 4;
inline constexpr int kAdamFriendCount = 3;
using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class WaitForCountdownModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::LookingNormal};
    engine::ReactiveProperty<EAdamLookingSide> AdamLookingSide{EAdamLookingSide::Center};

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

// Its LiveModel() is the model while the container lives, else null (looked up each time, never
// kept); its StartingModel() the model at a component's start, making the container when none
// exists yet.
using WaitForCountdownContainer = Common::Kit::LevelContainer<Model::WaitForCountdownModel>;
// What every component of the level shares: the level's container and its model.
using WaitForCountdownContainerUser = Common::Kit::LevelContainerUser<WaitForCountdownContainer>;
// The base of the level's view controllers.
using WaitForCountdownViewController = Common::Kit::LevelViewController<WaitForCountdownContainer>;

// Everyone who can stand in the clear-view zone and fall into the sewer (Adam and each friend),
// each called with the collider a trigger contact of the actor reached.
class ICountdownActor {
public:
    virtual ~ICountdownActor() = default;
    virtual void EnterClearView(engine::Collider2D* other) = 0;
    virtual void ExitClearView(engine::Collider2D* other) = 0;
    virtual void StartFall(engine::Collider2D* other) = 0;
};

}  // namespace Container

namespace Gameplay {

// Marks the clear-view zone of the street.
class ClearViewTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClearViewTriggerLocator)
};

// Marks the open sewer: an actor that touches it is walked to moveTarget and falls in there.
class SewerFallTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(SewerFallTriggerLocator)
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> moveTarget;
};

// Whether the collider's object carries a component of type T.
template <class T>
T* Carries(engine::Collider2D* other) {
    return other ? other->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace Gameplay

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyBanishAdamFriendArgs : public SimpleEventArgs {
public:
    explicit NotifyBanishAdamFriendArgs(EAdamFriend f) : adamFriend(f) {}
    EAdamFriend adamFriend;
};
class NotifyChangeFrameTiltArgs : public SimpleEventArgs {};
class NotifyClimbLadderArgs : public SimpleEventArgs {};
class NotifyFinishCountdownArgs : public SimpleEventArgs {};
class NotifyJumpArgs : public SimpleEventArgs {};
class NotifyLaunchFireworkArgs : public SimpleEventArgs {
public:
    NotifyLaunchFireworkArgs(int id, const engine::Vector3& p) : fireworkId(id), position(p) {}
    int fireworkId;
    engine::Vector3 position;
};
class NotifyMoveInSewerArgs : public SimpleEventArgs {
public:
    explicit NotifyMoveInSewerArgs(engine::Vector2 m) : moveInput(m) {}
    engine::Vector2 moveInput;
};
class NotifyShiftLookingArgs : public SimpleEventArgs {
public:
    explicit NotifyShiftLookingArgs(float x) : adamX(x) {}
    float adamX;
};
class NotifyStartCheerArgs : public SimpleEventArgs {
public:
    explicit NotifyStartCheerArgs(bool s) : strong(s) {}
    bool strong;
};
class NotifyStopAdamFriendArgs : public SimpleEventArgs {};
class NotifySyncFriendArgs : public SimpleEventArgs {
public:
    NotifySyncFriendArgs(EAdamFriend f, float x, bool left) : adamFriend(f), offsetX(x), isFacingLeft(left) {}
    EAdamFriend adamFriend;
    float offsetX;
    bool isFacingLeft;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using MorvLib::MVCContainer::AbstractCommand;

using BanishAdamFriendCommand = Kit::RelayEventCommand<Event::NotifyBanishAdamFriendArgs>;
using ChangeFrameTiltCommand = Kit::RelayEventCommand<Event::NotifyChangeFrameTiltArgs>;
using ClimbLadderCommand = Kit::RelayEventCommand<Event::NotifyClimbLadderArgs>;
using FinishCountdownCommand = Kit::RelayEventCommand<Event::NotifyFinishCountdownArgs>;
using JumpCommand = Kit::RelayEventCommand<Event::NotifyJumpArgs>;
using LaunchFireworkCommand = Kit::RelayEventCommand<Event::NotifyLaunchFireworkArgs>;
using MoveInSewerCommand = Kit::RelayEventCommand<Event::NotifyMoveInSewerArgs>;
using ShiftLookingCommand = Kit::RelayEventCommand<Event::NotifyShiftLookingArgs>;
using StopAdamFriendCommand = Kit::RelayEventCommand<Event::NotifyStopAdamFriendArgs>;
using SyncFriendCommand = Kit::RelayEventCommand<Event::NotifySyncFriendArgs>;

// Logs "Cheer started (strong: <strong>)", then sends NotifyStartCheerArgs.
class StartCheerCommand : public AbstractCommand {
public:
    explicit StartCheerCommand(bool s) : strong(s) {}
    const bool strong;

protected:
    void OnExecute() override;
};
// The two model changes below are logged when they change the value (a repeated value notifies
// nobody and logs nothing): the level's playthroughs read Adam's states and looks from them.
class SwitchAdamLookingSideCommand : public AbstractCommand {
public:
    explicit SwitchAdamLookingSideCommand(EAdamLookingSide s) : lookingSide(s) {}
    const EAdamLookingSide lookingSide;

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

}  // namespace Container::Command

}  // namespace Codes::Levels::L029
