/*
 * Balances the rope walker by adding up torques in the physics step, while a frame timer
 * alternates calm and gusts. Input events only store inputX, and TickWind only sets windBlowing
 * and windDir; StepBalance turns both into torque. Falling does not end the game by itself: a
 * trigger contact sends the Off command, and the Off state then leads to Reset.
 */
#include "Codes/Levels/L084/Container/ViewController/TightropeActorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L084::Container::ViewController::TightropeGame {

using MorvLib::Core::Logger::D;

void TightropeActorController::InitActor() {
    MidlifeCrisisActor::InitActor();
    if (auto* sort = altSort.get()) sort->SetEnabled(false);
    // The starting pose is saved before the subscription, because an Off state calls Reset, which
    // writes this pose back.
    initialLocalPosition = transform().localPosition();
    initialRotation = transform().rotation();
    MidlifeCrisisContainer::StartingModel()->tightropeGameState.Subscribe(*this, [this](EMiniGameState s) { SwitchMiniGameState(s); });
}

void TightropeActorController::SwitchMiniGameState(EMiniGameState state) {
    if (state == EMiniGameState::On) {
        D::Log("Enabled tightrope mini game.");
        gameObject().SetActive(true);
        activated = true;
        return;
    }
    D::Log("Disabled tightrope mini game.");
    Reset();
}

void TightropeActorController::OnPerformMove(engine::Vector2 v) {
    if (activated) inputX = v.x;
}

void TightropeActorController::OnCancelMove(engine::Vector2 v) {
    if (activated) inputX = v.x;
}

void TightropeActorController::Reset() {
    activated = false;
    if (auto* sort = altSort.get()) sort->SetEnabled(false);
    inputX = 0.0f;
    transform().SetLocalPosition(initialLocalPosition);
    transform().SetRotation(initialRotation);
    if (auto* body = rb2d.get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0.0f);
        body->SetGravityScale(0.0f);
    }
    // The End trigger is sent only for a gust in progress, so the flag must be read before it is
    // cleared. It must also be cleared before ResetWindTimer, which would otherwise draw a gust's
    // length instead of a calm.
    if (windBlowing)
        if (auto* wind = windAnimatorGroup.get()) wind->SetTrigger("End");
    windBlowing = false;
    ResetWindTimer();
    gameObject().SetActive(false);
}

void TightropeActorController::OnTriggerEnter2D(engine::Collider2D&) {
    SendWhileLive(Command::SwitchMiniGameStateCommand(EMiniGame::Tightrope, EMiniGameState::Off));
}

void TightropeActorController::StepBalance() {
    ApplyInputTorque();
    ApplyImbalanceTorque();
    ApplyWindTorque();
    auto* body = rb2d.get();
    if (!body) return;
    const float rotation = body->rotation();
    if (std::fabs(rotation) >= fallThresholdDeg) {
        body->SetGravityScale(fallGrav);
        if (rotation > 0.0f)
            if (auto* sort = altSort.get()) sort->SetEnabled(true);
    }
}

void TightropeActorController::ApplyInputTorque() {
    // The minus makes positive input turn the body clockwise, the negative direction of rotation.
    if (auto* body = rb2d.get()) body->AddTorque(-inputTorque * inputX);
}

void TightropeActorController::ApplyImbalanceTorque() {
    auto* body = rb2d.get();
    if (!body || fallThresholdDeg == 0.0f) return;
    // The torque has the sign of the lean and so pushes further over. With the defaults a lean of
    // 17.5 gives 0.5 * 0.8 = 0.4, and from 35 on it stays at 0.8. Full input (1.0) can beat that,
    // but not with a gust on the same side (0.8 + 0.6 = 1.4).
    const float r = std::clamp(body->rotation() / fallThresholdDeg, -1.0f, 1.0f);
    body->AddTorque(r * imbalanceTorque);
}

void TightropeActorController::ApplyWindTorque() {
    if (!windBlowing) return;
    if (auto* body = rb2d.get()) body->AddTorque(windTorque * static_cast<float>(-windDir));
}

void TightropeActorController::TickWind(float dt) {
    if (windTimer > 0.0f) {
        windTimer -= dt;
        return;
    }
    windBlowing = !windBlowing;
    // Drawn after the flip, since the length depends on the new phase: by default 10 to 20 s for a
    // calm, 1.5 to 4.5 s for a gust.
    ResetWindTimer();
    windDir = windBlowing ? windDirections[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(windDirections.size())))] : 0;
    PlayWindAnimation();
}

void TightropeActorController::ResetWindTimer() {
    windTimer = windBlowing ? avgWindDuration + engine::Random::Range(-windDurationVariance, windDurationVariance)
                            : avgWindDelay + engine::Random::Range(-windDelayVariance, windDelayVariance);
}

void TightropeActorController::PlayWindAnimation() {
    auto* wind = windAnimatorGroup.get();
    if (!wind) return;
    if (!windBlowing)
        wind->SetTrigger("End");
    else
        wind->SetTrigger(windDir < 0 ? "BlowLeft" : "BlowRight");
}

}  // namespace Codes::Levels::L084::Container::ViewController::TightropeGame
