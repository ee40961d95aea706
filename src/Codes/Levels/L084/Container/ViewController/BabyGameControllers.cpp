/*
 * Runs the baby minigame: a manager fires fans of noise projectiles at random intervals while the
 * player steers a bottle. Manager and bottle both follow babyGameState and do not call each other.
 * A hit makes the bottle ask for Off after closeDelay; that change reaches both, so the manager
 * stops firing and the bottle resets. The projectiles are a pool used in turn, each hiding itself
 * when its lifetime is over.
 */
#include "Codes/Levels/L084/Container/ViewController/BabyGameControllers.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L084::Gameplay::BabyGame {

void NoiseProjectile::Start() { gameObject().SetActive(false); }

void NoiseProjectile::Update() { Travel(engine::Time::deltaTime()); }

// The angle is in degrees from +x, counter-clockwise: 90 at speed 4 gives a moveVec of about (0,
// 4, 0). Only the icon is turned, not the projectile.
void NoiseProjectile::Fire(const engine::Vector3& position, float angle) {
    active = true;
    gameObject().SetActive(true);
    transform().SetPosition(position);
    if (auto* pivot = iconPivot.get()) pivot->SetRotation(engine::Quaternion::Euler(0, 0, angle));
    const float speed = engine::Random::Range(speedRange.Min, speedRange.Max);
    const float radians = angle * 3.14159265358979f / 180.0f;
    moveVec = {std::cos(radians) * speed, std::sin(radians) * speed, 0};
    timer = 0.0f;
}

void NoiseProjectile::Travel(float dt) {
    if (!active) return;
    transform().SetLocalPosition(transform().localPosition() + moveVec * dt);
    timer += dt;
    if (timer >= lifetime) {
        active = false;
        gameObject().SetActive(false);
    }
}

}  // namespace Codes::Levels::L084::Gameplay::BabyGame

