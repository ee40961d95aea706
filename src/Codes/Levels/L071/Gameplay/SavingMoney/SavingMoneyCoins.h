#pragma once
// The falling coins of the saving-money resolution. A coin waits inert (its body not simulated)
// until the spawner drops it; it then falls until the pig catches it (it hops up, spins twice
// round its vertical axis and fades, then leaves the physics) or until its trigger touches the
// floor, where it stops and stays. A drop resets the coin whatever it was doing: its place,
// physics, velocity, spin and opacity, and its trigger, so a caught coin dropped again can be
// caught again and stop on the floor.
//
// The spawner travels between its move targets (a random one each time, at moveSpeed, easing
// out; after each arrival a wait drawn from moveDelayRange) and, side by side with that, drops
// the pool's coins in ring order from a random drop point, a wait drawn from dropDelayRange
// between two drops, from StartActions until StopActions.
#include <vector>

#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L071::Gameplay::SavingMoney {

// Marks the floor's trigger: a coin that touches it stops there.
class SavingMoneyFloorLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(SavingMoneyFloorLocator)
};

class SavingMoneyCoin : public engine::Component {
public:
    ENGINE_TYPE_NAME(SavingMoneyCoin)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> coinRigidbody;
    engine::Ref<engine::Collider2D> coinTrigger;
    engine::Ref<engine::SpriteRenderer> coinRenderer;
    float collectRot = 720.0f;
    float collectImpulse = 5.0f;
    float collectFadeTime = 0.5f;
    // Run time (no operation sets it: every drop takes the next coin).
    bool falling = false;

    void OnStart();
    void StartFall(const engine::Vector3& position);
    void CollectCoin();
    bool IsFalling() const { return falling; }
    void OnDestroy() override;

private:
    void OnTouchFloor();
    engine::Ref<engine::Collider2D> listenedTrigger_;
    int listenerId_ = -1;
};

class SavingMoneyCoinSpawner : public engine::Component {
public:
    ENGINE_TYPE_NAME(SavingMoneyCoinSpawner)

    // Scene data.
    std::vector<engine::Ref<SavingMoneyCoin>> coinPool;
    std::vector<engine::Ref<engine::Transform>> dropPoints;
    std::vector<engine::Ref<engine::Transform>> moveTargets;
    float moveSpeed = 4.0f;
    MorvLib::Types::MinMaxFloat dropDelayRange{1.0f, 3.0f};
    MorvLib::Types::MinMaxFloat moveDelayRange{2.0f, 4.0f};
    // Run time.
    int nextCoinIndex = 0;
    engine::Disposable moveTimer;
    engine::Disposable dropTimer;

    void OnStart();
    void StartActions();
    void StopActions();
    void DropNextCoin();

private:
    void MoveToRandomTarget();
    void ScheduleNextMove();
};

}  // namespace Codes::Levels::L071::Gameplay::SavingMoney
