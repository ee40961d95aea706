#pragma once
// The main actor of L024: Adam the seeker, seen from his own eyes. The move input turns his head
// (cameraPivotFollowTarget: yaw about the world's vertical at rotateSpeed degrees per second per
// unit, pitch kept between 30 degrees up and 5 down; cameraPivot follows it with damping);
// holding the interaction input makes him peek through his fingers (the hands move apart, the
// mask over the view lightens, his figure uncovers its eyes). While he peeks, his eye point
// (cameraOffsetPivot) is drawn toward the last friend that came into his sight and, with no move
// input, his head turns toward it by itself.
//
// Caught (adamState BeingCaught): the hands move apart, the input goes off; 0.5 s later the hands
// cover the eyes again and the eyelids close over 0.3 s; 3 s after the catch the input comes
// back, the state returns to LookingAround and the eyelids open over 1 s; "L024_A0".
// Petrified: the head stops, the hands move apart and turn to stone over 0.5 s and the figure
// freezes; "L024_A2". The recovery grows by recoverTimeAutoDecreaseSpeed per second and by
// recoverTimeShakeDecreaseAmount per struggle (every move-input change and every interaction
// press); at recoverTimeLimit Adam is stone no more ("Adam is able to move again!" is logged on
// every return to LookingAround, and once at set-up).
//
// The head's turn toward a focused friend is one step per frame of a look-at restarted every
// frame: the head turns the frame's share (frame time / autoRotateDuration) of the way.
// A pitch of exactly 180 degrees (the view upside down) is brought to the upper limit too.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"
#include "Codes/Levels/L024/Gameplay/HidingObjects.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L024 {

namespace Container::ViewController {
class AdamRightController;
}

class WaitInHideSeekMainActor : public Common::Characters::Base::LevelMainActorController,
                                public Container::WaitInHideSeekContainerUser,
                                public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                                public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(WaitInHideSeekMainActor)

    // Scene data.
    engine::Ref<engine::Transform> cameraPivot;
    engine::Ref<engine::Transform> cameraPivotFollowTarget;
    engine::Ref<engine::Transform> cameraOffsetPivot;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::SpriteRenderer> blackMaskSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> eyelid;
    engine::Ref<Container::ViewController::AdamRightController> adamRightController;
    engine::Ref<engine::ParticleSystem> stoneParticleLeft;
    engine::Ref<engine::ParticleSystem> stoneParticleRight;
    float rotateSpeed = 10.0f;
    float damp = 0.2f;
    float beingCaughtDuration = 3.0f;
    float handMoveSpeed = 10.0f;
    float colorChangeDuration = 1.0f;
    float eyelidCloseDelay = 0.5f;
    float eyelidCloseDuration = 0.3f;
    float eyelidOpenDuration = 1.0f;
    float petrifyDuration = 0.5f;
    float focusDistance = 5.0f;
    float focusLerpSpeed = 0.1f;
    float cancelFocusLerpSpeed = 0.4f;
    float autoRotateDuration = 4.0f;
    engine::Vector3 leftHandPosition, leftHandRotation, rightHandPosition, rightHandRotation;
    engine::Vector3 leftHandPositionWhenPeeking, leftHandRotationWhenPeeking, rightHandPositionWhenPeeking,
        rightHandRotationWhenPeeking;
    engine::Color maskColor{0, 0, 0, 0.85f};
    engine::Color maskColorWhenPeeking{0, 0, 0, 0.3f};
    engine::Color handColor{1, 1, 1, 1};
    engine::Color handColorWhenPeeking{1, 1, 1, 1};
    float recoverTimeLimit = 10.0f;
    float recoverTimeAutoDecreaseSpeed = 1.0f;
    float recoverTimeShakeDecreaseAmount = 1.0f;

    static constexpr const char* eyeOpenProperty = "_EyeOpen";
    static constexpr const char* blendProperty = "_Blend";

    // The pitch rule: from above 180 (included) to below 330 the head stops at 330 (30 degrees
    // up); from above 5 to below 180 at 5 (5 degrees down); other pitches stay.
    static float ClampPitch(float pitch);

    // State (read by tests).
    const std::vector<engine::Ref<Gameplay::HidingObjectBase>>& FocusList() const { return focusList_; }
    Gameplay::HidingObjectBase* FocusTarget() const { return focusTarget_.get(); }
    engine::Vector2 MoveInput() const { return moveInput_; }
    float RecoverTime() const { return recoverTime_; }

    void OnPerformMove(engine::Vector2 direction) override;
    void OnCancelMove(engine::Vector2 direction) override;
    void OnStartPerformInteraction(bool isPressed) override;
    void Update() override;

    // The steps (public for tests).
    void RotateView(engine::Vector2 input);
    void SetPeekingPose(bool peeking);
    void OnChangeAdamFocusList(bool isAdd, Gameplay::HidingObjectBase* focus);
    void UpdateFocus();
    void UpdatePetrifyRecovery();
    void StruggleWhilePetrified();

protected:
    void InitActor() override;

private:
    void OnAdamStateChanged(Container::EAdamState state);
    void OnBeingCaught();
    void PetrifyAdam();
    void RecoverFromPetrify();
    void KillHandTweens();
    void Emit(int count);
    Container::EAdamState State();

    std::vector<engine::Ref<Gameplay::HidingObjectBase>> focusList_;
    engine::Vector2 moveInput_;
    engine::Ref<engine::SpriteRenderer> leftHandSprite_;
    engine::Ref<engine::SpriteRenderer> rightHandSprite_;
    float recoverTime_ = 0.0f;
    engine::Ref<Gameplay::HidingObjectBase> focusTarget_;
};

}  // namespace Codes::Levels::L024
