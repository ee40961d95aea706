#pragma once
// The main actor of the fever level: Adam in bed, of whom the player moves only the gaze (a hand
// actor whose visible part is his pair of eyes). It follows LevelStage from its set-up:
//
//   None            nothing
//   a dream         the bed slides to bedGroupEndX over TransitionDuration; input off; the actor
//                   goes back to its start in 0.4 s and then falls asleep (eyes hidden, the
//                   asleep head)
//   Awake1..Awake3  the bed slides to bedGroupSplitX; TransitionDuration later Adam wakes (input
//                   on, eyes shown, the awake head)
//   Awake4          the bed slides to bedGroupSplitX; Adam stays asleep to the end
//
// and shows the props of the stage: Awake2 the medicine and Vickey on her chair; Awake3 the
// trickle at the mouth, the eaten medicine, the ice bag and Vickey asleep; Awake4 hides the
// trickle, Vickey and the ice bag (the eaten medicine stays).
//
// Each frame the hand's clamp keeps the actor in its screen ranges; then the eyes keep inside the
// ellipse about startLocalPosition with the ranges' half lengths as semi-axes: eyeGroup's local y
// is the offset that brings the actor's y into the ellipse's height at its x. An x beyond the
// ellipse (ranges not centred on the start) counts as its edge, so the height is 0 there rather
// than the root of a negative number.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L078 {

class WaitFeverMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                     public Container::WaitFeverContainerUser {
public:
    ENGINE_TYPE_NAME(WaitFeverMainActorController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> headSpriteRenderer;
    std::shared_ptr<engine::Sprite> headAsleepSprite;
    std::shared_ptr<engine::Sprite> headAwakeSprite;
    engine::Ref<engine::Transform> bedGroup;
    engine::Ref<engine::Transform> medicineGroup;
    engine::Ref<engine::Transform> medicineGroupEaten;
    engine::Ref<engine::Transform> vickeySitting;
    engine::Ref<engine::Transform> vickeyAsleep;
    engine::Ref<engine::Transform> iceBag;
    engine::Ref<engine::Transform> eyeGroup;
    engine::Ref<engine::Transform> mouthWater;
    float bedGroupSplitX = 0.0f;
    float bedGroupEndX = 0.0f;
    // Run-time state: the local position at set-up.
    engine::Vector3 startLocalPosition{0, 0, 0};

    void Update() override;
    void OnLevelStageChanged(ELevelStage stage);
    void WakeUp();
    void FallAsleep();
    bool IsAwake() const { return awake_; }

    // The eyes' offset: the local y that eyeGroup takes for the actor at (x, y) about the centre c
    // with semi-axes a and b.
    static float EyeOffsetY(float x, float y, float cx, float cy, float a, float b);

protected:
    void InitActor() override;

private:
    bool awake_ = true;
};

}  // namespace Codes::Levels::L078
