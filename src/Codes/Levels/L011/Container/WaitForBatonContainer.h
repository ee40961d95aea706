#pragma once
// Level L011 ("L011", Adam waits in the relay race's exchange zone for his teammate's baton): its
// container, the model, the enumerations, the commands and events, the baton-taker interface, the
// bases of its view controllers and interactables, and the waiting area's marker. Nothing else in
// the level keeps shared state.
//
// Every command but SwitchAdamStateCommand and SwitchRefereeStateCommand only sends its event;
// dispatch is synchronous, so every listener has run when the send returns. The container is
// cleared with the level's flow (the flow's OnDestroy), so a later play of the level starts from
// a new model: Adam walking about, the referee watching.
#include <stdexcept>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"

namespace Codes::Levels::L011 {

namespace Container {

enum class EAdamState { WalkingAround = 0, Cheering = 1, StealingBaton = 2 };
enum class ERefereeState { Watching = 0, Distracted = 1, Alerted = 2 };
enum class ELane { Bottom = 0, Middle = 1, Top = 2 };
enum class EAdamType { Main = 0, BeatUp = 1 };
enum class ECheerleaderAction { Up = 0, Down = 1, Left = 2, Right = 3 };
ENGINE_ENUM_NAMES(EAdamState, "WalkingAround", "Cheering", "StealingBaton")
ENGINE_ENUM_NAMES(ERefereeState, "Watching", "Distracted", "Alerted")
ENGINE_ENUM_NAMES(ELane, "Bottom", "Middle", "Top")
ENGINE_ENUM_NAMES(EAdamType, "Main", "BeatUp")
ENGINE_ENUM_NAMES(ECheerleaderAction, "Up", "Down", "Left", "Right")

using Common::Utils::CheckedEnum;

// The clip name of a cheer pose ("CheerleaderPose_Up" ...), shared by Adam and the cheerleaders.
const char* CheerPoseClip(ECheerleaderAction action);

}  // namespace Container

namespace Container::Model {

class WaitForBatonModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::WalkingAround};
    engine::ReactiveProperty<ERefereeState> RefereeState{ERefereeState::Watching};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::WalkingAround);
        RefereeState.SetValue(ERefereeState::Watching);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitForBatonContainer = Common::Kit::LevelContainer<Model::WaitForBatonModel>;
// What every component of the level shares: the level's container, its model and sending.
using WaitForBatonContainerUser = Common::Kit::LevelContainerUser<WaitForBatonContainer>;
// The base of the level's view controllers.
using WaitForBatonViewController = Common::Kit::LevelViewController<WaitForBatonContainer>;

// The base of the level's interactables (the pom-poms, the anchors' shoelaces).
using WaitForBatonInteractable = Common::Kit::LevelInteractable<WaitForBatonContainer>;

// Marks a trigger collider as a waiting area: Adam standing still inside one is ready.
class WaitingAreaTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(WaitingAreaTriggerLocator)
};

}  // namespace Container

namespace Gameplay {

// Anything a baton passer can hand its baton to (Adam, the anchors), found as a component on
// the colliders inside a pass area.
class IBatonTaker {
public:
    virtual ~IBatonTaker() = default;
    virtual bool CanTakeBaton() = 0;
    virtual void TakeBaton(Container::ELane sourceLane) = 0;
};

}  // namespace Gameplay

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyMoveAdamArgs : public SimpleEventArgs {
public:
    NotifyMoveAdamArgs(const engine::Vector3& p, EAdamType type) : position(p), adamType(type) {}
    engine::Vector3 position;
    EAdamType adamType;
};
class NotifyStartUntieShoelacesArgs : public SimpleEventArgs {
public:
    explicit NotifyStartUntieShoelacesArgs(ELane l) : lane(l) {}
    ELane lane;
};
class NotifyUntieShoelacesArgs : public SimpleEventArgs {
public:
    explicit NotifyUntieShoelacesArgs(ELane l) : lane(l) {}
    ELane lane;
};
class NotifyBatonStolenArgs : public SimpleEventArgs {
public:
    explicit NotifyBatonStolenArgs(ELane l) : lane(l) {}
    ELane lane;
};
class NotifySeekCheerArgs : public SimpleEventArgs {
public:
    explicit NotifySeekCheerArgs(ECheerleaderAction a) : action(a) {}
    ECheerleaderAction action;
};
class NotifyAdamCheerArgs : public SimpleEventArgs {
public:
    explicit NotifyAdamCheerArgs(ECheerleaderAction a) : action(a) {}
    ECheerleaderAction action;
};
class NotifyCallMedicalArgs : public SimpleEventArgs {
public:
    explicit NotifyCallMedicalArgs(const engine::Vector3& p) : position(p) {}
    engine::Vector3 position;
};
class NotifyPeterArrivesArgs : public SimpleEventArgs {};
class NotifyBeatUpAdamArgs : public SimpleEventArgs {};
class NotifyPickupAdamArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::WaitForBatonModel;

using SwitchAdamStateCommand = Kit::SetModelCommand<&WaitForBatonModel::AdamState>;
using SwitchRefereeStateCommand = Kit::SetModelCommand<&WaitForBatonModel::RefereeState>;
using MoveAdamCommand = Kit::RelayEventCommand<Event::NotifyMoveAdamArgs>;
using PickUpAdamCommand = Kit::RelayEventCommand<Event::NotifyPickupAdamArgs>;
using StartUntieShoelacesCommand = Kit::RelayEventCommand<Event::NotifyStartUntieShoelacesArgs>;
using UntieShoelacesCommand = Kit::RelayEventCommand<Event::NotifyUntieShoelacesArgs>;
using BatonStolenCommand = Kit::RelayEventCommand<Event::NotifyBatonStolenArgs>;
using SeekCheerCommand = Kit::RelayEventCommand<Event::NotifySeekCheerArgs>;
using AdamCheerCommand = Kit::RelayEventCommand<Event::NotifyAdamCheerArgs>;
using BeatUpAdamCommand = Kit::RelayEventCommand<Event::NotifyBeatUpAdamArgs>;
using CallMedicalCommand = Kit::RelayEventCommand<Event::NotifyCallMedicalArgs>;
using PeterArrivesCommand = Kit::RelayEventCommand<Event::NotifyPeterArrivesArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L011
