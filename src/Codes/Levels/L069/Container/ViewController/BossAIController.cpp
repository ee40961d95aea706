/*
 * Runs a small state machine once per frame that steers the boss by moving a marker and tweening
 * this object to it. UpdateAI reads the field through Danger, DiscoveryTarget and
 * IsInsideOwnTerritory, then hands over to GoOut, Turn, GoBackHome or GotoAttackPoint. Each of
 * these four computes a point, passes it to SetMoveTarget and records the new state. Arrival is
 * judged from the distance between bossActor and the marker, so the marker has to stay where the
 * last SetMoveTarget put it. The scene references are checked before use, and a step whose
 * reference is missing is skipped.
 */
#include "Codes/Levels/L069/Container/ViewController/BossAIController.h"

#include <algorithm>
#include <cmath>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// Home is wherever the marker stands in the scene at this moment, so it has to be read before the
// first SetMoveTarget moves the marker.
void BossAIController::Start() {
    if (auto* marker = bossPointerProjector.get()) homePosition = marker->localPosition();
    returnTarget = homePosition;
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateAI(); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPaperIOResetEventArgs>::Create(this, [this](Sender, const Event::NotifyPaperIOResetEventArgs&) {
            OnPaperIOReset();
        }));
}

// Asks about the boss's path around Adam's position; DiscoveryTarget is the mirror case, with
// Adam's path around the boss.
bool BossAIController::Danger() {
    auto* field = gameController.get();
    auto* adam = adamActor.get();
    return field && adam && field->HasEnemyPath(adam->localPosition(), findDistance, GridBelong::Boss);
}

bool BossAIController::DiscoveryTarget() {
    auto* field = gameController.get();
    auto* boss = bossActor.get();
    return field && boss && field->HasEnemyPath(boss->localPosition(), findDistance, GridBelong::Adam);
}

// A position that yields no cell counts as outside, which keeps a returning boss on his way home.
bool BossAIController::IsInsideOwnTerritory() {
    auto* field = gameController.get();
    auto* boss = bossActor.get();
    if (!field || !boss) return false;
    auto* cell = field->GetGridDataByColorIndex(field->GetSourceIndex(boss->localPosition()));
    return cell && cell->territoryBelong == GridBelong::Boss;
}

// Both points are converted to canvas pixels first, so the result compares directly with
// navDistance. A missing reference gives 0, which UpdateAI reads as having arrived.
float BossAIController::DistanceToTarget() {
    auto* field = gameController.get();
    auto* boss = bossActor.get();
    auto* marker = bossPointerProjector.get();
    if (!field || !boss || !marker) return 0.0f;
    return field->ConvertToCanvasPoint(boss->localPosition()).DistanceTo(field->ConvertToCanvasPoint(marker->localPosition()));
}

// Takes a point in the marker's local space. The marker is moved first because the tween needs its
// world position. The move lasts moveTime whatever the distance, so a far target means a faster
// move.
void BossAIController::SetMoveTarget(const engine::Vector3& local) {
    auto* marker = bossPointerProjector.get();
    if (!marker) return;
    marker->SetLocalPosition(local);
    // The running move is stopped first; otherwise two tweens would pull this object towards
    // different points.
    engine::tween::Kill(transform());
    engine::tween::Move(transform(), marker->position(), moveTime).SetEase(engine::Ease::Linear);
}

// The order of the tests sets the priority: a running attack is finished first, then danger, then
// a chance to attack, and last the ordinary trip. At most one change of state happens per frame.
void BossAIController::UpdateAI() {
    auto* field = gameController.get();
    if (!field || !field->Running()) return;
    const float nav = static_cast<float>(navDistance);
    // An attack is not broken off by Danger; it ends only within navDistance of the attack point.
    if (_state == AIState::Attack) {
        if (DistanceToTarget() <= nav) GoBackHome();
        return;
    }
    if (_state != AIState::GoBack && Danger()) {
        GoBackHome();
        return;
    }
    if (_state != AIState::GoBack) {
        if (DiscoveryTarget()) GotoAttackPoint();
        else if (_state == AIState::GoOut && DistanceToTarget() <= nav) Turn();
        else if (_state == AIState::Turn && DistanceToTarget() <= nav) GoBackHome();
        else if (_state == AIState::Inside) GoOut();
        return;
    }
    // Only GoBack gets this far. Reaching any cell of his own is enough to start the next trip, so
    // he need not arrive at returnTarget.
    if (IsInsideOwnTerritory()) {
        GoOut();
        return;
    }
    backTimer += engine::Time::deltaTime();
    // After backTrigger seconds without reaching own ground, the offset target is replaced by home
    // itself. The squared distance test lets this happen once per return; without it the tween
    // would restart every frame.
    if (backTimer >= backTrigger && (returnTarget - homePosition).sqrMagnitude() >= 1e-10f) {
        returnTarget = homePosition;
        SetMoveTarget(returnTarget);
    }
}

