#pragma once
// The room's props that turn Adam's crawling into events.
//
// FallingItemController: an item resting on the cabinet's shelf, its physics off. The first drop
// request puts it over Adam's head (its world x to the head's, y and z kept) and lets it fall;
// its trigger touching Adam's head stuns him (every touch, also after the shatter) and shatters
// it, touching the floor shatters it; the shatter comes once: its particles, the animator's
// "Shattered", and the physics off again simulationDisableDelay later.
//
// CrackZoneController: counts the bow impacts in its zone; below cracksToCrater each cracks the
// floor with a beat of crackShakeStrength, the cracksToCrater-th makes the crater (the zone off,
// no further impact counts), a beat of craterShakeStrength and "L083_A1" achievementDelay later.
// The animator's "CrackCount" follows animatorDelay after each impact, with the count then.
//
// EscapeController: follows adamState (its current value too). Escaping plays the escape: after
// startDelay the escape animator's "Escape", after alarmDelay more the anger bubble opens, after
// returnDelay more Adam is put home at once, crawls again and "L083_A0" is unlocked (every
// escape). A new escape first closes the bubble and resets the animator that the last one left.
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L083::Container::ViewController {

class FallingItemController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(FallingItemController)
    static const int ShatteredHash;

    // Scene data.
    engine::Ref<engine::Rigidbody2D> itemRigidbody;
    engine::Ref<engine::Collider2D> impactTrigger;
    engine::Ref<engine::Animator> boulderAnimator;
    engine::Ref<engine::ParticleSystem> shatterParticles;
    float simulationDisableDelay = 1.0f;
    // Run time.
    bool alreadyFell = false;
    bool alreadyShattered = false;

    void Start() override;
    void OnDropItem();
    void OnImpact(engine::Collider2D& other);
    void Shatter();
};

class CrackZoneController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(CrackZoneController)
    static const int CrackCountHash;

    // Scene data.
    engine::Ref<engine::Animator> crackAnimator;
    engine::Ref<engine::Collider2D> checkZone;
    engine::Ref<engine::ParticleSystem> crackParticles;
    engine::Ref<engine::ParticleSystem> craterParticles;
    int cracksToCrater = 4;
    float crackShakeStrength = 1.0f;
    float craterShakeStrength = 1.5f;
    float animatorDelay = 0.2f;
    float achievementDelay = 1.0f;
    // Run time.
    int crackCount = 0;

    void Start() override;
    void Crack();
};

class EscapeController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(EscapeController)
    static const int EscapeHash;
    static const int ResetHash;

    // Scene data.
    engine::Ref<engine::Animator> escapeAnimator;
    engine::Ref<Common::Bubbles::BaseMangaBubble> angerBubble;
    float startDelay = 0.8f;
    float alarmDelay = 1.0f;
    float returnDelay = 3.0f;
    // Run time.
    bool escaped = false;
    engine::Sequence escapeSequence;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
    void PlayEscape();
    void ReturnAdam();
};

}  // namespace Codes::Levels::L083::Container::ViewController
