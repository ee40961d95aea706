#pragma once
// The main actor of L012: Adam in goal, seen from his eyes. The move input turns the view
// (viewPivot: yaw about the vertical, pitch up and down) at turnSpeed degrees per second within
// yawRange and pitchRange; the field camera (sceneRtCameraMain) hangs below it. Turning the view
// facingAngle degrees or more to a side makes Adam face Left or Right, up or down Up or Down
// (ChangeFacingDirectionCommand, sent on each change of facing; Front within the angle both
// ways, which is where the rival and his ball are). Jessi's close-up, the playground's low shot
// and the ending read it.
//
// KeepGoal: a press casts a ray from the field camera along its forward direction on
// waveLayerMask and looks at the object hit itself: Jessi, then Anderson, then the cloud gun. A
// friend gets the hands' "Wave", "Wave to Jessi"/"Wave to Anderson", the friend's WaveBack
// after 0.3 s, and all input is blocked until 0.5 s after the press; the cloud gun gets
// "GrabGun" and ChangeGameModeCommand(Shooter); a miss gets "TryCatch".
// Shooter: the game is prepared, the view turns back straight ahead over
// tweenBackToShootDuration (no turning meanwhile) and the game starts; then a press shoots (a
// small upward recoil of the camera and the hands' "Shoot") and holding shoots again, first once
// the hold has lasted holdShootIntervalForStart + holdShootInterval, then every
// holdShootInterval. Back in KeepGoal the hands get "ReleaseGun".
//
// The ending kick stops all input and freezes the facing. When Adam is not facing Front, or the
// mode is not KeepGoal, it is "Hit Ending" (in Shooter also "Stop Daydreaming", the facing
// InTransition and the game's ForceEndGame), else "Catch Ending" with "Catch" after
// catchAnimationDelay; the view turns back straight ahead either way, and TriggerStateCommand
// "End" follows at once. The playground's last shot, raised by the kick, reads the same frozen
// facing, so the ball is caught exactly in the catch ending. Hit by the ball
// (NotifyHitAdamEventArgs) the hands get "Hit", the camera tumbles over tumbleDuration and
// "L012_A0" is unlocked when the tumble ends.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L012/Container/GoalkeeperContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L012 {

namespace Container::ViewController {
class ShootGameController;
}

class GoalkeeperMainActorController : public Common::Characters::Base::LevelMainActorController,
                                      public Container::GoalkeeperContainerUser,
                                      public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                                      public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(GoalkeeperMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> viewPivot;
    engine::Ref<engine::Camera> sceneRtCameraMain;
    engine::Ref<engine::Animator> handsAnimator;
    engine::Ref<Container::ViewController::ShootGameController> shootGameController;
    int waveLayerMask = 0;
    MorvLib::Types::MinMaxFloat yawRange{-60.0f, 60.0f};
    MorvLib::Types::MinMaxFloat pitchRange{-35.0f, 40.0f};
    float turnSpeed = 45.0f;
    float facingAngle = 15.0f;
    float tweenBackToShootDuration = 0.5f;
    float holdShootIntervalForStart = 0.2f;
    float holdShootInterval = 0.05f;
    float catchAnimationDelay = 0.3f;
    float recoilAngle = 1.5f;
    float recoilTime = 0.12f;
    float tumbleDuration = 1.2f;

    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    void SetView(float yaw, float pitch);
    bool IsInputStopped() const { return inputStopped_; }
    bool IsInputBlocked() const { return inputBlocked_; }
    bool IsTurningBack() const { return turningBack_; }
    Container::EFacingDirection Facing() const { return facing_; }

    void OnPerformMove(engine::Vector2 direction) override { moveInput_ = direction; }
    void OnCancelMove(engine::Vector2 direction) override { moveInput_ = direction; }
    void OnStartPerformInteraction(bool isPressed) override;
    void Update() override;

    void OnGameModeChanged(Container::EGameMode mode);
    void OnEndingKick();
    void OnHitAdam();

protected:
    void InitActor() override;

private:
    void Interact();
    void Shoot();
    void Fire(const char* trigger);
    void ApplyView();
    void UpdateFacing();
    void SendFacing(Container::EFacingDirection facing);
    engine::Tween TurnBack(float duration);

    engine::Vector2 moveInput_;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    bool pressing_ = false;
    float holdTime_ = 0.0f;
    float nextHoldShot_ = 0.0f;
    bool inputBlocked_ = false;
    bool inputStopped_ = false;
    bool turningBack_ = false;
    bool sawFirstMode_ = false;
    Container::EFacingDirection facing_ = Container::EFacingDirection::Front;
    engine::Tween turnTween_;
    TesskUtil::Core::FluentExt::RxTimerInfo blockTimer_;
};

}  // namespace Codes::Levels::L012
