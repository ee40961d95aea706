#pragma once
// Middle-aged Adam at the award ceremony, the level's main actor. He starts in his auditorium
// seat and follows, from his set-up (subscribed in this order, each told its value at once),
// IsInUniform, IsInControlPanel, IsAdamSitting and LevelState:
//
//   seated     at sittingPosition, manual clips, the back skin, "Sit_Back", facing Right, his
//              collider off; moves are ignored and the interaction key stands him up
//   standing   at sittingPosition + (-2.5, 3.5, 0), velocity clips, the front skin, "Idle" at
//              once, facing Left, his collider on
//   close-up   input off and the uniform's back view while IsInControlPanel holds; back to the
//              front view, and input DefaultTweenDuration after the close-up ends
//   change     in the lounge only: the dash-line flash and the five steps of the change of clothes
//
// A door or the seat asks for a walk (NotifyAutoMoveArgs): input off, 0.2 s, a walk at
// autoMoveSpeed, then input back and the requester told. A door's area move places him at once;
// in Award4 (whatever the area) it also starts the walk to the stage 2 s later. Award4 arriving
// while he is in the auditorium starts that walk at once: along the seat row (when he is left of
// the stage path's start) or straight to toStagePoint, then along the stage path; reaching its
// end sends "End", the level's only way there. A stage path without points is logged and its
// walk skipped, so the level still ends.
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonBoneLink.h"

namespace Codes::Levels::L085 {

class AwardCeremonyMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                         public Container::AwardCeremonyContainerUser {
public:
    ENGINE_TYPE_NAME(AwardCeremonyMainActorController)

    // Scene data.
    engine::Ref<engine::SkeletonBoneLink> leftHandOverride;
    engine::Ref<engine::SkeletonBoneLink> rightHandOverride;
    engine::Ref<engine::Animator> dashlineAnimator;
    engine::Ref<engine::Transform> frontSeatPoint;
    engine::Ref<engine::Transform> backSeatPoint;
    engine::Ref<engine::Transform> toStagePoint;
    std::vector<engine::Ref<engine::Transform>> stagePoints;
    float autoMoveSpeed = 5.0f;
    engine::Vector3 sittingPosition{0, 0, 0};
    engine::Vector3 leftHandChangeClothPosition{0, 0, 0};
    engine::Vector3 rightHandChangeClothPosition{0, 0, 0};
    // Run time, taken at set-up.
    engine::Vector3 leftHandHomePosition{0, 0, 0};
    engine::Vector3 rightHandHomePosition{0, 0, 0};
    std::vector<engine::Vector3> stagePathPositions;
    engine::Ref<engine::Collider2D> bodyCollider;
    EAreaType currentArea = EAreaType::Auditorium;
    const std::string dashlineAnimName = "ANM_Dashline_Play";
    const std::string walkAnimName = "Walk";
    const std::string idleAnimName = "Idle";
    const std::string idleBackAnimName = "Idle_Back";
    const std::string sitBackAnimName = "Sit_Back";
    const std::string formalSkin = "Adam_MidAge_Formal";
    const std::string formalBackSkin = "Adam_MidAge_Formal_Back";
    const std::string uniformSkin = "Adam_MidAge_TechnicianUniform";
    const std::string uniformBackSkin = "Adam_MidAge_TechnicianUniform_Back";

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;

    void OnAutoMove(const Container::Event::NotifyAutoMoveArgs& e);
    void OnMoveAdamToArea(const Container::Event::NotifyMoveAdamToAreaArgs& e);
    void OnUniformChanged(bool isInTechnicianUniform);
    void OnControlPanelChanged(bool isInControlPanel);
    void OnAdamSittingChanged(bool isSitting);
    void OnLevelStateChanged(ELevelState state);
    void WalkToStage();
    void WalkAlongRow();
    void WalkStagePath();
    void OnStageReached();

    // Whether the walk to the stage has begun (tests and the view check's moments).
    bool IsWalkingToStage() const { return walkingToStage_; }

protected:
    void InitActor() override;

private:
    // The player's control on or off; off also stops the walk the last move input left.
    void SetInput(bool on);
    void Play(const std::string& clip, bool instantly = false);
    void Face(Direction direction);
    void Skin(const std::string& skin);
    void SetManual(bool manual);
    void SetHandsOverride(bool overriding);
    bool InUniform();
    bool walkingToStage_ = false;
};

}  // namespace Codes::Levels::L085
