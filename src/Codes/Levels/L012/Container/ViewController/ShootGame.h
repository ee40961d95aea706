#pragma once
// The daydream shooting game of L012 and its board.
//
//   ShootGameController  the rules: the clock (timeLeft), the score, the running flag, the
//                        daydream look (the profile's colour lookup and radial blur) and the
//                        shots. The main actor calls PrepareShootGame when the mode becomes
//                        Shooter, StartShootGame once the view is back straight ahead, Shoot on
//                        each press (and while held) and ForceEndGame when the last kick comes
//                        during a game. While running, every frame first tests the reticle (a
//                        ray from the field camera along its forward direction on
//                        targetLayerMask: "IsLock" while it meets a target), then runs the
//                        clock down; at 0 or less the clock is set to 0 and the game ends in
//                        that frame. Running or not, the board is told the time and the score
//                        every frame. A shot fires the reticle's "Shoot", leaves a copy of the
//                        fire effect at the muzzle (destroyed once its particles are over), kicks
//                        the radial blur and sends ShootColliderCommand with the target collider
//                        the ray met, whose target is then hit. Points and seconds count only
//                        while a game runs; a score at or above targetScore unlocks "L012_A3".
//                        The end of a game, in order: not running, every target reset, the clock
//                        and score back to the start, the reticle hidden, ChangeGameModeCommand
//                        (KeepGoal), the look faded back, the blur eased to 0, the board hidden.
//                        A game's start and end are logged ("Shoot game starts", "... ends").
//   LakituController     the board: trails its anchor (a smoothing step each frame that covers
//                        most of the way within a second), shows the time bar (the spent part
//                        r = clamp((max - left) / max, 0, 1): width (1 - r) x initWidth at local
//                        x r x initWidth x 0.5) and the score, pops the score and the bar on
//                        points and flashes the bar white on seconds, also while no game runs.
#include <memory>
#include <vector>

#include "Codes/Levels/L012/Container/GoalkeeperContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L012::Container::ViewController {

class LakituController : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(LakituController)
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::SpriteRenderer> timeBarFill;
    engine::Ref<engine::Transform> timeContainer;
    engine::Ref<engine::WorldText> scoreText;
    float initWidth = 10.84f;
    // How fast the board closes on its anchor (per second of the remaining distance).
    float followRate = 3.0f;

    void UpdateTime(float timeLeft, float maxTime);
    void UpdateScore(int score);
    void Start() override;
    void LateUpdate() override;

private:
    void OnScore();
    void OnTime();
    int shownScore_ = -1;
};

class ShootGameController : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(ShootGameController)
    engine::Ref<LakituController> lakituController;
    engine::Ref<engine::Camera> sceneRtCameraMain;
    engine::Ref<engine::Animator> reticleAnimator;
    engine::Ref<engine::Transform> shootPoint;
    std::shared_ptr<engine::postfx::Profile> daydreamProfile;
    std::shared_ptr<engine::Prefab> fireEffectTemplate;
    engine::Ref<engine::WorldText> targetText;
    float maxTime = 20.0f;
    float startTime = 20.0f;
    int targetScore = 300;
    int targetLayerMask = 0;

    void PrepareShootGame();
    void StartShootGame();
    void Shoot();
    void ForceEndGame();

    float TimeLeft() const { return timeLeft_; }
    int Score() const { return score_; }
    bool IsRunning() const { return isRunning_; }
    float LookupIntensity() const { return lut_ ? lut_->intensity : 0.0f; }
    float BlurAmount() const { return blur_ ? blur_->amount : 0.0f; }
    const std::vector<engine::Ref<ShootTargetBase>>& Targets() const { return targets_; }

    void Start() override;
    void Update() override;

private:
    // The target collider on the view's centre line, or null.
    engine::Collider* TargetUnderReticle() const;
    void EndGame();
    void TweenLookup(float from, float to, float delay, float duration);

    float timeLeft_ = 0.0f;
    int score_ = 0;
    bool isRunning_ = false;
    engine::postfx::ColorLookup* lut_ = nullptr;
    engine::postfx::RadialBlur* blur_ = nullptr;
    engine::Tween blurTween_;
    engine::Tween lutTween_;
    std::vector<engine::Ref<ShootTargetBase>> targets_;
};

}  // namespace Codes::Levels::L012::Container::ViewController
