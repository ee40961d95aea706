#pragma once
// A nominee of the ceremony. It sits with its back to the camera until the spotlight's call
// trigger (a collider with a SpotlightTriggerLocator) touches its body: it cheers (the sway's
// weight 0 -> 1 over swingScaleTime, held, -> 0 over swingScaleTime: celebrateTime in all), walks
// to the podium (world position, walkSpeed u/s), waits awardWaitTime there and opens its
// take-trophy trigger. A trophy entering it is taken (the front skeleton from then on), carried
// with the nav agent to the winner platform's walk target; when the agent reports the end of its
// path (arrived or not) the nominee faces left, crouches jumpDelay and jumps onto the platform
// (jumpTime), then ManualControl (the spotlight ends the call) and ParentNomineeCommand.
//
// `activated` is set only when the cheer ends, so a second contact during the cheer starts a
// second cheer. The chase branch runs only when the scene sets trophyStolen (nothing else does).
#include <string>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/rx/Disposable.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Codes::Levels::L013 {
class WaitForAwardMainActorController;
namespace Interaction {
class TrophyInteractable;
}
}  // namespace Codes::Levels::L013

namespace Codes::Levels::L013::Container::ViewController {

class NomineeController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(NomineeController)

    // Scene data.
    engine::Ref<engine::NavAgent2D> navAgent;
    engine::Ref<engine::SkeletonAnimation> walkSkeleton;
    engine::Ref<engine::SkeletonAnimation> backSkeleton;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::SpringJoint2D> springJoint;
    engine::Ref<engine::Collider2D> bodyCollider;
    engine::Ref<engine::Collider2D> takeTrophyTrigger;
    engine::Ref<Common::TweenAnim::IdleSwingControl> idleSwing;
    engine::Ref<engine::Transform> podiumTarget;
    engine::Ref<engine::Transform> trophyContainer;
    engine::Ref<engine::Transform> shadow;
    float celebrateTime = 2.0f;
    float swingScaleTime = 0.4f;
    float walkSpeed = 3.0f;
    float awardWaitTime = 0.5f;
    float jumpDelay = 0.2f;
    float jumpPower = 5.0f;
    float jumpTime = 0.2f;
    float shadowShrinkTime = 0.1f;
    float repathDistanceThreshold = 3.0f;
    // Run-time state.
    bool activated = false;
    engine::Vector3 walkTarget;
    engine::Vector3 jumpTarget;
    float platformHeight = 0.0f;
    bool trophyStolen = false;
    bool chasing = false;
    engine::Ref<engine::Transform> adamTransform;
    bool updateSubscribed = false;
    bool updateFacing = false;

    void Start() override;

    // The handlers (public for tests).
    void Cheer();
    void EndCheer();
    void TakeTrophy(Interaction::TrophyInteractable& trophy);
    void JumpOntoPlatform();

private:
    void Play(const std::string& clip);
    void UseSkeleton(engine::SkeletonAnimation* shown, engine::SkeletonAnimation* hidden);
    void HoldTrophy(Interaction::TrophyInteractable& trophy);
    void CarryTrophy();
    void StartChase();
    void ChaseStep();
    void OnCaughtAdam();
    void SetJointEnabled(bool enabled);
    void FaceRight(bool right);

    engine::Disposable facingStep_;
};

}  // namespace Codes::Levels::L013::Container::ViewController
