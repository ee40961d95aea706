#pragma once
// The view controllers of the stair-lift level: Adam's head, the jet-pack flight, the planets
// and the camera shake when a planet knocks the jet pack out.
//
// AdamHeadViewController turns the head toward moverPoint each frame while the jet pack is off:
// a tilt of atan2(d) in degrees, folded for a point on Adam's left (a - 180 above, 180 - a
// below) and clamped into axisZRange, tweened over 0.2 s; the head flips (scale y -1, position
// y mirrored) while the point is on his left.
//
// JetPackController is the flyer: while the interact button of its own gameInput is held it
// accelerates up at upAcceleration, else at downAcceleration; the speed is clamped into
// speedRange and the height into screenYRange; the flame burns while the speed is above 0. When
// the jet pack goes on it takes off (1 s, the background fades in over 1 s, 1 s, the flyer at
// the band's bottom climbing on its own for 1.5 s, then the input is the player's); when it
// goes off the take-off still pending is cancelled, the input goes off, the flyer drops out of
// the band and hides, and the background fades out a second later.
//
// PlanetGroupController spawns planets during a flight: 3 s after take-off it tests every
// minTimeBetweenShootCheck seconds (1 s at first, 0.1 less per 10 s of flight down to 0.3)
// with a chance that starts at baseWeight after a spawn and grows by perAddWeight per miss;
// spawns alternate above and below bulletSpawnPosition. The planets move left while flying and
// are removed past minBulletX, or 3 s after the flight.
//
// PlanetBulletController shows one of its planetsHolder's pictures at random; the picture's
// trigger touching the jet pack sends ChangeJetPackCommand(false). CameraShakeController shakes
// its object for 0.5 s when the jet pack goes off and leaves it exactly at rest.
#include <vector>

#include "Codes/Levels/L096/Container/DownStairsContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L096::Container::ViewController {

using MorvLib::Types::MinMaxFloat;

class AdamHeadViewController : public DownStairsViewController {
public:
    ENGINE_TYPE_NAME(AdamHeadViewController)
    static constexpr float kTiltTime = 0.2f;

    // Scene data.
    engine::Ref<engine::Transform> moverPoint;
    MinMaxFloat axisZRange{-13.5f, 14.8f};
    // Own state.
    JetPackModelRef jetPackModel;
    engine::Vector3 restLocalPosition;
    engine::Vector3 mirroredLocalPosition;

    void Start() override;
    void Update() override;

    void LookAtMoverPoint();
    // Starts the tilt toward the direction; returns the tilt (degrees) it tweens to.
    float TiltToward(const engine::Vector2& direction);
};

class JetPackController : public DownStairsViewController,
                          public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(JetPackController)
    static constexpr float kFallDepth = 20.0f;
    static constexpr float kFallSpeed = 40.0f;
    static constexpr float kFloatingBackgroundAlpha = 0.7f;

    // Scene data.
    engine::Ref<Modules::InputSystem::GameInput> gameInput;
    engine::Ref<engine::Transform> backgroundHolder;
    engine::Ref<engine::ParticleSystem> fireParticle;
    float upAcceleration = 10.0f;
    float downAcceleration = -9.8f;
    MinMaxFloat screenYRange;
    MinMaxFloat speedRange;
    // Own state.
    float speed = 0.0f;
    float acceleration = 0.0f;
    engine::Ref<engine::Renderer> flyerRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> backgroundSprites;
    JetPackModelRef jetPackModel;
    MinMaxFloat savedScreenYRange;
    engine::ReactiveProperty<bool> isThrusting{false};

    void OnStartPerformInteraction(bool isPressed) override;
    void Start() override;
    void Update() override;

    void UpdateFlight(float deltaTime);
    void OnJetPackChanged(bool isOn);
    void TakeOffAsync();
    void OnThrustChanged(bool thrusting);
    void HideFlyer();
    void FadeOutBackground();

private:
    void FadeBackgroundIn();
    void Launch();
    void HandOverInput();
    engine::Disposable takeOffStep_;
};

class PlanetBulletController;

class PlanetGroupController : public DownStairsViewController {
public:
    ENGINE_TYPE_NAME(PlanetGroupController)
    static constexpr float kWarmUpTime = 3.0f;
    static constexpr float kClearDelay = 3.0f;
    static constexpr float kRampEvery = 10.0f;
    static constexpr float kRampStep = 0.1f;
    static constexpr float kShortestInterval = 0.3f;
    static constexpr float kIntervalAfterFlight = 1.0f;

    // Scene data.
    std::shared_ptr<engine::Prefab> planetBullet;
    engine::Ref<engine::Transform> bulletContainer;
    engine::Ref<engine::Transform> bulletSpawnPosition;
    float bulletSpeed = 8.0f;
    float minBulletX = -20.0f;
    float perAddWeight = 0.15f;
    float baseWeight = 0.3f;
    float minTimeBetweenShootCheck = 0.1f;
    MinMaxFloat offsetYRange;
    // Own state.
    float weightOfShoot = 0.0f;
    bool startUp = true;
    engine::Vector2 spawnPos;
    float rampTimer = 0.0f;
    std::vector<engine::Ref<PlanetBulletController>> bullets;
    JetPackModelRef jetPackModel;

    void Start() override;
    void Update() override;

    void OnJetPackChanged(bool isOn);
    void ScheduleShootCheck();
    void RunShootCheck();
    void TryShoot();
    void SpawnBullet(const engine::Vector2& position);
    void RampUpShooting(float deltaTime);
    void MoveBullets(float deltaTime);
    void ClearBullets();

private:
    bool firstCheckOfFlight_ = false;
};

class PlanetBulletController : public DownStairsViewController {
public:
    ENGINE_TYPE_NAME(PlanetBulletController)

    // Template data.
    engine::Ref<engine::Transform> planetsHolder;
    // Own state.
    engine::Ref<engine::CircleCollider2D> planetCollider;

    void Start() override;
    void OnPlanetHit(engine::Collider2D& other);
};

class CameraShakeController : public DownStairsViewController {
public:
    ENGINE_TYPE_NAME(CameraShakeController)
    static constexpr float kShakeTime = 0.5f;

    // Own state.
    engine::Vector3 restLocalPosition;

    void Start() override;
    void OnJetPackChanged(bool isOn);
    void RestorePosition();
};

}  // namespace Codes::Levels::L096::Container::ViewController
