/*
 * Decides on each tick what an enemy does, from its distance to the hero, the hp it has lost and
 * its current fight state. An evaluation tries the ways out to another strategy first and acts
 * only when none applies. Switches go back through the enemy's RunAiStrategy, and Enter takes a
 * new hp reading, so losses count from the last switch.
 */
#include "Codes/Levels/L044/Fight/EnemyStrategyAI.h"

#include <cmath>

#include "Codes/Levels/L044/Fight/FightActors.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L044::Fight {

std::unique_ptr<AI::IStrategy> EnemyStrategyAiFactory::CreateStrategy(const std::string& name) {
    if (name == "Patrol") return std::make_unique<PatrolStrategy>();
    if (name == "Chase") return std::make_unique<ChaseStrategy>();
    if (name == "Escape") return std::make_unique<EscapeStrategy>();
    // An unknown name yields no strategy.
    return nullptr;
}

EnemyStrategyAI::EnemyStrategyAI(FightEnemyActorController* e)
    : AI::StrategyAI(std::make_unique<EnemyStrategyAiFactory>()), enemy(e) {}

void EnemyStrategyAI::StartStrategy(const std::string& name) {
    // The argument must be exactly a FightEnemyActorController*, because Enter unpacks it with
    // std::any_cast, which doesn't convert between pointer types.
    RunStrategy(name, 0, {static_cast<FightEnemyActorController*>(enemy)});
}

// ---------------------------------------------------------------- shared rules

void FightMethodStrategy::Enter(int, const AI::StrategyArgs& args) {
    if (!args.empty())
        if (auto* const* given = std::any_cast<FightEnemyActorController*>(&args[0])) enemy = *given;
    if (enemy) {
        selfTransform = &enemy->transform();
        if (auto* property = enemy->GetActorProperty()) hpOnEnter = static_cast<float>(property->hp.Value());
    }
    nextAttackTime = 0;
    FindTarget();
}

void FightMethodStrategy::FindTarget() {
    if (auto* hero = engine::FindObjectOfType<FightHeroActorController>()) targetTransform = &hero->transform();
}

bool FightMethodStrategy::LoseInactiveTarget() {
    // True only on the call that drops the target; from then on HasNoTarget ends the evaluations
    // until FindTarget sets one again.
    if (targetTransform && !targetTransform->gameObject().activeInHierarchy()) {
        targetTransform = nullptr;
        return true;
    }
    return false;
}

bool FightMethodStrategy::IsBusy(EActorState state) { return !FightStateJudgeUtility::IsIdleOrMove(state); }

// Needs both transforms set, so the evaluations check target and enemy before they measure.
engine::Vector3 FightMethodStrategy::Delta() const {
    const engine::Vector3 hero = targetTransform->position();
    const engine::Vector3 self = selfTransform->position();
    return {hero.x - self.x, hero.y - self.y, hero.z - self.z};
}

float FightMethodStrategy::Distance() const {
    const engine::Vector3 d = Delta();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

EActorState FightMethodStrategy::CurrentState() const { return enemy->GetCurrentStateType(); }

void FightMethodStrategy::Run(const char* name) {
    enemy->RunAiStrategy(name, static_cast<int>(CurrentState()), {enemy});
}

bool FightMethodStrategy::EscapeIfHurt(EActorState, float hpLoss) {
    auto* property = enemy->GetActorProperty();
    // The loss must exceed the limit: entered with 100 hp and a limit of 31, 69 hp stays and 68
    // escapes.
    if (!property || !(hpOnEnter - static_cast<float>(property->hp.Value()) > hpLoss)) return false;
    Run("Escape");
    return true;
}

bool FightMethodStrategy::ChaseIfCloserThan(float d, float limit, EActorState state) {
    if (!(d < limit)) return false;
    // Chase sends no moves itself, so the walk's last input is replaced with zero before the
    // hand-over.
    if (state == EActorState::Move) enemy->OnStateInputMove({0, 0});
    Run("Chase");
    return true;
}

bool FightMethodStrategy::PatrolIfFartherThan(EActorState, float limit, float d) {
    if (!(limit < d)) return false;
    Run("Patrol");
    return true;
}

void FightMethodStrategy::ApproachTarget(EActorState state, float d, float nearDistance) {
    // The switch comes first so that the input sent at the end finds Move current.
    if (state != EActorState::Move) enemy->SwitchState(EActorState::Move);
    const engine::Vector3 delta = Delta();
    engine::Vector2 move{0, 0};
    if (d <= nearDistance) {
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        // A delta of (3, 4) has length 5 and gives (0.6, 0.8); the threshold avoids dividing by
        // almost zero when both stand on one spot.
        if (length > 1e-5f) move = {delta.x / length, delta.y / length};
    } else {
        move = {delta.x < 0 ? -1.0f : 1.0f, 0};
    }
    enemy->OnStateInputMove(move);
}

void FightMethodStrategy::FleeOrPatrol(EActorState state, float safeDistance) {
    const float d = Distance();
    if (d < safeDistance) {
        if (state != EActorState::Move) enemy->SwitchState(EActorState::Move);
        const engine::Vector3 delta = Delta();
        engine::Vector2 move{0, 0};
        // Only x is negated: with the hero at (3, 4, 0) from here, d is 5 and the move is (-0.6,
        // 0.8).
        if (d > 1e-5f) move = {-delta.x / d, delta.y / d};
        enemy->OnStateInputMove(move);
        return;
    }
    Run("Patrol");
}

void FightMethodStrategy::Attack() {
    // Added to the schedule, not to the current time: after a punch at 0 the next is due at 1.5,
    // and if that one comes at 2.0, the one after is due at 3.0.
    nextAttackTime += 1.5f;
    enemy->SwitchState(EActorState::BoxLightAttack);
    // The AI's release carries no press record.
    enemy->OnStateInputInteractionUp(PlayerInputInfo{});
}

// ---------------------------------------------------------------- the three strategies

void PatrolStrategy::Evaluate(float) {
    if (HasNoTarget() || !enemy) return;
    const EActorState state = CurrentState();
    if (IsBusy(state)) return;
    if (EscapeIfHurt(state, escapeHpLoss)) return;
    const float d = Distance();
    if (ChaseIfCloserThan(d, chaseDistance, state)) return;
    ApproachTarget(state, d, nearDistance);
}

void ChaseStrategy::Evaluate(float) {
    if (HasNoTarget() || !enemy) return;
    // This gate also holds back the escape and patrol checks below until a punch is due.
    if (ElapsedTime() < nextAttackTime) return;
    // The opening punch at time zero skips the state, hp and distance checks.
    if (ElapsedTime() == 0.0f) {
        Attack();
        return;
    }
    // Has to come before Distance, which reads the target's position.
    if (LoseInactiveTarget()) return;
    if (CurrentState() != EActorState::Idle) return;
    if (EscapeIfHurt(EActorState::Idle, escapeHpLoss)) return;
    if (PatrolIfFartherThan(EActorState::Idle, giveUpDistance, Distance())) return;
    Attack();
}

void EscapeStrategy::Evaluate(float) {
    if (HasNoTarget() || !enemy) return;
    const EActorState state = CurrentState();
    if (IsBusy(state)) return;
    FleeOrPatrol(state, safeDistance);
}

}  // namespace Codes::Levels::L044::Fight