namespace Codes::Levels::L084::Container::ViewController::BabyGame {

using Gameplay::BabyGame::NoiseHitBoxLocator;
using Gameplay::BabyGame::NoiseProjectile;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void BabyGameManagerController::Start() {
    // The handler also runs for the current value, so with the game Off at the start the baby
    // group is hidden after stopGameDelay.
    MidlifeCrisisContainer::StartingModel()->babyGameState.Subscribe(*this, [this](EMiniGameState s) { OnBabyGameStateChanged(s); });
}

void BabyGameManagerController::OnBabyGameStateChanged(EMiniGameState miniGameState) {
    switch (miniGameState) {
        case EMiniGameState::On:
            ScheduleNextBurst();
            if (auto* group = babyGroup.get()) group->gameObject().SetActive(true);
            if (auto* wave = waveAnimator.get()) wave->SetBool(kSway, true);
            // Without this, a game restarted within stopGameDelay would be hidden by the timer of
            // its last Off.
            stopTimer.DisposableTimer.Dispose();
            return;
        case EMiniGameState::Off:
            // Only new bursts end at once; the baby stays for stopGameDelay, and noise in flight
            // lives out its lifetime.
            fireTimer.DisposableTimer.Dispose();
            stopTimer = RxTimerExtension::AttachRxTimer(*this, stopGameDelay, [this] { HideBaby(); });
            return;
    }
    throw std::out_of_range("miniGameState");
}

void BabyGameManagerController::HideBaby() {
    if (auto* group = babyGroup.get()) group->gameObject().SetActive(false);
    if (auto* wave = waveAnimator.get()) wave->SetBool(kSway, false);
}

// Each burst draws a new delay and replaces fireTimer, so disposing it when the game goes Off ends
// the chain.
void BabyGameManagerController::ScheduleNextBurst() {
    const float delay = engine::Random::Range(fireIntervalRange.Min, fireIntervalRange.Max);
    fireTimer = RxTimerExtension::AttachRxTimer(*this, delay, [this] {
        FireBurst();
        ScheduleNextBurst();
    });
}

void BabyGameManagerController::FireBurst() {
    const int count = engine::Random::Range(burstRange.Min, burstRange.Max + 1);
    const float base = engine::Random::Range(baseFireAngleRange.Min, baseFireAngleRange.Max);
    const float spacing = engine::Random::Range(burstAngleSpacingRange.Min, burstAngleSpacingRange.Max);
    FireFan(count, base, spacing);
}

// Centres the fan on base: 3 shots at base 90 and spacing 20 go to 70, 90 and 110, 4 shots to 60,
// 80, 100 and 120. The angle moves on even when a shot is dropped, which leaves a gap.
void BabyGameManagerController::FireFan(int count, float base, float spacing) {
    float angle = base - static_cast<float>(count - 1) * 0.5f * spacing;
    for (int i = 0; i < count; ++i) {
        FireNoise(TakeNextNoise(), angle);
        angle += spacing;
    }
}

// Goes round the pool, 0, 1, 2, 0 with three entries, and moves on even if the entry is still in
// flight.
NoiseProjectile* BabyGameManagerController::TakeNextNoise() {
    if (noiseProjectiles.empty()) return nullptr;
    if (noiseIndex >= static_cast<int>(noiseProjectiles.size())) noiseIndex = 0;
    auto* noise = noiseProjectiles[static_cast<std::size_t>(noiseIndex)].get();
    ++noiseIndex;
    if (noiseIndex >= static_cast<int>(noiseProjectiles.size())) noiseIndex = 0;
    return noise;
}

void BabyGameManagerController::FireNoise(NoiseProjectile* noise, float angle) {
    if (!noise || noise->active) return;
    const engine::Vector3 at = babyMouth.get() ? babyMouth->position() : transform().position();
    noise->Fire(at, angle);
}

void BottleActorController::InitActor() {
    MidlifeCrisisActor::InitActor();
    MidlifeCrisisContainer::StartingModel()->babyGameState.Subscribe(*this, [this](EMiniGameState s) { OnMiniGameStatePropChanged(s); });
    if (auto* hurt = hurtTrigger.get())
        engine::OnTriggerEnter2DAsObservable(hurt->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<NoiseHitBoxLocator>()) OnHitByNoise();
        });
}

void BottleActorController::OnMiniGameStatePropChanged(EMiniGameState state) {
    if (state == EMiniGameState::On) {
        D::Log("Enabled baby mini game.");
        gameObject().SetActive(true);
        activated = true;
        if (auto* hurt = hurtTrigger.get()) hurt->SetEnabled(true);
        lockout = false;
        return;
    }
    D::Log("Disabled baby mini game.");
    Reset();
}

void BottleActorController::Reset() {
    gameObject().SetActive(false);
    // The actor stays registered for input while hidden, so this flag is what keeps moves from the
    // mover.
    activated = false;
    if (auto* launch = launchAnimator.get()) launch->SetTrigger("Reset");
}

void BottleActorController::OnPerformMove(engine::Vector2 v) {
    if (!activated || lockout) return;
    if (auto* mover = smoothMover.get()) mover->Move(v);
}

void BottleActorController::OnCancelMove(engine::Vector2 v) { OnPerformMove(v); }

// The trigger goes off first so that a second noise cannot start another close timer. The mover is
// stopped directly, as OnPerformMove refuses input once lockout is set.
void BottleActorController::OnHitByNoise() {
    if (auto* hurt = hurtTrigger.get()) hurt->SetEnabled(false);
    if (auto* launch = launchAnimator.get()) launch->SetTrigger("Launch");
    lockout = true;
    if (auto* mover = smoothMover.get()) mover->Move({0, 0});
    RxTimerExtension::AttachRxTimer(*this, closeDelay, [this] {
        SendWhileLive(Command::SwitchMiniGameStateCommand(EMiniGame::Baby, EMiniGameState::Off));
    });
}

}  // namespace Codes::Levels::L084::Container::ViewController::BabyGame
