#pragma once
// The chair game and the rooftop: what happens while Adam rides his seat up high.
//
// BossController: the boss at the back of the office. He shows his back (skin action "_Back",
// "Idle_Back" looped, blended, restarted) while no projectiles fly and faces the room (the plain
// skin, the idle action) while they do; entering "Interaction" turns him away once more, whatever
// the projectiles do. He hears the current value at once, so he is turned away from the first
// frame; a value set again replays nothing.
//
// OfficeProjectile: one thrown object. At its start it picks a path of pathPool, flies it at
// speed (lifetime = length / speed) from 0 to 1 (from 1 to 0 once InvertPath was called, before
// the start), facing along the path or spinning lifetime * rotationSpeed degrees, and is
// destroyed in the frame its flight time reaches the lifetime. Touching a collider that carries
// ChairHitBoxLocator it turns that chair with a torque impulse of -impactTorqueImpulse, puffs,
// fades in poofFadeTime, drops its collider and is destroyed destroyDelay later (or at the end of
// its path, whichever comes first). An empty pathPool is an error line: the projectile is
// destroyed at its start instead of flying.
//
// OfficeProjectileSpawnerController: while OfficeProjectilesActive holds, one projectile at once
// and another after each pause drawn from fireDelayRange; a change to false cancels the pending
// one. Each projectile: r1, then the template by the buckets' chances (each bucket but the last
// takes r when r <= its chance, else r loses that chance; the last takes the rest), then a spawn
// point; the copy hangs under the point with the template's own local placement and is inverted
// when r1 < 0.5. An empty bucket or point list creates nothing.
//
// RooftopController: entering Rooftop hides Adam's head and plays the sequence: startDelay; a
// puff and, headDelay later, the head and the cracks with "L067_A3"; a harmonic shake of
// shakeGroup; hideDelay; a puff and, headDelay later, the head hidden; a second shake; endDelay;
// then SwitchLevelStateCommand(Main). Once started it always runs to its end, whatever the state
// does meanwhile. The cracks are hidden at its start and never again.
//
// RoofParticlesController: armed on Rooftop, it plays roofParticles once at the next Main (an
// armed controller plays at its start, the first state being Main).
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/CurvePath.h"

namespace Codes::Levels::L067::Container::ViewController {

class BossController : public WaitInOfficeViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(BossController)
    static constexpr const char* kIdleBack = "Idle_Back";

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;

    void Start() override;
    void OnInteractionEnter() override;
    // The steps (public for tests).
    void OnProjectilesActiveChanged(bool active);
    void TurnAway();
    void FaceOffice();
};

// Marks the chair's hit box and names the body an impact turns.
class ChairHitBoxLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ChairHitBoxLocator)
    engine::Ref<engine::Rigidbody2D> connectedRigidbody;
};

class OfficeProjectile : public engine::Component {
public:
    ENGINE_TYPE_NAME(OfficeProjectile)

    // Scene data.
    std::vector<engine::Ref<engine::CurvePath>> pathPool;
    engine::Ref<engine::Transform> projectileTransform;
    engine::Ref<engine::SpriteRenderer> projectileRenderer;
    engine::Ref<engine::Collider2D> impactCollider;
    engine::Ref<engine::ParticleSystem> poofParticles;
    float speed = 10.0f;
    float impactTorqueImpulse = 1.0f;
    bool rotationTracksPath = false;
    float rotationSpeed = 10.0f;
    bool reverseFlipsSprite = false;
    float poofFadeTime = 0.2f;
    float destroyDelay = 3.0f;
    float tangentCalcOffset = 0.05f;
    // Run time.
    bool active = false;
    float timeAlive = 0.0f;
    float lifetime = 0.0f;
    bool reversePath = false;
    engine::Ref<engine::CurvePath> currentPath;
    TesskUtil::Core::FluentExt::RxTimerInfo destroyTimer;

    void InvertPath();
    void Start() override;
    void Update() override;
    // The steps (public for tests).
    void AdvanceAlongPath(float dt);
    void OnChairHit(engine::Collider2D* collider);
    // The path parameter of the present flight time (1 - t when reversed).
    float PathParameter() const;

private:
    void FacePathDirection();
    void StartSpin();
};

class OfficeProjectileSpawnerController : public WaitInOfficeViewController {
public:
    ENGINE_TYPE_NAME(OfficeProjectileSpawnerController)
    struct SpawnBucket {
        float spawnChance = 0.0f;
        std::shared_ptr<engine::Prefab> projectilePrefab;
    };

    // Scene data.
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::vector<SpawnBucket> spawnBuckets;
    MorvLib::Types::MinMaxFloat fireDelayRange{2.0f, 4.0f};
    // Run time.
    TesskUtil::Core::FluentExt::RxTimerInfo fireTimer;

    void Start() override;
    // The steps (public for tests).
    void OnProjectilesActiveChanged(bool active);
    void FireAndScheduleNext();
    // The new projectile, or null when there is nothing to create.
    OfficeProjectile* SpawnProjectile();
    // The template for the draw r (0 to 1); null without buckets.
    const engine::Prefab* PickProjectileTemplate(float r) const;

private:
    bool warnedEmpty_ = false;
};

class RooftopController : public WaitInOfficeViewController {
public:
    ENGINE_TYPE_NAME(RooftopController)

    // Scene data.
    engine::Ref<engine::Transform> shakeGroup;
    engine::Ref<engine::Transform> adamHead;
    engine::Ref<engine::Transform> crackGroup;
    engine::Ref<engine::ParticleSystem> poofParticles;
    float startDelay = 2.5f;
    float headDelay = 0.1f;
    float appearShakeTime = 2.0f;
    float appearShakeStrength = 2.0f;
    int appearShakeVibrato = 20;
    float hideDelay = 1.0f;
    float hideShakeTime = 1.5f;
    float hideShakeStrength = 1.5f;
    int hideShakeVibrato = 10;
    float endDelay = 1.5f;

    void Start() override;
    // The steps (public for tests).
    void OnLevelStateChanged(ELevelState state);
    void PopUp();
    void ShowHeadAndCracks();
    void PopDown();
    void HideHead();
    void ReturnToMain();

private:
    static void SetShown(engine::Transform* t, bool shown);
};

class RoofParticlesController : public WaitInOfficeViewController {
public:
    ENGINE_TYPE_NAME(RoofParticlesController)

    // Scene data.
    engine::Ref<engine::ParticleSystem> roofParticles;
    bool prepareRoofParticles = false;

    void Start() override;
    void OnLevelStateChanged(ELevelState state);
};

}  // namespace Codes::Levels::L067::Container::ViewController
