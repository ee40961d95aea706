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

#include "Codes/Levels/Common/Kit/LevelKit.h"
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

using WaitForAwardContainer = Common::Kit::LevelContainer<Model::WaitForAwardModel>;
// What every component of the level shares (the animator-state behaviours send through it too):
// the level's container, its model and sending.
using WaitForAwardContainerUser = Common::Kit::LevelContainerUser<WaitForAwardContainer>;
// The base of the level's view controllers. The model is looked up each time
// (WaitForAwardContainer::LiveModel(): null once the level's container has been cleared, the flow
// gone, the level being left), so nothing makes a new container on the way out.
using WaitForAwardViewController = Common::Kit::LevelViewController<WaitForAwardContainer>;

// The base of the level's interactables (the trophies; the doors, the gates and the catwalk's
// light).
using WaitForAwardInteractable = Common::Kit::LevelInteractable<WaitForAwardContainer>;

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

namespace Kit = Common::Kit;
using Model::WaitForAwardModel;

using SwitchAdamStandingPlaceCommand = Kit::SetModelCommand<&WaitForAwardModel::AdamStandingPlace>;
// Logs "Light status became: <name>", then sets the status.
class SwitchLightStatusCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchLightStatusCommand(ELightStatus s) : lightStatus(s) {}
    const ELightStatus lightStatus;

protected:
    void OnExecute() override;
};
using AddSpotlightForceCommand = Kit::RelayEventCommand<Event::NotifyAddSpotlightForceArgs>;
using DropTrophyCommand = Kit::RelayEventCommand<Event::NotifyDropTrophyArgs>;
using FinishResetMoveCommand = Kit::RelayEventCommand<Event::NotifyFinishResetMoveArgs>;
using FoundSpecialAudienceCommand = Kit::RelayEventCommand<Event::NotifyFoundSpecialAudienceArgs>;
using StoleTrophyCommand = Kit::RelayEventCommand<Event::NotifyStoleTrophyArgs>;
using CheerCommand = Kit::RelayEventCommand<Event::NotifyCheerArgs>;
using FallImpactCommand = Kit::RelayEventCommand<Event::NotifyFallImpactArgs>;
using ToggleFenceCommand = Kit::RelayEventCommand<Event::NotifyToggleFenceArgs>;
using OpenDoorCommand = Kit::RelayEventCommand<Event::NotifyOpenDoorArgs>;
using SpawnTrophyCommand = Kit::RelayEventCommand<Event::NotifySpawnTrophyArgs>;
using ParentNomineeCommand = Kit::RelayEventCommand<Event::NotifyParentNomineeArgs>;
// (walk target, jump target, platform height)
using SetWinnerPlatformTargetCommand = Kit::RelayEventCommand<Event::NotifySetWinnerPlatformTargetArgs>;

}  // namespace Container::Command

// Each unlock comes right after its line "Achievement: <key> is unlocked!", logged at every call
// (a repeat unlocks nothing new).
inline constexpr Common::Kit::UnlockRule kUnlockAfterLine{.logFirst = true};
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L013
