#pragma once
// The enemies' AI: one strategy at a time, handed over by name. "Patrol" walks at the hero
// (straight within 8.5, along x only beyond), "Chase" stands and punches at most every 1.5 s of
// its own time while the enemy is idle, "Escape" backs away along x (keeping to the hero's
// height) until 20 away. Patrol chases below 2; Chase patrols again beyond 3.8; both escape once
// more than 31 hp were lost since they were entered. The strategies act only through the
// enemy's state machine (Move with a move input, or BoxLightAttack with a release), and never
// while the enemy is busy (not idle or moving). Distances are 3D, between the two positions.
#include <memory>
#include <string>

#include "Codes/Levels/Common/SubwayCar/ViewController/AI/StrategyAI.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L044::Fight {

namespace AI = Common::SubwayCar::ViewController::AI;
class FightEnemyActorController;
enum class EActorState;

class FightMethodStrategy : public AI::StrategyBase {
public:
    FightEnemyActorController* enemy = nullptr;
    engine::Ref<engine::Transform> selfTransform;
    float hpOnEnter = 0;
    engine::Ref<engine::Transform> targetTransform;
    float nextAttackTime = 0;

    void Enter(int stateValue, const AI::StrategyArgs& args) override;
    void Exit() override {}
    void Tick(float deltaTime) override { Evaluate(deltaTime); }
    virtual void Evaluate(float deltaTime) = 0;

protected:
    void FindTarget();
    bool HasNoTarget() const { return !targetTransform; }
    bool LoseInactiveTarget();
    static bool IsBusy(EActorState state);
    bool EscapeIfHurt(EActorState state, float hpLoss);
    bool ChaseIfCloserThan(float d, float limit, EActorState state);
    bool PatrolIfFartherThan(EActorState state, float limit, float d);
    void ApproachTarget(EActorState state, float d, float nearDistance);
    void FleeOrPatrol(EActorState state, float safeDistance);
    void Attack();
    engine::Vector3 Delta() const;
    float Distance() const;
    EActorState CurrentState() const;
    void Run(const char* name);
};

class PatrolStrategy : public FightMethodStrategy {
public:
    float chaseDistance = 2.0f, nearDistance = 8.5f, escapeHpLoss = 31.0f;
    void Evaluate(float deltaTime) override;
};

class ChaseStrategy : public FightMethodStrategy {
public:
    float giveUpDistance = 3.8f, escapeHpLoss = 31.0f, attackPeriod = 1.5f;
    void Evaluate(float deltaTime) override;
};

class EscapeStrategy : public FightMethodStrategy {
public:
    float safeDistance = 20.0f;
    void Evaluate(float deltaTime) override;
};

class EnemyStrategyAiFactory : public AI::StrategyAiFactory {
protected:
    std::unique_ptr<AI::IStrategy> CreateStrategy(const std::string& name) override;
};

class EnemyStrategyAI : public AI::StrategyAI {
public:
    explicit EnemyStrategyAI(FightEnemyActorController* enemy);
    FightEnemyActorController* enemy;

    void StartStrategy(const std::string& name);
    void Tick(float deltaTime) { TickStrategy(deltaTime); }
};

}  // namespace Codes::Levels::L044::Fight
