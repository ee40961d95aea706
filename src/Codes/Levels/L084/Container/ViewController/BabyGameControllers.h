#pragma once
// The baby minigame: the baby cries fans of noise from its mouth (a burst every 2 to 2.5 s of 3
// to 6 noises, spacing apart, centred on a random angle); the player steers a bottle clear of
// them. The first noise that touches the bottle launches it, and 1.5 s later the game switches
// itself Off. A noise flies straight for its lifetime in its parent's space; one still in flight
// is skipped when its turn in the pool comes (the pool's index moves on all the same).
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L084::Gameplay::BabyGame {

// Marks a noise's hit box.
class NoiseHitBoxLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(NoiseHitBoxLocator)
};

class NoiseProjectile : public engine::Component {
public:
    ENGINE_TYPE_NAME(NoiseProjectile)

    // Scene data.
    engine::Ref<engine::Transform> iconPivot;
    MorvLib::Types::MinMaxFloat speedRange{4.0f, 5.0f};
    float lifetime = 4.0f;
    // Run time.
    bool active = false;
    engine::Vector3 moveVec{0, 0, 0};
    float timer = 0.0f;

    void Start() override;
    void Update() override;
    void Fire(const engine::Vector3& position, float angle);
    void Travel(float dt);
    bool IsActive() const { return active; }
};

}  // namespace Codes::Levels::L084::Gameplay::BabyGame

namespace Codes::Levels::L084::Container::ViewController::BabyGame {

class BabyGameManagerController : public MidlifeCrisisViewController {
public:
    ENGINE_TYPE_NAME(BabyGameManagerController)
    static constexpr const char* kSway = "Sway";

    // Scene data.
    std::vector<engine::Ref<Gameplay::BabyGame::NoiseProjectile>> noiseProjectiles;
    engine::Ref<engine::Transform> babyGroup;
    engine::Ref<engine::Transform> babyMouth;
    engine::Ref<engine::Animator> waveAnimator;
    MorvLib::Types::MinMaxFloat fireIntervalRange{2.0f, 2.5f};
    MorvLib::Types::MinMaxInt burstRange{3, 6};
    MorvLib::Types::MinMaxFloat baseFireAngleRange{-50.0f, 50.0f};
    MorvLib::Types::MinMaxFloat burstAngleSpacingRange{10.0f, 25.0f};
    float stopGameDelay = 1.0f;
    // Run time.
    int noiseIndex = 0;
    TesskUtil::Core::FluentExt::RxTimerInfo fireTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo stopTimer;

    void Start() override;
    void OnBabyGameStateChanged(EMiniGameState miniGameState);
    void ScheduleNextBurst();
    void FireBurst();
    // Fires `count` noises from `base`, `spacing` apart, centred on it.
    void FireFan(int count, float base, float spacing);
    Gameplay::BabyGame::NoiseProjectile* TakeNextNoise();
    void FireNoise(Gameplay::BabyGame::NoiseProjectile* noise, float angle);
    void HideBaby();
};

class BottleActorController : public MidlifeCrisisActor {
public:
    ENGINE_TYPE_NAME(BottleActorController)

    // Scene data.
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<engine::Collider2D> hurtTrigger;
    engine::Ref<engine::Animator> launchAnimator;
    float closeDelay = 1.5f;
    // Run time.
    bool activated = false;
    bool lockout = false;

    void OnPerformMove(engine::Vector2 v) override;
    void OnCancelMove(engine::Vector2 v) override;
    void Reset() override;
    void OnMiniGameStatePropChanged(EMiniGameState state);
    void OnHitByNoise();

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L084::Container::ViewController::BabyGame
