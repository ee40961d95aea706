#pragma once
// Small Adam, the scolding's main actor. The same move and interaction input does what his state
// (adamState) says: in the room it crawls him and makes him bow; in the head space it steers and
// clicks the head-space cursor; stunned or escaping it does nothing.
//
// - Every state change locks interaction until the flow's next FinishCutsceneSplitCommand.
// - A crawl (non-zero move) marks him moving and, while Vickey watches him, asks for her anger to
//   rise; an exact (0, 0) marks him still and cancels a pending get-caught timer. Vickey turning
//   to him while his body moves at catchVelocityThreshold or faster raises her anger
//   getCaughtDelay later, unless she turns away or he stops first.
// - A bow lasts bowTime: the impact collider shows in its second half. A bow while he still has
//   damage from a stun first sends him into the head space with the skin "Swirl".
// - A stun (Stunned): the ring spins, he staggers, "Stunned_Transition", "Stunned_Idle" after
//   stunTransitionAnimTime and the head space after stunTime.
// - A summon walks him home at summonMoveSpeed (input ignored) and then sends
//   FinishSummonMovementCommand; an instant one puts him home at once. A walk cut short (a move
//   while stunned, an instant summon during the walk) still sends FinishSummonMovementCommand,
//   so Vickey does not stay summoning for ever.
// - His body touching the escape trigger starts the escape; "End" turns his head (after a bow
//   that runs).
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L083 {

class WaitForScoldingMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                           public Container::WaitForScoldingContainerUser,
                                           public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(WaitForScoldingMainActorController)
    static const int SpinHash;
    static const int StaggerHash;

    // Scene data.
    engine::Ref<engine::Transform> headBone;
    engine::Ref<engine::Transform> headBoneOverride;
    engine::Ref<engine::Rigidbody2D> adamRigidBody;
    engine::Ref<engine::Collider2D> impactCollider;
    engine::Ref<engine::Collider2D> bodyCollider;
    engine::Ref<engine::Animator> stunRingAnimator;
    engine::Ref<engine::Animator> staggerAnimator;
    float stunTime = 2.0f;
    float stunTransitionAnimTime = 1.0f;
    float catchVelocityThreshold = 0.5f;
    float getCaughtDelay = 0.5f;
    float summonMoveSpeed = 15.0f;
    float lookRot = -10.0f;
    float lookTime = 1.0f;
    float bowTime = 1.0f;
    // Run time.
    bool interactionLockout = false;
    bool bowing = false;
    bool hasDamage = false;
    bool beingSummoned = false;
    bool chainLook = false;
    bool stunActive = false;
    engine::Vector3 homeLocalPosition{0, 0, 0};
    TesskUtil::Core::FluentExt::RxTimerInfo getCaughtTimer;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void OnEndEnter() override;
    engine::Vector3 GetHeadPos() const;

    void OnAdamStateChanged(EAdamState state);
    void OnVickeyStateChanged(EVickeyState state);
    void OnSummonAdam(bool instant);
    void PlayStun();
    void Bow();
    void Escape();
    void PlayEndLook();
    void EndSummonWalk();
    void StartGetCaughtTimer();

protected:
    void InitActor() override;

private:
    void StopMover();
    void PlayClip(const char* clip);
    void Act(Scriptables::EActionType type);
    void SetSkin(const char* skin);
    void CancelGetCaughtTimer();
    // Kills the tweens on Adam's transform where they stand; a summon walk cut short this way
    // still reports its end.
    void KillTransformTweens();
};

}  // namespace Codes::Levels::L083
