#pragma once
// The parents in their bedroom, watching television with the door open: the sleep countdown and
// their line of sight (a polygon trigger in front of the door).
//
// The countdown starts with the object (the scene's start, not "Interaction"): totalTimeUntilSleep
// (120 s) of scaled time while tickTimer holds. When it runs out (in that frame; a negative rest
// stays and does nothing) they fall asleep, in order: "The parents are asleep!", SwitchParentsAsleepCommand, the sight
// trigger's object hidden, the countdown stopped for good, the room light to opaque black in
// lightFadeTime, "TurnOffTV" on the television; closeDoorDelay (2 s) later "CloseDoor" on the
// bedroom door, then ReadyToEnd unless Adam is in the pot.
//
// Sight: a collider whose own object carries the main actor (Adam), or a PotLocator (a pot),
// starts a timer of spotTime (1 s) on entering; a collider with both starts both. Each entering
// collider has its own timers, and its exit cancels only those (so Adam leaving never spares a
// pot still in sight, nor the other way round). When Adam's timer fires he is caught, unless a
// scripted walk moves him (inTween); a pot's timer shatters it where it is then
// ("The parents broke the pot in their sight!", ShatterPotCommand(its position, moveAdam true)). Once the parents are asleep no timer catches
// or shatters anything, so they fall asleep once.
//
// A startle (a catch, or any shattered pot while awake), in order: ResetAdamCommand (both flags
// true for a catch, false after a shatter), the surprise mark for spotEffectDuration, the idle
// pulse in, the picture shaken (spotEffectDuration, spotShakeStrength, vibrato 10, randomness 90,
// fading), the startled picture, the countdown paused; spotEffectDuration later the television
// picture again, the pulse out, the countdown on with spotPenalty (10 s) more. Each startle
// schedules its own resume, so each adds the penalty once; a resume once they are asleep does
// nothing (they stay asleep, the countdown stays stopped).
#include <memory>
#include <vector>

#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"

namespace Codes::Levels::L026::Container::ViewController {

class ParentsController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(ParentsController)

    static constexpr const char* kCloseDoorTrigger = "CloseDoor";
    static constexpr const char* kTurnOffTvTrigger = "TurnOffTV";

    // Scene data.
    engine::Ref<engine::Collider2D> parentSpotTrigger;
    engine::Ref<engine::SpriteRenderer> parentRenderer;
    engine::Ref<Common::IdleScaleControl> parentIdleScaleControl;
    engine::Ref<::SurpriseVfxControl> parentSurpriseVfxControl;
    std::shared_ptr<engine::Sprite> watchTVSprite;
    std::shared_ptr<engine::Sprite> spotSprite;
    engine::Ref<engine::SpriteRenderer> parentRoomLightRenderer;
    engine::Ref<engine::Animator> doorAnimator;
    engine::Ref<engine::Animator> televisionAnimator;
    float spotEffectDuration = 1.0f;
    float totalTimeUntilSleep = 120.0f;
    float spotShakeStrength = 0.05f;
    float idleScaleFadeTime = 0.1f;
    float spotPenalty = 10.0f;
    float lightFadeTime = 0.3f;
    float spotTime = 1.0f;
    float closeDoorDelay = 2.0f;

    // Run time.
    float timeUntilSleep = 0.0f;
    bool tickTimer = false;

    // Timers of colliders in sight that have not fired or been cancelled.
    int PendingSpots() const;

    void Start() override;
    void Update() override;

    // The handlers (public for tests).
    void OnAdamEnterSight(engine::Collider2D& other);
    void OnPotEnterSight(engine::Collider2D& other);
    void OnLeaveSight(engine::Collider2D& other);
    void OnPotShattered();
    void SpotAdam(bool byShatter);
    void FallAsleep();

private:
    enum class ESightKind { Adam, Pot };
    struct PendingSpot {
        engine::Ref<engine::Collider2D> collider;
        ESightKind kind = ESightKind::Adam;
        engine::Disposable timer;
        int serial = 0;
    };
    void StartSpotTimer(engine::Collider2D& other, ESightKind kind);
    void OnSpotTimer(int serial);
    void ResumeWatchingTV();
    void CloseBedroomDoor();
    bool Asleep();

    std::vector<PendingSpot> pending_;
    int nextSerial_ = 0;
};

}  // namespace Codes::Levels::L026::Container::ViewController
