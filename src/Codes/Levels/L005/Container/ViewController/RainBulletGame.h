#pragma once
// The rain bullet minigame of the shop window, and the rain's small components.
//
// BulletGameController: the hand of the window view and the game's state machine. Opening the
// window view moves the hand to its start point (HandTweening), then PreGame: the hand moves
// inside the full bounds and a preGameTime countdown runs while its hit box stays inside the
// window area (leaving stops it, re-entering or a rain hit restarts it). When it runs out the
// game starts (Enabled, "L005_A2" once): a plane rides the hand, coins show one at a time and
// are collected in order (the walls of rain bullets fall only while the last coin is out); all
// collected: back to PreGame ("L005_A3" once). A rain hit while Enabled crashes the plane
// (Crashing, then PreGame). Moving the hand onto the hand-down area closes the window view.
// Rain hits in a safe zone or outside the window area are ignored.
//
// Two outcomes the basic rules leave open are settled here: a crash that ends after the window
// view was closed only tidies up (the game does not come back to PreGame with its countdown on
// the street), and closing ends a running shake for good (no later shake snaps the hand back to
// a position of an earlier visit).
//
// RainBulletController: one falling bullet; it reports a hit on the hand only while Enabled.
// CoinController: one coin in its bubble. RainPatternController: sweeps of bullet walls, faster
// each wave. RainTriggerController: a rain particle system's trigger, either shortening the
// lives of the particles that enter (Splash) or reporting a rain hit (HitPlayer, one a frame).
// PuddleController: the splash shown for splashTime after each car through the puddle.
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L005/Container/ViewController/LeafAndBubbles.h"
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Format.h"

namespace Codes::Modules::InteractableSystem::Actors {
class InteractableActor;
}

namespace Codes::Levels::L005::Container::ViewController {

enum class EBulletGameState { Disabled = 0, PreGame = 1, Enabled = 2, Crashing = 3, HandTweening = 4 };
ENGINE_ENUM_NAMES(EBulletGameState, "Disabled", "PreGame", "Enabled", "Crashing", "HandTweening")
enum class ERainTriggerMode { Splash = 0, HitPlayer = 1 };
ENGINE_ENUM_NAMES(ERainTriggerMode, "Splash", "HitPlayer")

class CoinController;
class RainPatternController;

class BulletGameController : public WaitRainStopViewController,
                             public Modules::InputSystem::Actor::Base::IInputMoveActor,
                             public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(BulletGameController)

    // Scene data.
    engine::Ref<Modules::InputSystem::GameInput> gameInput;
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> actor;
    engine::Ref<BubbleController> planeBubble;
    engine::Ref<engine::CircleCollider2D> hitBox;
    std::vector<engine::Ref<CoinController>> coinControllers;
    engine::Ref<RainPatternController> rainPattern;
    engine::Ref<engine::SpriteRenderer> whiteFilter;
    engine::Ref<engine::Transform> crashingContainer;
    engine::Ref<engine::ParticleSystem> canopyDropletParticleSystem;
    engine::Ref<engine::ParticleSystem> smokeParticleSystem;
    engine::Ref<engine::Transform> startingPos;
    engine::Ref<engine::Transform> crashPos;
    engine::Ref<engine::Transform> touchArcadePos;
    float handSpeed = 5.0f;
    float preGameTime = 10.0f;
    float gameFadeTime = 0.5f;
    float crashRot = 50.0f;
    float crashTime = 2.0f;
    float shakeTime = 0.4f;
    float shakeStrength = 1.0f;
    int shakeVibrato = 30;
    MorvLib::Types::MinMaxFloat windowXBounds, windowYBounds, fullXBounds, fullYBounds;
    // Run-time state.
    engine::Vector2 moveVec{0, 0};
    EBulletGameState state = EBulletGameState::Disabled;
    bool inSafeZone = false;
    int coinIndex = 0;
    bool outsideWindow = false;

