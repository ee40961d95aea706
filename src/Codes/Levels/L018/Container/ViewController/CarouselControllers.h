#pragma once
// The carousel and what works with it: the ride clock (CarouselController), the zone in the sky
// that catches the can (SkyTriggerController), the star lights (CarouselStarColorController), the
// repairman (RepairManController) and the target of his animation's hammer events
// (L018AnimationSounds).
//
// CarouselController counts ride time (scaled frame time) from its own start while no hit has
// stopped it. In the first frame the time reaches rideTimeLimit it slows the turning animator
// (`carouselAnimator`'s speed) to 0 over 1 s, then calms the riders and sends
// CarouselHasStoppedCommand (once). A can reaching the sky zone sets "Drop" on `animator` and,
// canHitDelay seconds later, the hit lands (StopByHit): the star state Hit, sounds 18000001
// (Sound) and 18000007 (Music), the speed to 0 over 1 s (then the crowd cheers, the riders calm
// and "L018_A1"), a shake of the carousel's position and of its top's rotation. In the first
// frame the stars are Normal again the ride resumes: the level music, the ride time less 10 s (not
// below 0), cheering riders, the speed back to 1 over 5 s. Ride time does not advance while the
// carousel stands after a hit, so a hit only delays the end.
//
// The repairman starts a repair in the first frame of each hit: "RepairManEnter" on his animator
// and, after repairManWorkingTime, the stars Normal again and his object hidden. A later hit
// shows him again (his listener of the star state lives while he is hidden), so every hit is
// repaired and the ride always comes to its end. Every timer is tied to the component that
// starts it: nothing runs once the level is gone.
//
// The carousel logs "A can falls onto the carousel", "The can hits the carousel", "The ride
// resumes" and "The ride is over" as those happen.
#include <string>
#include <vector>

#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L018::Container::ViewController {

class CarouselController : public WaitForCarouselViewController {
public:
    ENGINE_TYPE_NAME(CarouselController)
    static constexpr const char* kDropTriggerName = "Drop";
    static constexpr float kStopDuration = 1.0f;
    static constexpr float kResumeDuration = 5.0f;
    static constexpr float kResumePenalty = 10.0f;

    // Scene data.
    engine::Ref<engine::Animator> animator;
    float rideTimeLimit = 60.0f;
    float canHitDelay = 0.5f;
    engine::Ref<engine::Animator> carouselAnimator;
    engine::Ref<engine::Transform> carouselTop;
    std::shared_ptr<engine::Sprite> cheeringRiderSprite;
    std::shared_ptr<engine::Sprite> calmRiderSprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> cheeringRidersSpriteRenderers;

    float rideTimer() const { return rideTimer_; }
    bool isStoppedByHit() const { return isStoppedByHit_; }
    bool isRideOver() const { return isRideOver_; }

    void Start() override;
    void Update() override;
    // One frame's step of `deltaTime` seconds (Update with the frame's scaled time).
    void Tick(float deltaTime);

    // The steps (public for tests).
    void OnHitCarousel();
    void StopByHit();
    void OnHitStopComplete();
    void StopRide();
    void OnRideStopped();
    void ResumeRide();
    void SetRidersCalm();
    void SetRidersCheering();

private:
    void TweenSpeed(float to, float duration, void (CarouselController::*done)());
    void SetRiders(const std::shared_ptr<engine::Sprite>& sprite);

    float rideTimer_ = 0.0f;
    bool isStoppedByHit_ = false;
    bool isStarNormal_ = true;
    bool isRideOver_ = false;
    bool hasStopped_ = false;
};

// The zone high above the carousel: a can (CanDetector) entering it is removed and reported as
// a hit (HitCarouselCommand); anything else is ignored.
class SkyTriggerController : public WaitForCarouselViewController {
public:
    ENGINE_TYPE_NAME(SkyTriggerController)
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// One star light: while the stars are Normal it shows normalStateColors in turn, each for
// 0.5 s (the frame whose countdown passes 0 included; what went past 0 is dropped), and
// while they are Hit it shows hitStateColor, its cycle frozen where it was.
class CarouselStarColorController : public WaitForCarouselViewController {
public:
    ENGINE_TYPE_NAME(CarouselStarColorController)
    static constexpr float kColorSwitchInterval = 0.5f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<engine::Color> normalStateColors;
    engine::Color hitStateColor{1, 0.2f, 0.2f, 1};

    int colorIndex() const { return colorIndex_; }
    float colorSwitchCountdown() const { return colorSwitchCountdown_; }
    bool isNormalState() const { return isNormalState_; }

    void Start() override;
    void Update() override;
    // One frame's step of `deltaTime` seconds.
    void UpdateStarColor(float deltaTime);

private:
    bool isNormalState_ = true;
    float colorSwitchCountdown_ = kColorSwitchInterval;
    int colorIndex_ = 0;
};

class RepairManController : public WaitForCarouselViewController {
public:
    ENGINE_TYPE_NAME(RepairManController)
    static constexpr const char* kRepairManEnterName = "RepairManEnter";
    static const int RepairManEnterHash;

    // Scene data.
    engine::Ref<engine::Animator> animator;
    float repairManWorkingTime = 5.0f;

    bool isCarouselHit() const { return isCarouselHit_; }
    bool isRepairing() const { return isRepairing_; }

    void Start() override;
    void Update() override;
    void StartRepair();
    void FinishRepair();

private:
    void OnStarStateChanged(ECarouselStarState state);

    bool isCarouselHit_ = false;
    bool isRepairing_ = false;
};

// The target of the repairman animation's events: RepairmanHammer plays 18000006 (Sound).
class L018AnimationSounds : public engine::Component {
public:
    ENGINE_TYPE_NAME(L018AnimationSounds)
    void RepairmanHammer();
};

}  // namespace Codes::Levels::L018::Container::ViewController
