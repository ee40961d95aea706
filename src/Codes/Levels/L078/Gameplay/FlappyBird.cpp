/*
 * Runs the bird's play through two reactive values. A press or a crash changes GameState, whose
 * subscriber starts or stops the manager; while playing, the manager spawns obstacles by a timer
 * that arms itself again, shifts them through one shared parent and drops those left behind.
 * Points take the other way: the trigger inside an obstacle copy calls the manager, and the change
 * of CurrentScore writes the text. SetUpBird must have run before a press or a crash can count,
 * because it registers the input, fetches the body and subscribes to contacts and state.
 */
#include "Codes/Levels/L078/Gameplay/FlappyBird.h"

#include <algorithm>
#include <string>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L078::Gameplay {

namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// ---- FlappyBirdManager

void FlappyBirdManager::Start() {
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) {
        MoveObstacles(engine::Time::deltaTime());
        DestroyPassedObstacle();
    });
    if (auto* text = targetScoreText.get()) text->SetText(std::to_string(targetScore));
    CurrentScore.Subscribe(*this, [this](int score) { OnScoreChanged(score); });
}

void FlappyBirdManager::StartOrEndGame(bool start) {
    isPlaying_ = start;
    if (start) {
        SpawnObstacle();
        return;
    }
    // SpawnObstacle arms its own next run without looking at isPlaying_, so dropping this timer is
    // what ends the chain.
    spawnTimer.DisposableTimer.Dispose();
    if (auto* scroll = repeatBackground.get()) scroll->SetEnabled(false);
}

void FlappyBirdManager::AddCurrentScore() {
    if (CurrentScore.Value() < maxScore) CurrentScore.SetValue(CurrentScore.Value() + 1);
}

void FlappyBirdManager::OnScoreChanged(int score) {
    auto* text = currentScoreText.get();
    if (!text) return;
    text->SetText(std::to_string(score));
    // Subscribing calls this handler at once with 0; the check keeps that call out of the log.
    if (score > 0) MorvLib::Core::Logger::D::Info(engine::Format("L078: the flappy score is {0}", score));
    // AddCurrentScore raises the score by one at a time, so with a target of 3 it goes 1, 2, 3 and
    // meets the equality exactly once.
    if (score == targetScore) text->SetColor(targetScoreColor);
}

void FlappyBirdManager::SpawnObstacle() {
    auto* point = obstacleSpawnPoint.get();
    auto* mover = obstaclesMover.get();
    // Without a template, spawn point or mover the method leaves before the timer is armed, so no
    // later try follows.
    if (!obstacleObject || !point || !mover) return;
    auto& copy = engine::Instantiate(*obstacleObject, point->position(), engine::Quaternion::identity());
    // Parenting keeps the world place, so the copy's local x makes up for how far the mover has
    // drifted; only the local y is replaced below.
    copy.transform().SetParent(mover, true);
    engine::Vector3 local = copy.transform().localPosition();
    local.y = engine::Random::Range(obstacleRangeY.Min, obstacleRangeY.Max);
    copy.transform().SetLocalPosition(local);
    obstacles_.push_back(&copy.transform());
    spawnTimer = RxTimerExtension::AttachRxTimer(*this, obstacleSpawnInterval, [this] { SpawnObstacle(); });
}

void FlappyBirdManager::MoveObstacles(float deltaTime) {
    if (!isPlaying_) return;
    if (auto* mover = obstaclesMover.get()) mover->Translate({movementSpeed * deltaTime, 0, 0}, true);
}

void FlappyBirdManager::DestroyPassedObstacle() {
    auto* limit = obstacleDestroyPoint.get();
    if (!limit) return;
    const float limitX = limit->position().x;
    for (auto it = obstacles_.begin(); it != obstacles_.end(); ++it) {
        auto* obstacle = it->get();
        if (!obstacle) continue;
        if (obstacle->position().x < limitX) {
            // erase makes the iterator invalid, so the loop has to end here; the obstacle pointer
            // was read before and still reaches the object.
            obstacles_.erase(it);
            engine::Destroy(obstacle->gameObject());
            return;
        }
    }
}

// ---- FlappyBirdPassObstacleDetector

void FlappyBirdPassObstacleDetector::Start() {
    // The obstacle's template belongs to no game: a copy scores for the game it was spawned in.
    if (!flappyBirdManager) flappyBirdManager = GetComponentInParent<FlappyBirdManager>();
    passCollider = gameObject().GetComponent<engine::Collider2D>();
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnBirdPass(other); });
}

void FlappyBirdPassObstacleDetector::OnBirdPass(engine::Collider2D* other) {
    if (!other || !other->gameObject().GetComponent<AdamBirdController>()) return;
    if (auto* manager = flappyBirdManager.get()) manager->AddCurrentScore();
    if (auto* c = passCollider.get()) c->SetEnabled(false);
}

