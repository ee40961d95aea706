#pragma once
// Adam's skeletal-animation controller in level L026. It adds three things to Adam's shared
// controller:
// - ground sensing through the trigger at his feet (groundTrigger): a collider whose own object
//   carries a GroundLocator counts as ground. The controller counts the ground colliders the
//   sensor touches, so standing across two floors and leaving one of them is still standing
//   (grounded while the count is above 0). Every ground entry settles the hands (the rest pose).
//   StandsOnGround also asks the physics what the sensor overlaps now;
// - the jump pose: the inverse-kinematics targets ikOverrides (the hands) move to the positions
//   of jumpIkPositions in jumpTime, the first one swinging out through swingPoint's local x and
//   back, and back to baseIkPositions in resetTime on landing, where they hide again;
// - the forced walk of the level's scripted walks (Manual mode, the walk clip, a facing).
// The walk and idle clips follow the horizontal speed alone: below velocityThreshold is standing.
//
// Tweening the targets first completes their running tweens (with their completion actions, so
// a jump pressed during a landing starts from the rest pose, all targets hidden by the landing's
// end before the jump shows them again).
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L026::Spine {

class SneakOutSpineController : public Common::Characters::Spine::AdamDefaultSpineController {
public:
    ENGINE_TYPE_NAME(SneakOutSpineController)

    // Scene data.
    engine::Ref<engine::Collider2D> groundTrigger;
    std::vector<engine::Ref<engine::Transform>> ikOverrides;
    std::vector<engine::Ref<engine::Transform>> baseIkPositions;
    std::vector<engine::Ref<engine::Transform>> jumpIkPositions;
    engine::Ref<engine::Transform> swingPoint;
    float velocityThreshold = 0.1f;
    float jumpTime = 0.2f;
    float resetTime = 0.1f;

    // Run time.
    bool grounded = false;

    void OnMoveSpinePlatformUpdate(engine::Vector2 move, bool inAir) override;
    // The shared walk and idle choice runs only through the platform update.
    void OnMoveSpineAnimationUpdate(engine::Vector2) override {}
    void SetupSpineData() override;

    void PlayJumpAnim(bool instant);
    void ResetJumpAnim(bool instant);
    bool IsGrounded() const { return grounded; }
    // Grounded by the count, or the sensor overlapping a ground collider right now: what the
    // level's end waits for, so a ground entry or exit the sensor never heard (Adam hidden and
    // put back, say) cannot keep it waiting while he stands on the floor.
    bool StandsOnGround() const;
    int GroundContacts() const { return groundContacts_; }
    void ChangeControlMode(Common::Characters::Spine::EAnimationControlMode mode) { SetAnimControlMode(mode); }
    void ForceWalk(bool faceLeft);
    void EndForceWalk();

    // The ground sensor's handlers (public for tests).
    void OnGroundEnter();
    void OnGroundExit();

private:
    void ResetIkTargets();
    void TweenIkTargets(const std::vector<engine::Ref<engine::Transform>>& targets, float duration, bool show, bool instant);
    int groundContacts_ = 0;
};

}  // namespace Codes::Levels::L026::Spine
