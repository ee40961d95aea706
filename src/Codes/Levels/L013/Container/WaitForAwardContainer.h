#pragma once
// Level L013 ("L013", the school award ceremony): its container, the model, the four
// enumerations, every command and event of the level, the bases of its view controllers and
// interactables and the award spot's marker. This one file owns the types the level shares; no
// other file of the level declares them again.
//
// Every command but the two switches only sends its event; dispatch is synchronous, so every
// listener has run when the send returns. SwitchLightStatusCommand logs "Light status became:
// <name>" also when the status does not change (then nobody is notified). The container is
// cleared with the level's flow (the flow's OnDestroy), so a later play of the level starts from
// a new model: Adam on the ground, the light in its own hands.
#include <stdexcept>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"

namespace Codes::Levels::L013 {

namespace Container {

enum class EAdamStandingPlace { OnGround = 0, OnCatwalk = 1, OnLight = 2, Falling = 3 };
enum class ELightStatus { ManualControl = 0, AnimatorControl = 1, NomineeControl = 2, AdamControl = 3 };
enum class EDoorPlace { Stage = 0, Catwalk = 1 };
enum class ETrophyType { Bronze = 0, Silver = 1, Gold = 2, None = 3 };
ENGINE_ENUM_NAMES(EAdamStandingPlace, "OnGround", "OnCatwalk", "OnLight", "Falling")
ENGINE_ENUM_NAMES(ELightStatus, "ManualControl", "AnimatorControl", "NomineeControl", "AdamControl")
ENGINE_ENUM_NAMES(EDoorPlace, "Stage", "Catwalk")
ENGINE_ENUM_NAMES(ETrophyType, "Bronze", "Silver", "Gold", "None")

using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class WaitForAwardModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamStandingPlace> AdamStandingPlace{EAdamStandingPlace::OnGround};
    engine::ReactiveProperty<ELightStatus> LightStatus{ELightStatus::ManualControl};

protected:
    void OnInit() override {
        AdamStandingPlace.SetValue(EAdamStandingPlace::OnGround);
        LightStatus.SetValue(ELightStatus::ManualControl);
    }
};

}  // namespace Container::Model

namespace Container {

class WaitForAwardContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitForAwardContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null. It is looked up each time, never kept:
// the container (and its model) goes with the level's flow.
Model::WaitForAwardModel* LiveModel();

// The base of the level's view controllers: hands out the level's container and its model.
class WaitForAwardViewController : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitForAwardViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForAwardContainer::Container(); }
    // The level's model; null once the level's container has been cleared (the flow is gone,
    // the level is being left), so nothing makes a new container on the way out.
    Model::WaitForAwardModel* AwardModel() { return LiveModel(); }

protected:
    WaitForAwardViewController() = default;
};

// The base of the level's interactables (the trophies; the doors, the gates and the catwalk's
// light).
class WaitForAwardInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                 public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForAwardContainer::Container(); }
};

// What an animator-state behaviour of the level sends through: the level's container.
class WaitForAwardStateSender : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForAwardContainer::Container(); }
};

}  // namespace Container

namespace Gameplay {

// Marks the trigger of the spot on the stage where Adam receives his award.
class AdamDesignatedStagePosLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamDesignatedStagePosLocator)
};

}  // namespace Gameplay

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAddSpotlightForceArgs : public SimpleEventArgs {
public:
    explicit NotifyAddSpotlightForceArgs(const engine::Vector2& f) : force(f) {}
    engine::Vector2 force;
};
class NotifyDropTrophyArgs : public SimpleEventArgs {};
class NotifyFinishResetMoveArgs : public SimpleEventArgs {};
class NotifyFoundSpecialAudienceArgs : public SimpleEventArgs {};
class NotifyStoleTrophyArgs : public SimpleEventArgs {
public:
    explicit NotifyStoleTrophyArgs(ETrophyType t) : trophyType(t) {}
    ETrophyType trophyType;
};
class NotifyParentNomineeArgs : public SimpleEventArgs {
public:
    explicit NotifyParentNomineeArgs(engine::Transform* n) : nominee(n) {}
    engine::Ref<engine::Transform> nominee;
};
class NotifySpawnTrophyArgs : public SimpleEventArgs {};
class NotifySetWinnerPlatformTargetArgs : public SimpleEventArgs {
public:
    NotifySetWinnerPlatformTargetArgs(const engine::Vector3& walk, const engine::Vector3& jump, float offset)
        : walkTarget(walk), jumpTarget(jump), platformOffset(offset) {}
    engine::Vector3 walkTarget;
    engine::Vector3 jumpTarget;
    float platformOffset;
};
class NotifyCheerArgs : public SimpleEventArgs {
public:
    explicit NotifyCheerArgs(float t) : cheerTime(t) {}
    float cheerTime;
};
class NotifyFallImpactArgs : public SimpleEventArgs {};
class NotifyToggleFenceArgs : public SimpleEventArgs {};
class NotifyOpenDoorArgs : public SimpleEventArgs {
public:
    explicit NotifyOpenDoorArgs(EDoorPlace p) : doorPlace(p) {}
    EDoorPlace doorPlace;
};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

class SwitchAdamStandingPlaceCommand : public AbstractCommand {
public:
    explicit SwitchAdamStandingPlaceCommand(EAdamStandingPlace p) : standingPlace(p) {}
    const EAdamStandingPlace standingPlace;

protected:
    void OnExecute() override;
};
class SwitchLightStatusCommand : public AbstractCommand {
public:
    explicit SwitchLightStatusCommand(ELightStatus s) : lightStatus(s) {}
    const ELightStatus lightStatus;

protected:
    void OnExecute() override;
};
class AddSpotlightForceCommand : public AbstractCommand {
public:
    explicit AddSpotlightForceCommand(const engine::Vector2& f) : force(f) {}
    const engine::Vector2 force;

protected:
    void OnExecute() override;
};
class DropTrophyCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class FinishResetMoveCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class FoundSpecialAudienceCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class StoleTrophyCommand : public AbstractCommand {
public:
    explicit StoleTrophyCommand(ETrophyType t) : trophyType(t) {}
    const ETrophyType trophyType;

protected:
    void OnExecute() override;
};
class CheerCommand : public AbstractCommand {
public:
    explicit CheerCommand(float t) : cheerTime(t) {}
    const float cheerTime;

protected:
    void OnExecute() override;
};
class FallImpactCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ToggleFenceCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class OpenDoorCommand : public AbstractCommand {
public:
    explicit OpenDoorCommand(EDoorPlace p) : doorPlace(p) {}
    const EDoorPlace doorPlace;

protected:
    void OnExecute() override;
};
class SpawnTrophyCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ParentNomineeCommand : public AbstractCommand {
public:
    explicit ParentNomineeCommand(engine::Transform* n) : nominee(n) {}
    engine::Ref<engine::Transform> nominee;

protected:
    void OnExecute() override;
};
class SetWinnerPlatformTargetCommand : public AbstractCommand {
public:
    SetWinnerPlatformTargetCommand(const engine::Vector3& walk, const engine::Vector3& jump, float height)
        : walkTarget(walk), jumpTarget(jump), platformHeight(height) {}
    const engine::Vector3 walkTarget;
    const engine::Vector3 jumpTarget;
    const float platformHeight;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

// Unlocks an achievement through the achievement manager; "Achievement: <key> is unlocked!" is
// logged once the store has it on disk.
void UnlockAchievement(const char* key);

}  // namespace Codes::Levels::L013