// ---- AdamBirdController

void AdamBirdController::Start() {
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] { SetUpBird(); });
}

void AdamBirdController::SetUpBird() {
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputInteractionActor*>(this)));
        // The game's copy shows mid-play, after the flow's activation of the level's inputs.
        input->SetInputInternalState(true);
    }
    SwitchInputEnabled(true);
    body = gameObject().GetComponent<engine::Rigidbody2D>();
    birdCollider = gameObject().GetComponent<engine::Collider2D>();
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { ClampVerticalVelocity(); });
    engine::OnCollisionEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collision2D* c) {
        if (c && c->collider && c->collider->gameObject().GetComponent<ArcadeGameObstacleDetector>()) OnHitObstacle();
    });
    // Both handlers are called during Subscribe with NotStart in force, where they do nothing; the
    // body and collider they use later are fetched above.
    IsNoseUp.Subscribe(*this, [this](bool up) { OnNoseUpChanged(up); });
    GameState.Subscribe(*this, [this](EBirdGameState s) { OnGameStateChanged(s); });
    setUp_ = true;
}

void AdamBirdController::OnStartPerformInteraction(bool pressed) {
    if (!pressed || GameState.Value() == EBirdGameState::HasEnded) return;
    auto* b = body.get();
    if (GameState.Value() == EBirdGameState::NotStart) {
        // This calls OnGameStateChanged at once, so the first obstacle is spawned before gravity
        // is set; the same press then goes on to give the first upward push.
        GameState.SetValue(EBirdGameState::HasStarted);
        if (b) b->SetGravityScale(gravityScaleOnGameStart);
    }
    // Clearing the vertical speed first makes a press lift the bird equally whether it was rising
    // or falling.
    SetVerticalVelocity(0.0f);
    if (b) b->AddForce({0, yForceOnPress}, engine::ForceMode2D::Force);
}

void AdamBirdController::SetVerticalVelocity(float vy) {
    if (auto* b = body.get()) b->SetVelocity({b->velocity().x, vy});
}

void AdamBirdController::ClampVerticalVelocity() {
    if (GameState.Value() != EBirdGameState::HasStarted) return;
    auto* b = body.get();
    if (!b) return;
    // With the range -12 to 10, a fall of -15 becomes -12, which is not above the minimum, so the
    // nose drops; at -11 it stays up. Min must not exceed Max, as std::clamp requires.
    const float vy = std::clamp(b->velocity().y, velocityRangeY.Min, velocityRangeY.Max);
    SetVerticalVelocity(vy);
    IsNoseUp.SetValue(vy > velocityRangeY.Min);
}

void AdamBirdController::OnNoseUpChanged(bool noseUp) {
    if (GameState.Value() != EBirdGameState::HasStarted) return;
    auto* b = body.get();
    auto& t = b ? b->transform() : transform();
    tween::Kill(t);
    tween::LocalRotate(t, {0, 0, noseUp ? 30.0f : -70.0f}, 0.15f, engine::RotateMode::Shortest).SetEase(engine::Ease::Linear);
}

void AdamBirdController::OnHitObstacle() {
    if (GameState.Value() != EBirdGameState::HasEnded) {
        auto* manager = flappyBirdManager.get();
        MorvLib::Core::Logger::D::Info(engine::Format("L078: the bird crashes with a score of {0}", manager ? manager->CurrentScore.Value() : 0));
    }
    // A repeated HasEnded reaches no subscriber, so further contacts cannot arm a second finish
    // timer.
    GameState.SetValue(EBirdGameState::HasEnded);
}

void AdamBirdController::OnGameStateChanged(EBirdGameState state) {
    auto* manager = flappyBirdManager.get();
    switch (state) {
        case EBirdGameState::HasStarted:
            if (manager) manager->StartOrEndGame(true);
            return;
        case EBirdGameState::HasEnded:
            if (auto* c = birdCollider.get()) c->SetEnabled(false);
            if (manager) manager->StartOrEndGame(false);
            RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { FinishMinigame(); });
            return;
        case EBirdGameState::NotStart: return;
    }
}

void AdamBirdController::FinishMinigame() {
    MorvLib::Core::Logger::D::Info("L078: the flappy bird game is over");
    SendWhileLive(Container::Command::PlayArcadeGameCommand(ELevelStage::Dream1, false));
    auto* manager = flappyBirdManager.get();
    // The manager may be gone by now; then the end has still been sent, but no achievement is
    // tried.
    if (manager && manager->IsScoreHigherThanTarget()) Common::Kit::UnlockAchievement("L078_A0", kUnlockRule);
}

}  // namespace Codes::Levels::L078::Gameplay
