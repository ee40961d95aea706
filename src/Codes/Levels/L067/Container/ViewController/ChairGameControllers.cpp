/*
 * Runs the boss, the thrown objects, the rooftop scene and the roof particles, tied together
 * through two shared model values. OfficeProjectilesActive turns the boss towards the office and
 * starts the spawner's chain of timers; each projectile then moves itself along a path until its
 * lifetime or a chair hit ends it. LevelState set to Rooftop starts a timed sequence that finishes
 * by sending Main, and that change in turn sets off the roof particles.
 */
#include "Codes/Levels/L067/Container/ViewController/ChairGameControllers.h"

#include <cmath>
#include <numbers>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L067::Container::ViewController {

using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---------------------------------------------------------------- the boss

void BossController::Start() {
    WaitInOfficeContainer::StartingModel()->OfficeProjectilesActive.Subscribe(*this, [this](bool active) { OnProjectilesActiveChanged(active); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void BossController::OnInteractionEnter() { TurnAway(); }

// Follows the same flag as the spawner, so the boss faces the office while things are being
// thrown.
void BossController::OnProjectilesActiveChanged(bool active) {
    if (active)
        FaceOffice();
    else
        TurnAway();
}

void BossController::TurnAway() {
    auto* spine = spineController.get();
    if (!spine) return;
    spine->SetSkinAction("_Back");
    spine->ForcePlayAnimation(kIdleBack, 1, true, false, true);
}

void BossController::FaceOffice() {
    auto* spine = spineController.get();
    if (!spine) return;
    spine->SetSkinAction("");
    spine->Act(Scriptables::EActionType::Idle);
}

// ---------------------------------------------------------------- a projectile

void OfficeProjectile::InvertPath() {
    // Call this at most once: a second call would leave the path reversed but turn the torque and
    // the tangent offset back to their forward signs.
    reversePath = true;
    impactTorqueImpulse = -impactTorqueImpulse;
    tangentCalcOffset = -tangentCalcOffset;
    if (reverseFlipsSprite)
        if (auto* r = projectileRenderer.get()) {
            auto e = r->transform().eulerAngles();
            r->transform().SetEulerAngles({e.x, e.y, e.z - 180.0f});
        }
}

// Share of the flight done, counted from the far end when reversed: 1 s into a 4 s flight gives
// 0.25, or 0.75 reversed. A lifetime of 0 skips the division.
float OfficeProjectile::PathParameter() const {
    const float t = lifetime > 0.0f ? timeAlive / lifetime : 0.0f;
    return reversePath ? 1.0f - t : t;
}

void OfficeProjectile::Start() {
    active = true;
    if (pathPool.empty()) {
        // Nothing to fly: said once, and the object goes instead of throwing in the pick.
        engine::Log::Error("OfficeProjectile: " + gameObject().name() + " has no path to fly; it is removed");
        active = false;
        engine::Destroy(gameObject());
        return;
    }
    currentPath = ListExtensions::GetRandomItem(pathPool);
    auto* path = currentPath.get();
    // A 12 unit path at speed 3 lasts 4 s. A missing path or a speed of 0 or less gives 0, and the
    // first update then removes the object.
    lifetime = path && speed > 0.0f ? path->Length() / speed : 0.0f;
    // Placed at once on the end it flies from, before the first update moves it.
    if (auto* t = projectileTransform.get(); t && path) t->SetPosition(path->PositionAt(reversePath ? 1.0f : 0.0f));
    if (rotationTracksPath)
        FacePathDirection();
    else
        StartSpin();
    if (auto* c = impactCollider.get())
        engine::OnTriggerEnter2DAsObservable(c->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<ChairHitBoxLocator>()) OnChairHit(other);
        });
}

void OfficeProjectile::Update() { AdvanceAlongPath(engine::Time::deltaTime()); }

void OfficeProjectile::AdvanceAlongPath(float dt) {
    if (!active) return;
    timeAlive += dt;
    if (timeAlive >= lifetime) {
        // A hit may have left its own removal timer running. It is stopped here, since the flight
        // has ended first and the object goes now.
        destroyTimer.DisposableTimer.Dispose();
        active = false;
        engine::Destroy(gameObject());
        return;
    }
    auto* path = currentPath.get();
    if (auto* t = projectileTransform.get(); t && path) t->SetPosition(path->PositionAt(PathParameter()));
    if (rotationTracksPath) FacePathDirection();
}

void OfficeProjectile::FacePathDirection() {
    auto* path = currentPath.get();
    auto* t = projectileTransform.get();
    if (!path || !t) return;
    const float p = PathParameter();
    const auto a = path->PositionAt(std::min(p + tangentCalcOffset, 1.0f));
    const auto b = path->PositionAt(std::max(p - tangentCalcOffset, 0.0f));
    const auto e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y, std::atan2(a.y - b.y, a.x - b.x) * 180.0f / std::numbers::pi_v<float>});
}

