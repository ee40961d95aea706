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

class WaitForBatonContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitForBatonContainer> {
public:
    void Init() override;
};

// The base of the level's view controllers: hands out the level's container and its model.
class WaitForBatonViewController : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitForBatonViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForBatonContainer::Container(); }
    // The level's model, fetched on first use and kept.
    Model::WaitForBatonModel* BatonModel();

protected:
    WaitForBatonViewController() = default;

private:
    Model::WaitForBatonModel* model_ = nullptr;
};

// The base of the level's interactables (the pom-poms, the anchors' shoelaces).
class WaitForBatonInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                 public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForBatonContainer::Container(); }
};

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

using MorvLib::MVCContainer::AbstractCommand;

class SwitchAdamStateCommand : public AbstractCommand {
public:
    explicit SwitchAdamStateCommand(EAdamState s) : adamState(s) {}
    const EAdamState adamState;

protected:
    void OnExecute() override;
};
class SwitchRefereeStateCommand : public AbstractCommand {
public:
    explicit SwitchRefereeStateCommand(ERefereeState s) : refereeState(s) {}
    const ERefereeState refereeState;

protected:
    void OnExecute() override;
};
class MoveAdamCommand : public AbstractCommand {
public:
    MoveAdamCommand(const engine::Vector3& p, EAdamType type) : position(p), adamType(type) {}
    const engine::Vector3 position;
    const EAdamType adamType;

protected:
    void OnExecute() override;
};
class PickUpAdamCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class StartUntieShoelacesCommand : public AbstractCommand {
public:
    explicit StartUntieShoelacesCommand(ELane l) : lane(l) {}
    const ELane lane;

protected:
    void OnExecute() override;
};
class UntieShoelacesCommand : public AbstractCommand {
public:
    explicit UntieShoelacesCommand(ELane l) : lane(l) {}
    const ELane lane;

protected:
    void OnExecute() override;
};
class BatonStolenCommand : public AbstractCommand {
public:
    explicit BatonStolenCommand(ELane l) : lane(l) {}
    const ELane lane;

protected:
    void OnExecute() override;
};
class SeekCheerCommand : public AbstractCommand {
public:
    explicit SeekCheerCommand(ECheerleaderAction a) : action(a) {}
    const ECheerleaderAction action;

protected:
    void OnExecute() override;
};
class AdamCheerCommand : public AbstractCommand {
public:
    explicit AdamCheerCommand(ECheerleaderAction a) : action(a) {}
    const ECheerleaderAction action;

protected:
    void OnExecute() override;
};
class BeatUpAdamCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class CallMedicalCommand : public AbstractCommand {
public:
    explicit CallMedicalCommand(const engine::Vector3& p) : position(p) {}
    const engine::Vector3 position;

protected:
    void OnExecute() override;
};
class PeterArrivesCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

// Unlocks an achievement through the achievement manager; "Achievement: <key> is unlocked!" is
// logged once the store has it on disk.
void UnlockAchievement(const char* key);

}  // namespace Codes::Levels::L011
