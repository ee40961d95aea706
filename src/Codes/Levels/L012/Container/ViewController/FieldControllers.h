#pragma once
// What answers Adam on L012's field, and the field's own play.
//
//   CloudGunTarget              the water gun lying by the goal: hidden 0.05 s after the mode
//                               turns to Shooter, shown at once on KeepGoal (changes only: the
//                               mode the level starts with moves nothing).
//   JessiTarget                 Jessi on the field: each WaveBack counts ("Jessi wave back: N");
//                               waves 1 and 2 play "Wave" and "Idle" 1.5 s later; from the third on
//                               she plays "Shy" for good and "L012_A1" is unlocked (every time).
//   AndersonTarget              Anderson: "Wave", then "Idle" 1.5 s later.
//   SpecialCloudController      a cloud stared at within areaAngle degrees for holdDuration seconds
//                               runs off ("Run") and unlocks "L012_A2"; a frame looking away resets
//                               the count; nothing counts (or resets) during the daydream.
//   JessiController             the close-up of Jessi: from Adam's first look to the left, she
//                               blushes after blushTimeLimit seconds; a facing other than Left
//                               (and InTransition) ends the blush and restarts the count.
//   GoalkeeperHandsController   Adam's hands, swapped for the gun's grip in Shooter.
//   WaterGunController          the water gun's object, shown only in KeepGoal.
//   SoccerPlaygroundController  the game on the field: quiet until shootTimeLimit has passed
//                               (strictly); then each TryShoot/Shoot of its animation plays the
//                               catchable shot (facing Front) or the low one and tells the model
//                               whether the ball can be caught; HitAdam reels the view, AdamCatch
//                               stops the ball's spin. Its animation raises TryShoot once, when
//                               the friends' last kick fires its "LastShot" trigger.
//   SoccerFriendsController     the rival's last kick: at endingTime (or ReadyToKick) it sends
//                               EndingKickCommand as the rival's kick starts, fires the
//                               playground's "LastShot", flies the ball to Adam's face and on
//                               arrival stops its spin when the ball can be caught, else knocks
//                               it away and sends HitAdamCommand.
#include <string>

#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L012/Container/GoalkeeperContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L012::Container::ViewController {

using Spine = Common::Characters::Spine::UnitDefaultSpineController;

class CloudGunTarget : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(CloudGunTarget)
    void Start() override;
    void OnGameModeChanged(EGameMode mode);

private:
    TesskUtil::Core::FluentExt::RxTimerInfo hideTimer_;
};

// A friend Adam can wave at.
class WavingFriendTarget : public GoalkeeperViewController {
public:
    engine::Ref<Spine> spine;
    virtual void WaveBack() = 0;
    bool HasIdleTimer() const { return hasIdleTimer_; }

protected:
    void Play(const char* clip);
    // "Wave" now, "Idle" after 1.5 s (a wave within those restarts both).
    void WaveThenIdle();
    void CancelIdle();

private:
    TesskUtil::Core::FluentExt::RxTimerInfo idleTimer_;
    bool hasIdleTimer_ = false;
};

class JessiTarget : public WavingFriendTarget {
public:
    ENGINE_TYPE_NAME(JessiTarget)
    int waveCount = 0;
    void WaveBack() override;
};

class AndersonTarget : public WavingFriendTarget {
public:
    ENGINE_TYPE_NAME(AndersonTarget)
    void WaveBack() override;
};

class SpecialCloudController : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(SpecialCloudController)
    float areaAngle = 2.0f;
    float holdDuration = 10.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Camera> sceneRtCameraMain;
    float focusTime = 0.0f;
    bool hasRun = false;

    void Update() override;
};

class JessiController : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(JessiController)
    std::shared_ptr<engine::Sprite> defaultSprite;
    std::shared_ptr<engine::Sprite> blushSprite;
    engine::Ref<Common::IdleScaleControl> jessiIdleScale;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float blushTimeLimit = 10.0f;
    bool hasLookedLeft = false;
    float blushTime = 0.0f;
    bool isBlushing = false;

    void Start() override;
    void Update() override;
    void OnFacingDirectionChanged(EFacingDirection direction);
};

class GoalkeeperHandsController : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(GoalkeeperHandsController)
    engine::Ref<engine::SpriteRenderer> leftHand;
    engine::Ref<engine::SpriteRenderer> rightHand;
    engine::Ref<engine::SpriteRenderer> waterGunHandle;
    void Start() override;
};

class WaterGunController : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(WaterGunController)
    void Start() override;
};

class SoccerPlaygroundController : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(SoccerPlaygroundController)
    static constexpr const char* kShootStateName = "ANM_SoccerPlayground_Shoot";
    static constexpr const char* kShootDownStateName = "ANM_SoccerPlayground_ShootDown";
    engine::Ref<engine::Transform> vcamMain;
    engine::Ref<Common::TweenAnim::IdleRotateControl> soccerRotater;
    float shootTimeLimit = 50.0f;
    float elapsed = 0.0f;
    bool canShoot = false;

    void TryShoot() { Shoot(); }
    void Shoot();
    void HitAdam();
    void AdamCatch();

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> animator_;
};

class SoccerFriendsController : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(SoccerFriendsController)
    // The rival who kicks, the ball, its spin and where it meets Adam's face.
    engine::Ref<engine::Transform> rival;
    engine::Ref<engine::Transform> ball;
    engine::Ref<Common::TweenAnim::IdleRotateControl> ballRotater;
    engine::Ref<engine::Transform> adamFace;
    // The playground's animator: the kick fires its kLastShotTrigger, whose state raises the
    // playground's one TryShoot.
    engine::Ref<engine::Animator> playgroundAnimator;
    static constexpr const char* kLastShotTrigger = "LastShot";
    float endingTime = 60.0f;
    // The rival's run-up before the ball leaves his foot, and the ball's flight.
    float kickWindUp = 0.4f;
    float ballFlightTime = 1.0f;
    // Where a ball that is not caught bounces off to (from Adam's face), and how long it takes.
    engine::Vector3 knockAwayOffset{3.0f, 2.0f, -4.0f};
    float knockAwayTime = 0.6f;

    bool HasKicked() const { return hasKicked_; }
    float elapsed() const { return elapsed_; }
    // Starts the last kick now (once).
    void ReadyToKick();

    void Update() override;

private:
    void OnBallArrived();
    float elapsed_ = 0.0f;
    bool hasKicked_ = false;
};

}  // namespace Codes::Levels::L012::Container::ViewController