    void OnPerformMove(engine::Vector2 v) override { moveVec = v; }
    void OnCancelMove(engine::Vector2 v) override { moveVec = v; }
    void OnEndEnter() override;
    EBulletGameState GetBulletGameState() const { return state; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // The steps (public for tests).
    void MoveHand(float dt);
    void OnViewStateChanged(Model::EViewState view);
    void OpenBulletGame();
    void OnStartMoveComplete();
    void OnWindowEnter(engine::Collider2D* other);
    void OnWindowExit(engine::Collider2D* other);
    void TryCollectCoin(engine::Collider2D* other);
    void OnRainCollision();
    void OnInWindowInteraction();
    void StartBulletGame();
    void CrashPlane();
    void OnCrashComplete();
    void CloseBulletGame();
    void ShakeHand();
    bool IsCountingDown() const { return !preGameTimer_.DisposableTimer.IsDisposed(); }
    float DropletSlider() const;

private:
    void RestartCountdown();
    void DisposeCountdown() { preGameTimer_.DisposableTimer.Dispose(); }
    void UpdateDropletMaterial();
    void FadeFilter(float alpha);
    void HideCoins();

    engine::Vector3 homeLocalPosition_{0, 0, 0};
    float filterAlpha_ = 1.0f;
    engine::Vector3 preShakePosition_{0, 0, 0};
    bool isShaking_ = false;
    TesskUtil::Core::FluentExt::RxTimerInfo preGameTimer_;
    bool startAchievementUnlocked_ = false;
    bool coinAchievementUnlocked_ = false;
    std::shared_ptr<engine::Material> dropletMaterial_;
};

class RainBulletController : public WaitRainStopViewController {
public:
    ENGINE_TYPE_NAME(RainBulletController)
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void FadeOut(float seconds);

private:
    engine::Ref<engine::SpriteRenderer> bulletRenderer_;
    engine::Ref<engine::CircleCollider2D> bulletCollider_;
};

class CoinController : public WaitRainStopViewController {
public:
    ENGINE_TYPE_NAME(CoinController)
    engine::Ref<BubbleController> parentBubbleController;
    engine::Ref<engine::SpriteRenderer> coinRenderer;
    engine::Ref<engine::CircleCollider2D> coinCollider;
    float jumpHeight = 1.0f;
    float fallHeight = 0.3f;
    float collectTime = 0.5f;
    float numFlips = 5.0f;

    void Spawn();
    void Collect();
    void Hide();
};

class RainPatternController : public WaitRainStopViewController {
public:
    ENGINE_TYPE_NAME(RainPatternController)
    std::shared_ptr<engine::Prefab> rainBullet;
    engine::Ref<engine::Transform> bulletContainer;
    engine::Ref<engine::Transform> leftSpawnPoint;
    engine::Ref<engine::Transform> rightSpawnPoint;
    float bulletSpeed = 0.0f;
    float minBulletY = 0.0f;
    int numBulletsPerWall = 5;
    engine::Vector2 offsetBetweenWallBullets{0, 0};
    engine::Vector2 offsetBetweenWalls{0, 0};
    float baseTimeBetweenWaves = 1.0f;
    float deltaTimeBetweenWaves = -0.05f;
    float minTimeBetweenWaves = 0.5f;
    float initialShootDelay = 0.1f;
    float fadeOutTime = 0.5f;
    bool startRight = false;
    float timeBetweenWaves = 1.0f;
    bool disable = false;
    engine::Vector2 spawnPos{0, 0};

    void Start() override;
    void Update() override;
    void Enable();
    void Disable();
    // One sweep of walls, all at once (public for tests).
    void SpawnWave();
    void OnNextWave();
    void MoveBullets(float dt);
    const std::vector<engine::Ref<RainBulletController>>& Bullets() const { return bullets_; }

private:
    void OnFirstWave();
    void ScheduleNextWave();
    void SpawnWall(int count, engine::Vector2 start, engine::Vector2 step);
    void SpawnBullet(float x, float y);
    void HideWhenCleared();
    std::vector<engine::Ref<RainBulletController>> bullets_;
    TesskUtil::Core::FluentExt::RxTimerInfo waveTimer_;
};

class RainTriggerController : public WaitRainStopViewController {
public:
    ENGINE_TYPE_NAME(RainTriggerController)
    ERainTriggerMode rainTriggerMode = ERainTriggerMode::Splash;
    MorvLib::Types::MinMaxFloat lifetimeDecay;

    void Start() override;
    void OnRainParticleTrigger();

private:
    engine::Ref<engine::ParticleSystem> rainParticles_;
    std::vector<engine::Particle> entered_;
};

class PuddleController : public WaitRainStopViewController {
public:
    ENGINE_TYPE_NAME(PuddleController)
    float splashTime = 1.0f;
    void Start() override;
    void OnPourWater();
};

}  // namespace Codes::Levels::L005::Container::ViewController