void OfficeProjectile::StartSpin() {
    auto* t = projectileTransform.get();
    if (!t) return;
    // The angle is lifetime times speed, spread over the lifetime, so rotationSpeed means degrees
    // per second: 4 s at 90 turns 360 degrees. Start must therefore set lifetime before it calls
    // this.
    tween::LocalRotate(*t, {0, 0, lifetime * rotationSpeed}, lifetime, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetTarget(*t);
}

// A hit does not stop the flight: active stays true, so the object moves on along its path while
// it fades, until destroyDelay or the end of its lifetime removes it.
void OfficeProjectile::OnChairHit(engine::Collider2D* collider) {
    if (!active || !collider) return;
    if (auto* box = collider->gameObject().GetComponent<ChairHitBoxLocator>())
        if (auto* body = box->connectedRigidbody.get()) body->AddTorque(-impactTorqueImpulse, engine::ForceMode2D::Impulse);
    if (auto* puff = poofParticles.get()) puff->Play();
    if (auto* r = projectileRenderer.get()) {
        // The tween's callbacks hold a Ref and test it at each step, because the renderer can be
        // destroyed before the fade is over.
        engine::Ref<engine::SpriteRenderer> ref = r;
        tween::ToAlpha([ref] { return ref ? ref->color() : engine::Color(); },
                       [ref](engine::Color c) {
                           if (ref) ref->SetColor(c);
                       },
                       0.0f, poofFadeTime)
            .SetEase(engine::Ease::InQuad)
            .SetTarget(*r);
    }
    // With the collider's object off, the same projectile cannot push the chair again during the
    // delay.
    if (auto* c = impactCollider.get()) c->gameObject().SetActive(false);
    destroyTimer = RxTimerExtension::AttachRxTimer(*this, destroyDelay, [this] {
        active = false;
        engine::Destroy(gameObject());
    });
}

// ---------------------------------------------------------------- the spawner

void OfficeProjectileSpawnerController::Start() {
    WaitInOfficeContainer::StartingModel()->OfficeProjectilesActive.Subscribe(*this, [this](bool active) { OnProjectilesActiveChanged(active); });
}

// Switching on throws at once, without a first delay. Switching off cancels the waiting throw,
// while projectiles already in the air finish their flight.
void OfficeProjectileSpawnerController::OnProjectilesActiveChanged(bool active) {
    if (active)
        FireAndScheduleNext();
    else
        fireTimer.DisposableTimer.Dispose();
}

void OfficeProjectileSpawnerController::FireAndScheduleNext() {
    SpawnProjectile();
    // Each throw arms the next with a fresh random delay, even when nothing could be spawned.
    // fireTimer holds the one pending link, so disposing it breaks the chain.
    fireTimer = RxTimerExtension::AttachRxTimer(*this, MorvLib::Types::MinMaxExtensions::RandomInRange(fireDelayRange), [this] { FireAndScheduleNext(); });
}

// Walks the buckets and takes each chance off r. With chances 0.5, 0.3 and 0.2, r = 0.7 fails the
// first, becomes 0.2 and picks the second; r = 0.9 falls through to the last. The last bucket's
// own chance is not read: it gets whatever the others leave.
const engine::Prefab* OfficeProjectileSpawnerController::PickProjectileTemplate(float r) const {
    if (spawnBuckets.empty()) return nullptr;
    for (size_t i = 0; i + 1 < spawnBuckets.size(); ++i) {
        if (r <= spawnBuckets[i].spawnChance) return spawnBuckets[i].projectilePrefab.get();
        r -= spawnBuckets[i].spawnChance;
    }
    return spawnBuckets.back().projectilePrefab.get();
}

OfficeProjectile* OfficeProjectileSpawnerController::SpawnProjectile() {
    if (spawnBuckets.empty() || spawnPoints.empty()) {
        // Nothing to throw or nowhere to throw it from: nothing is created.
        if (!warnedEmpty_) engine::Log::Warning("OfficeProjectileSpawnerController: no projectile templates or spawn points; nothing is thrown");
        // The timer chain comes back here for each throw, so the flag keeps the warning to one.
        warnedEmpty_ = true;
        return nullptr;
    }
    const float r1 = engine::Random::value();
    const auto* prefab = PickProjectileTemplate(engine::Random::value());
    auto* point = ListExtensions::GetRandomItem(spawnPoints).get();
    if (!prefab || !point) return nullptr;
    auto& copy = engine::Instantiate(*prefab, point, false);
    auto* projectile = copy.GetComponentInChildren<OfficeProjectile>();
    // About half of the throws fly backwards. This has to happen before the projectile's Start,
    // which already uses reversePath for its place and facing.
    if (projectile && r1 < 0.5f) projectile->InvertPath();
    return projectile;
}

// ---------------------------------------------------------------- the rooftop

void RooftopController::SetShown(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}

void RooftopController::Start() {
    // The cracks start hidden and are shown with the head. HideHead leaves them on, so they remain
    // after the visit to the roof.
    SetShown(crackGroup.get(), false);
    WaitInOfficeContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
}

void RooftopController::OnLevelStateChanged(ELevelState state) {
    if (state != ELevelState::Rooftop) return;
    SetShown(adamHead.get(), false);
    engine::tween::ShakeOptions appear;
    appear.vibrato = appearShakeVibrato;
    appear.randomness = 90.0f;
    appear.snapping = false;
    appear.fadeOut = true;
    appear.mode = engine::ShakeRandomness::Harmonic;
    auto hide = appear;
    hide.vibrato = hideShakeVibrato;
    // Bound to this component, not to the shaken group: a state change does not stop it.
    auto s = tween::NewSequence();
    s.SetTarget(*this);
    // With startDelay 1, appearShakeTime 0.5 and hideDelay 2, PopUp comes at 1 s and PopDown at
    // 3.5 s. The head's own timers run beside the sequence and do not lengthen it.
    s.AppendInterval(startDelay);
    s.AppendCallback(*this, [this] { PopUp(); });
    // Without a group to shake, an interval of the same length keeps the later steps on time.
    if (auto* g = shakeGroup.get())
        s.Append(tween::ShakePosition(*g, appearShakeTime, appearShakeStrength, appear));
    else
        s.AppendInterval(appearShakeTime);
    s.AppendInterval(hideDelay);
    s.AppendCallback(*this, [this] { PopDown(); });
    if (auto* g = shakeGroup.get())
        s.Append(tween::ShakePosition(*g, hideShakeTime, hideShakeStrength, hide));
    else
        s.AppendInterval(hideShakeTime);
    s.AppendInterval(endDelay);
    s.OnComplete(*this, [this] { ReturnToMain(); });
}

void RooftopController::PopUp() {
    if (auto* p = poofParticles.get()) p->Play();
    RxTimerExtension::AttachRxTimer(*this, headDelay, [this] { ShowHeadAndCracks(); });
}

void RooftopController::ShowHeadAndCracks() {
    SetShown(adamHead.get(), true);
    SetShown(crackGroup.get(), true);
    UnlockAchievement("L067_A3", {.logFirst = true});
}

void RooftopController::PopDown() {
    if (auto* p = poofParticles.get()) p->Play();
    // The same headDelay as in PopUp, so the head stays visible for appearShakeTime plus
    // hideDelay, whatever the delay is.
    RxTimerExtension::AttachRxTimer(*this, headDelay, [this] { HideHead(); });
}

void RooftopController::HideHead() { SetShown(adamHead.get(), false); }

void RooftopController::ReturnToMain() { Send<Command::SwitchLevelStateCommand>(ELevelState::Main); }

// ---------------------------------------------------------------- the roof particles

void RoofParticlesController::Start() {
    WaitInOfficeContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
}

// Rooftop arms the particles and the next Main plays them once. A Main without a Rooftop before
// it, as at the level's start, plays nothing, and other states in between leave them armed.
void RoofParticlesController::OnLevelStateChanged(ELevelState state) {
    if (state == ELevelState::Rooftop) {
        prepareRoofParticles = true;
        return;
    }
    if (state != ELevelState::Main || !prepareRoofParticles) return;
    prepareRoofParticles = false;
    if (auto* p = roofParticles.get()) p->Play();
}

}  // namespace Codes::Levels::L067::Container::ViewController