// Starts a trip from the boss's current pixel. One of the two directions is tried first at random,
// and the other is searched only if the first gives -1.
void BossAIController::GoOut() {
    auto* field = gameController.get();
    auto* boss = bossActor.get();
    if (!field || !boss) return;
    const bool leftFirst = engine::Random::Range(0, 2) == 1;
    const auto p = field->ConvertToCanvasPoint(boss->localPosition());
    int left = -1, up = -1;
    if (leftFirst) {
        left = field->SearchLeftXWithOutBelong(GridBelong::Boss, p.x, p.y);
        if (left == -1) up = field->SearchUpYWithOutBelong(GridBelong::Boss, p.x, p.y);
    } else {
        up = field->SearchUpYWithOutBelong(GridBelong::Boss, p.x, p.y);
        if (up == -1) left = field->SearchLeftXWithOutBelong(GridBelong::Boss, p.x, p.y);
    }
    // With no pixel outside his territory either to the left or upwards, the game ends and the
    // state stays as it was.
    if (left == -1 && up == -1) {
        field->GameOver();
        return;
    }
    engine::Vector3 target;
    // exitPoint is the pixel just before the one found, and the target lies beyond it, clamped to
    // the field. With up = 50 and a distance of 30, the exit is at y = 49 and the target at y =
    // 80, or the top row if that is lower. With left = 60 and a distance of 80, the target is x =
    // 0.
    if (up != -1) {
        _outDirection = AIDirection::Up;
        exitPoint = field->ConvertToLocalPosition(p.x, up - 1);
        target = field->ConvertToLocalPosition(p.x, std::min(up + verticalOutDistance, field->TextureHeight() - 1));
    } else {
        _outDirection = AIDirection::Left;
        exitPoint = field->ConvertToLocalPosition(left + 1, p.y);
        target = field->ConvertToLocalPosition(std::max(left - horizontalOutDistance, 0), p.y);
    }
    SetMoveTarget(target);
    _state = AIState::GoOut;
}

// Turns at a right angle to the way out, to a random side, and measures from the marker instead of
// the boss, who may still be up to navDistance short of it. Near an edge the step shrinks: from y
// = 4, a turn down by 10 ends at 0.
void BossAIController::Turn() {
    auto* field = gameController.get();
    auto* marker = bossPointerProjector.get();
    if (!field || !marker) return;
    const bool one = engine::Random::Range(0, 2) == 1;
    auto p = field->ConvertToCanvasPoint(marker->localPosition());
    if (_outDirection == AIDirection::Left) {
        if (one) {
            p.y = std::max(p.y - turnDistance, 0);
            _turnDirection = AIDirection::Down;
        } else {
            p.y = std::min(p.y + turnDistance, field->TextureHeight() - 1);
            _turnDirection = AIDirection::Up;
        }
    } else {
        if (one) {
            p.x = std::max(p.x - turnDistance, 0);
            _turnDirection = AIDirection::Left;
        } else {
            p.x = std::min(p.x + turnDistance, field->TextureWidth() - 1);
            _turnDirection = AIDirection::Right;
        }
    }
    SetMoveTarget(field->ConvertToLocalPosition(p.x, p.y));
    _state = AIState::Turn;
}

// Picks a return point according to the state being left, so the switch must run before _state
// becomes GoBack.
void BossAIController::GoBackHome() {
    auto* field = gameController.get();
    auto* boss = bossActor.get();
    auto* marker = bossPointerProjector.get();
    if (!field || !boss || !marker) return;
    // Turns the pixel count into local units, since the targets below are local positions.
    const float dx = field->UnitWidth() * static_cast<float>(turnDistance);
    const float dy = field->UnitHeight() * static_cast<float>(turnDistance);
    const engine::Vector3 b = boss->localPosition();
    switch (_state) {
        case AIState::Attack: returnTarget = homePosition; break;
        // After a turn, the target keeps going one turnDistance past the boss along the turn's
        // axis and takes home's coordinate on the other, so he doesn't head straight for home.
        case AIState::Turn:
            switch (_turnDirection) {
                case AIDirection::Up: returnTarget = {homePosition.x, b.y + dy, 0}; break;
                case AIDirection::Down: returnTarget = {homePosition.x, b.y - dy, 0}; break;
                case AIDirection::Left: returnTarget = {b.x - dx, homePosition.y, 0}; break;
                case AIDirection::Right: returnTarget = {b.x + dx, homePosition.y, 0}; break;
            }
            break;
        case AIState::GoOut: {
            // The offsets off home are turnDistance pixels, as every other distance here.
            const engine::Vector3 m = marker->localPosition();
            if (_outDirection == AIDirection::Left) {
                if (std::abs(m.y - exitPoint.y) <= 0.001f) {
                    D::Log("111111111111");
                    returnTarget = homePosition + engine::Vector3{0, dy, 0};
                } else {
                    returnTarget = homePosition + engine::Vector3{0, -dy, 0};
                }
            } else {
                returnTarget = std::abs(m.x - exitPoint.x) <= 0.001f ? homePosition + engine::Vector3{-dx, 0, 0}
                                                                     : homePosition + engine::Vector3{dx, 0, 0};
            }
            break;
        }
        // Coming from Inside, the previous returnTarget is used again.
        case AIState::GoBack:
        case AIState::Inside: break;
    }
    // Each return gets the full backTrigger time before UpdateAI falls back to plain home.
    backTimer = 0.0f;
    _state = AIState::GoBack;
    SetMoveTarget(returnTarget);
}

void BossAIController::GotoAttackPoint() {
    auto* field = gameController.get();
    auto* boss = bossActor.get();
    if (!field || !boss) return;
    _state = AIState::Attack;
    SetMoveTarget(field->GetAttackPoint(findDistance, GridBelong::Adam, navDistance, boss->localPosition()));
}

// Puts the state back to Inside, from which the next running update starts a new trip unless
// Danger or DiscoveryTarget applies first.
void BossAIController::OnPaperIOReset() {
    if (auto* marker = bossPointerProjector.get()) marker->SetLocalPosition(homePosition);
    _state = AIState::Inside;
}

}  // namespace Codes::Levels::L069::Container::ViewController
