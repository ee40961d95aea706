#pragma once
// WaitInSubwayMainActorController: Adam standing in the subway car, the player's character. He
// does not walk under the player's control: the move input leans him sideways (a force of
// leanForceMult, by the sign of x only, on his crotch bone, which hangs from a spring while he
// holds a handle) and, by its vertical part, makes him take or let go of the ceiling handles;
// the interaction button lifts him (startHangTime) into the hanging minigame, drives the
// grabbing while he hangs (HangOnCommand), and makes him stand up from the seat (StandCommand).
// Every frame his visible body follows the lean along fallPath (rest at its middle, a lean of
// maxLeanBeforeFall or more at an end) and his hands stay on the handles they hold. A fall
// (Falling) plays the puff and ends in RightHand in the same notification; coming back from the
// seat or the hanging minigame (NotifyMoveAdamArgs) he is put at the given x and walks back to
// his standing place, then takes the right handle again.
//
// The subway's push (NotifyAddSubwayForceArgs, subwayForceMult times it on the crotch bone in
// every state) is heard in the ride's own container.
//
// A handle point not yet set (its handle has not registered) is never moved to: the take of the
// left handle and the reach are refused (logged at Warning), a recovery or a walk back still ends
// in RightHand and leaves the right hand where it is.
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L038/Container/WaitInSubwayContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/CurvePath.h"

namespace Codes::Levels::L038 {

class WaitInSubwayMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                        public Container::WaitInSubwayContainerUser {
public:
    ENGINE_TYPE_NAME(WaitInSubwayMainActorController)
    using EAdamState = Container::EAdamState;
    using EHand = Container::EHand;

    // Scene data.
    engine::Ref<engine::Rigidbody2D> crotchBoneRigidBody;
    engine::Ref<engine::SpringJoint2D> crotchSpring;
    engine::Ref<engine::Transform> leftHandTransform;
    engine::Ref<engine::Transform> rightHandTransform;
    engine::Ref<engine::Transform> leftHandRestingTransform;
    engine::Ref<engine::Transform> rightHandRestingTransform;
    engine::Ref<engine::Transform> adamTransform;
    engine::Ref<engine::Transform> shadowTransform;
    engine::Ref<engine::CurvePath> fallPath;
    engine::Ref<engine::ParticleSystem> poofVFX;
    // Adam's figure: the arm clips, and the walk and idle actions of the walk back.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    float leanForceMult = 40.0f;
    float subwayForceMult = 30.0f;
    float handTweenTime = 0.4f;
    float walkSpeed = 3.0f;
    float handSwingOutDist = 1.0f;
    float startHangTime = 2.0f;
    float liftHeight = 1.0f;
    float liftResetTime = 0.2f;
    float maxLeanBeforeFall = 2.0f;
    float maxGrabDistance = 5.0f;
    // Run-time state.
    engine::Vector2 leanForce{0, 0};
    engine::Ref<engine::Transform> leftHandlePoint;
    engine::Ref<engine::Transform> rightHandlePoint;
    bool leftHandInTween = false;
    bool rightHandInTween = false;
    engine::Ref<engine::Transform> crotchBoneTransform;
    engine::Vector3 crotchRestPosition;
    float crotchRestLocalX = 0.0f;
    engine::Vector3 startLocalPosition;

    // Called by the handle props: Left stores the left hand's handle, Right the right one's.
    void SetHandlePoint(EHand hand, engine::Transform* point);

    void PerformMove(engine::Vector2 direction) override;
    void OnStartPerformInteraction(bool isPressed) override;

    // The handlers and steps (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void UpdateLeanForce(float x);
    void HandleVerticalInput(float y);
    void ReachForRightHandle();
    void MoveHand(EHand hand, const engine::Vector3& target, bool invertArm);
    void StartHanging();
    void OnFrameUpdate();
    void OnPhysicsStep();
    void OnSubwayForce(engine::Vector2 force);
    void OnMoveAdam(engine::Vector2 position);
    // The fallPath parameter for a crotch displacement `dx` from its rest.
    static float FallPathParameter(float dx, float maxLean);

protected:
    void InitActor() override;

private:
    EAdamState State() const;
    void SetState(EAdamState state);
    void PinHandsToHandles();
    void FollowLeanAlongFallPath();
    void OnRightReachArrived(engine::Vector3 target);
    void OnWalkBackCompleted();
    void ShowLimbs(bool shown);
    void PlayArmClip(const char* clip);
};

}  // namespace Codes::Levels::L038
