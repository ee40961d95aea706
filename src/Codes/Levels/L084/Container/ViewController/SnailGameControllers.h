#pragma once
// The snail-race minigame: a snail carrying its house races along a track that scrolls left and
// speeds up (scrollSpeedRange over accelerationTime, InSine, from each switch-on); bills fly in
// from the right. A bill that passes the snail burns in the fire (the house loses a point), one
// that the snail picks up gives a point back (never above maxHouseHealth); the house sinks with
// each missing point ("_SinkClip"), and at no health the race switches itself Off. A bill counts
// only while it flies: one already taken away (fading, waiting to go home) is passed over by both
// triggers, so it can neither heal nor burn twice nor come back to the ready list twice.
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L084::Gameplay::SnailGame {

class FlyingMoney : public engine::Component {
public:
    ENGINE_TYPE_NAME(FlyingMoney)

    // Scene data.
    engine::Ref<engine::ParticleSystem> poofParticles;
    engine::Ref<engine::SpriteRenderer> moneyRenderer;
    engine::Ref<engine::SpriteRenderer> shadowRenderer;
    float readyDelay = 2.0f;
    float fadeOutTime = 1.0f;
    // Run time.
    bool activated = false;
    float speed = 0.0f;
    engine::Vector3 homePosition{0, 0, 0};
    float shadowAlpha = 1.0f;

    void Start() override;
    void Update() override { Fly(); }
    void Activate(float flySpeed);
    void Deactivate(engine::LiveHandler<void()> onReady);
    void Fly();
};

class RainbowTrail : public engine::Component {
public:
    ENGINE_TYPE_NAME(RainbowTrail)

    // Scene data.
    engine::Ref<engine::LineRenderer> trailLine;
    engine::Ref<engine::Transform> snailTransform;
    int numPositions = 5;
    float shiftDistance = 2.0f;
    float updateInterval = 0.01f;
    // Run time.
    std::vector<engine::Vector3> linePositions;
    float timer = 0.0f;
    bool on = false;

    void Start() override;
    void Update() override;
    void ShiftTrail();
    void ToggleTrail(bool value);

private:
    void HandToLine();
};

}  // namespace Codes::Levels::L084::Gameplay::SnailGame

namespace Codes::Levels::L084::Container::ViewController::SnailGame {

class SnailGameManagerController : public MidlifeCrisisViewController {
public:
    ENGINE_TYPE_NAME(SnailGameManagerController)

    // Scene data.
    engine::Ref<engine::ParticleSystem> fireParticles;
    engine::Ref<engine::Collider2D> burnTrigger;
    engine::Ref<engine::Collider2D> collectionTrigger;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::vector<engine::Ref<Gameplay::SnailGame::FlyingMoney>> allMoney;
    engine::Ref<engine::Transform> trackGroup;
    MorvLib::Types::MinMaxFloat scrollSpeedRange{3.0f, 4.0f};
    float accelerationTime = 10.0f;
    MorvLib::Types::MinMaxFloat spawnIntervalRange{3.0f, 3.5f};
    float loopX = 0.0f;
    float stopGameDelay = 2.0f;
    // Run time.
    float scrollSpeed = 0.0f;
    std::vector<engine::Ref<Gameplay::SnailGame::FlyingMoney>> readyMoney;
    bool scrolling = false;
    engine::Tween speedTween;
    TesskUtil::Core::FluentExt::RxTimerInfo spawnTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo stopTimer;

    void Start() override;
    void Update() override { ScrollTrack(engine::Time::deltaTime()); }
    void OnSnailGameStateChanged(EMiniGameState miniGameState);
    void StartAcceleration();
    void ScheduleNextMoney();
    void SpawnMoney();
    void ScrollTrack(float dt);
    void StopScrolling();
    void OnMoneyCollected(Gameplay::SnailGame::FlyingMoney& money);
    void OnMoneyBurnt(Gameplay::SnailGame::FlyingMoney& money);
    // The track's local x after a step of `dt` at `speed` from `x`, wrapped past `loopX`.
    static float ScrolledX(float x, float speed, float dt, float loopX) {
        float next = x - speed * dt;
        if (next < loopX) next -= loopX;
        return next;
    }

private:
    void TakeBill(Gameplay::SnailGame::FlyingMoney& money, bool isDamage);
};

class SnailActorController : public MidlifeCrisisActor {
public:
    ENGINE_TYPE_NAME(SnailActorController)
    static constexpr const char* kMoving = "Moving";
    static constexpr const char* kSinkClip = "_SinkClip";

    // Scene data.
    engine::Ref<engine::Animator> snailAnimator;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<engine::SpriteRenderer> houseRenderer;
    engine::Ref<engine::ParticleSystem> houseParticles;
    int maxHouseHealth = 4;
    float sinkStep = 0.2f;
    float resetDelay = 2.0f;
    // Run time.
    int houseHealth = 0;
    bool activated = false;
    bool gameEnded = false;
    engine::Vector3 startPosition{0, 0, 0};
    std::shared_ptr<engine::Material> houseMaterial;
    TesskUtil::Core::FluentExt::RxTimerInfo resetTimer;

    void OnPerformMove(engine::Vector2 v) override;
    void OnCancelMove(engine::Vector2 v) override;
    void Reset() override;
    void OnMiniGameStatePropChanged(EMiniGameState state);
    void OnChangeSnailHealth(bool isDamage);

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L084::Container::ViewController::SnailGame
