#pragma once
// The seagulls of the sky over the park.
//   SeagullManagerController  while Adam's floating body is inside the flying zone (the diving
//                             zone), a flying (diving) seagull of the shared pool goes for a
//                             balloon of the aim zone, one after another with a random pause
//                             (each kind's timer starts at 0 and keeps its value while that kind
//                             is off). A pop is reported with PopBalloonCommand. It shows itself
//                             when Adam ascends; when he descends it forgets its aim targets and
//                             hides (so it spawns nothing). An aim target leaves the list when its
//                             balloon leaves the zone (a popped balloon's body stops, which ends
//                             its contact), and a target that is gone is never aimed at.
//   Seagull                   flies a straight line dist units to the right through its target
//                             (its picture mirrored when the flight heads right), or dives at a
//                             point (the dive's path is its animation). Its beak, on during a
//                             flight or a balloon dive, pops the first balloon it touches and is
//                             then off. The hot-dog dive is never asked for in the level.
#include <vector>

#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L019::Container::ViewController {
class SeagullManagerController;
}

namespace Codes::Levels::L019::Gameplay {

class Seagull : public engine::Component {
public:
    ENGINE_TYPE_NAME(Seagull)
    static constexpr int FlyHash = engine::Animator::StringToHash("Fly");
    static constexpr int DiveBalloonHash = engine::Animator::StringToHash("DiveBalloon");
    static constexpr int DiveHotDogHash = engine::Animator::StringToHash("DiveHotDog");
    engine::Ref<engine::Transform> seagullRoot;
    engine::Ref<engine::Animator> seagullAnimator;
    engine::Ref<engine::Collider2D> beakCollider;
    engine::Ref<engine::Transform> endTarget;
    float flySpeed = 50.0f;
    engine::Ref<Container::ViewController::SeagullManagerController> seagullManager;

    void Start() override;
    // A straight flight from `start`, `dist` units to the right along the line through `target`.
    void FlyAtTarget(const engine::Vector3& start, const engine::Vector3& target, float dist);
    void DiveAtBalloon(const engine::Vector3& position);
    void DiveAtHotDog(const engine::Vector3& position);
    // Back to rest: no tween, the body at its place unmirrored, the beak off.
    void Reset();
    void SetManager(Container::ViewController::SeagullManagerController* manager) { seagullManager = manager; }
    void OnBeakHit(engine::Collider2D& other);

private:
    void SetBeak(bool on);
    void EndFlight();
};

}  // namespace Codes::Levels::L019::Gameplay

namespace Codes::Levels::L019::Container::ViewController {

class SeagullManagerController : public WaitInAmusementViewController {
public:
    ENGINE_TYPE_NAME(SeagullManagerController)
    enum class ESpawnType { Flying = 0, Diving = 1 };

    std::vector<engine::Ref<Gameplay::Seagull>> seagullPool;
    engine::Ref<engine::Collider2D> normalSeagullZone;
    engine::Ref<engine::Collider2D> diveSeagullZone;
    engine::Ref<engine::Collider2D> aimTargetZone;
    float spawnXOffset = -20.0f;
    float flightDist = 40.0f;
    MorvLib::Types::MinMaxFloat spawnYOffsetRange{-5.0f, 5.0f};
    MorvLib::Types::MinMaxFloat flyingSeagullSpawnDelayRange{3.0f, 6.0f};
    MorvLib::Types::MinMaxFloat divingSeagullSpawnDelayRange{2.0f, 3.0f};
    int seagullIndex = 0;
    std::vector<engine::Ref<engine::Transform>> aimTargets;
    bool spawnFlying = false;
    bool spawnDiving = false;
    float flyingTimer = 0.0f;
    float divingTimer = 0.0f;

    void Start() override;
    void Update() override;
    void OnPopBalloon();
    void ToggleSpawning(bool on, ESpawnType type);
    void TickSpawners(float dt);
    void AddAimTarget(engine::Transform& target);
    void RemoveAimTarget(engine::Transform& target);

private:
    void OnAdamStateChanged(EAdamState state);
    void SpawnFlyingSeagull();
    void SpawnDivingSeagull();
    // A live aim target picked at random (null when none is left); gone ones are dropped first.
    engine::Transform* PickAimTarget();
    Gameplay::Seagull* CurrentSeagull();
    void NextSeagullIndex();
    void WatchZone(engine::Collider2D* zone, ESpawnType type);
};

ENGINE_ENUM_NAMES(SeagullManagerController::ESpawnType, "Flying", "Diving")

}  // namespace Codes::Levels::L019::Container::ViewController
