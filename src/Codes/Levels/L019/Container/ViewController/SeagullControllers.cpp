/*
 * Sends pooled seagulls after balloons and reports the pops. Trigger zones feed the manager:
 * Adam's floating body sets the spawn flags, and balloon bodies fill the list of aim targets.
 * Update counts down the timers whose flags are set, and an expired timer pairs a random target
 * with the next seagull of the pool, which flies or dives. A beak hit travels back through the
 * manager, which sends the pop command. Both kinds of spawn share the pool index and the target
 * list.
 */
#include "Codes/Levels/L019/Container/ViewController/SeagullControllers.h"

#include <cmath>

#include "Codes/Levels/L019/Container/ViewController/BalloonControllers.h"
#include "Codes/Levels/L019/Gameplay/AdamFloatLocator.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L019 {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Types::MinMaxExtensions;
namespace tween = engine::tween;

namespace Gameplay {

// The subscription sits on the beak's own object, since that is where the trigger events arrive.
// Nothing here reads seagullManager, so it does not matter whether this Start or the manager's
// runs first.
void Seagull::Start() {
    auto* beak = beakCollider.get();
    if (!beak) return;
    engine::OnTriggerEnter2DAsObservable(beak->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<BalloonBodyLocator>()) OnBeakHit(*other);
    });
}

// The collider's enabled flag is the beak's whole state; OnBeakHit reads the same flag back.
void Seagull::SetBeak(bool on) {
    if (auto* beak = beakCollider.get()) beak->SetEnabled(on);
}

void Seagull::OnBeakHit(engine::Collider2D& other) {
    // A beak already switched off (a second balloon touched in the same step) pops nothing more,
    // and a balloon popped before is neither popped nor reported again.
    auto* beak = beakCollider.get();
    if (!beak || !beak->enabled()) return;
    auto* locator = other.gameObject().GetComponent<BalloonBodyLocator>();
    auto* balloon = locator ? locator->ownerBalloon.get() : nullptr;
    if (!balloon || balloon->IsPopped()) return;
    balloon->Pop();
    // The beak goes off before the report because command dispatch is synchronous: the listeners
    // run inside OnPopBalloon and must find this seagull already done.
    SetBeak(false);
    if (auto* manager = seagullManager.get()) manager->OnPopBalloon();
}

void Seagull::Reset() {
    if (auto* root = seagullRoot.get()) {
        // The tween is killed first, as a running flight would overwrite the position set below on
        // its next step.
        tween::Kill(*root, false);
        root->SetLocalPosition({0, 0, 0});
        root->SetLocalScale({1, 1, 1});
    }
    if (auto* end = endTarget.get()) end->SetLocalPosition({0, 0, 0});
    SetBeak(false);
}

void Seagull::FlyAtTarget(const engine::Vector3& start, const engine::Vector3& target, float dist) {
    SetBeak(true);
    const float dx = target.x - start.x;
    // The slope dy / dx below needs a nonzero dx; a vertical line has no point dist units to the
    // right.
    if (dx == 0.0f) {
        D::Err("Cannot fly to target with x identical to the start position.");
        return;
    }
    auto* root = seagullRoot.get();
    auto* end = endTarget.get();
    if (!root || !end) return;
    const float dy = target.y - start.y;
    root->SetPosition(start);
    // The end point lies on the line from start through target, carried on to start.x + dist. From
    // (-10, 8) through (10, 5) with dist 40, dx is 20 and dy is -3, so the end is (30, 2): the
    // target is passed halfway.
    end->SetPosition({start.x + dist, start.y + dy / dx * dist, start.z});
    const float angle = std::atan2(dy, dx) * 57.29578f;
    auto scale = root->localScale();
    // The factor above turns radians into degrees. An angle under 90 either way means the target
    // is to the right, so the picture is mirrored and tilted by the angle itself, about -8.5
    // degrees for dx 20 and dy -3.
    if (std::fabs(angle) < 90.0f) {
        scale.x = -1.0f;
        root->SetLocalScale(scale);
        root->SetEulerAngles({0, 0, angle});
    } else {
        scale.x = 1.0f;
        root->SetLocalScale(scale);
        root->SetEulerAngles({0, 0, angle + 180.0f});
    }
    if (auto* animator = seagullAnimator.get()) animator->SetBool(FlyHash, true);
    // A pooled seagull can be picked again while its last flight is still running; without the
    // kill two moves would pull at the same root.
    tween::Kill(*root, false);
    // The speed-based setting makes flySpeed units per second, not a duration: 40 units at 50 take
    // 0.8 seconds. The move is in local space, so root and endTarget need the same parent frame
    // for the flight to finish at the world point set above.
    tween::LocalMove(*root, end->localPosition(), flySpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(engine::LiveHandler<void()>::Bind(this, [this] { EndFlight(); }));
}

void Seagull::EndFlight() {
    if (auto* animator = seagullAnimator.get()) animator->SetBool(FlyHash, false);
}

// Places the component's own transform at the balloon, whereas a flight moves seagullRoot; the
// animation plays relative to that spot.
void Seagull::DiveAtBalloon(const engine::Vector3& position) {
    SetBeak(true);
    transform().SetPosition(position);
    if (auto* animator = seagullAnimator.get()) animator->SetTrigger(DiveBalloonHash);
}

// Unlike the balloon dive, this one does not switch the beak on.
void Seagull::DiveAtHotDog(const engine::Vector3& position) {
    transform().SetPosition(position);
    if (auto* animator = seagullAnimator.get()) animator->SetTrigger(DiveHotDogHash);
}

}  // namespace Gameplay

namespace Container::ViewController {

// Readies the pool before subscribing, so the seagulls are at rest and know their manager by the
// time a zone can switch spawning on. An empty pool is logged but stops nothing here;
// CurrentSeagull then returns null and the spawns end early.
void SeagullManagerController::Start() {
    aimTargets.clear();
    for (auto& ref : seagullPool) {
        if (auto* seagull = ref.get()) {
            seagull->SetManager(this);
            seagull->Reset();
        }
    }
    if (seagullPool.empty()) D::Err("SeagullManagerController: the seagull pool is empty; no seagull will come");
    if (auto* model = WaitInAmusementContainer::LiveModel())
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    WatchZone(normalSeagullZone.get(), ESpawnType::Flying);
    WatchZone(diveSeagullZone.get(), ESpawnType::Diving);
    if (auto* zone = aimTargetZone.get()) {
        engine::OnTriggerEnter2DAsObservable(zone->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::BalloonBodyLocator>()) AddAimTarget(other->transform());
        });
        engine::OnTriggerExit2DAsObservable(zone->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::BalloonBodyLocator>()) RemoveAimTarget(other->transform());
        });
    }
}

// One pair of handlers serves both zones; the captured type decides which flag the enter and exit
// events switch.
void SeagullManagerController::WatchZone(engine::Collider2D* zone, ESpawnType type) {
    if (!zone) return;
    engine::OnTriggerEnter2DAsObservable(zone->gameObject()).Subscribe(*this, [this, type](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<Gameplay::AdamFloatLocator>()) ToggleSpawning(true, type);
    });
    engine::OnTriggerExit2DAsObservable(zone->gameObject()).Subscribe(*this, [this, type](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<Gameplay::AdamFloatLocator>()) ToggleSpawning(false, type);
    });
}

void SeagullManagerController::Update() { TickSpawners(engine::Time::deltaTime()); }

void SeagullManagerController::OnAdamStateChanged(EAdamState state) {
    switch (CheckedEnum(state, 5, "adamState")) {
        // This has to arrive while the object is inactive, so the model subscription made in Start
        // must outlive deactivation. The spawn flags and timers are left as they are in both
        // directions.
        case EAdamState::Ascending: gameObject().SetActive(true); break;
        case EAdamState::Descending:
            aimTargets.clear();
            gameObject().SetActive(false);
            break;
        case EAdamState::Sitting:
        case EAdamState::Walking:
        case EAdamState::Floating: break;
    }
}

void SeagullManagerController::ToggleSpawning(bool on, ESpawnType type) {
    D::Log(engine::Format("Toggled spawning ({0}) for spawn type {1}", on, type));
    if (type == ESpawnType::Diving)
        spawnDiving = on;
    else
        spawnFlying = on;
}

// The two kinds count down independently, and both can spawn in the same frame. A new pause is
// drawn even when the attempt found no target or seagull, so a failed flying attempt is tried
// again after 3 to 6 seconds by default, not on the next frame.
void SeagullManagerController::TickSpawners(float dt) {
    if (spawnFlying) {
        flyingTimer -= dt;
        if (flyingTimer <= 0.0f) {
            SpawnFlyingSeagull();
            flyingTimer = MinMaxExtensions::RandomInRange(flyingSeagullSpawnDelayRange);
        }
    }
    if (spawnDiving) {
        divingTimer -= dt;
        if (divingTimer <= 0.0f) {
            SpawnDivingSeagull();
            divingTimer = MinMaxExtensions::RandomInRange(divingSeagullSpawnDelayRange);
        }
    }
}

// Adds an entry per enter event without looking for duplicates; RemoveAimTarget takes out one per
// exit, which keeps the two in step.
void SeagullManagerController::AddAimTarget(engine::Transform& target) { aimTargets.emplace_back(&target); }

void SeagullManagerController::RemoveAimTarget(engine::Transform& target) {
    for (auto it = aimTargets.begin(); it != aimTargets.end(); ++it) {
        if (it->get() == &target) {
            aimTargets.erase(it);
            // Leaving at once matters, as erase has invalidated the iterator. A target not in the
            // list, for instance after the list was cleared on descending, is simply ignored.
            return;
        }
    }
}

engine::Transform* SeagullManagerController::PickAimTarget() {
    std::erase_if(aimTargets, [](const engine::Ref<engine::Transform>& t) { return !t; });
    if (aimTargets.empty()) return nullptr;
    // The size is passed as the upper bound, so this relies on the integer Range leaving that
    // bound out: with 3 targets the index must be 0, 1 or 2.
    return aimTargets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(aimTargets.size())))].get();
}

Gameplay::Seagull* SeagullManagerController::CurrentSeagull() {
    if (seagullPool.empty()) return nullptr;
    // The index is a public field, so a value outside the pool is brought back to 0 before use.
    if (seagullIndex < 0 || seagullIndex >= static_cast<int>(seagullPool.size())) seagullIndex = 0;
    return seagullPool[static_cast<size_t>(seagullIndex)].get();
}

void SeagullManagerController::NextSeagullIndex() {
    ++seagullIndex;
    if (seagullIndex >= static_cast<int>(seagullPool.size())) seagullIndex = 0;
}

void SeagullManagerController::SpawnFlyingSeagull() {
    // The target is looked for before the seagull, and the index advances only after a launch, so
    // an attempt without a target does not use up a turn in the pool.
    auto* target = PickAimTarget();
    if (!target) {
        D::Log("Tried to spawn a flying seagull, but no aim targets were found");
        return;
    }
    auto* seagull = CurrentSeagull();
    if (!seagull) return;
    D::Log("Spawning a flying seagull");
    const engine::Vector3 to = target->position();
    // With the default offset of -20 the flight starts 20 units left of the balloon; flightDist 40
    // then carries it 20 units past. The random height changes the slope, but the line still goes
    // through the balloon's position at this moment and does not follow it afterwards.
    const engine::Vector3 from{to.x + spawnXOffset, to.y + MinMaxExtensions::RandomInRange(spawnYOffsetRange), to.z};
    seagull->FlyAtTarget(from, to, flightDist);
    NextSeagullIndex();
}

void SeagullManagerController::SpawnDivingSeagull() {
    auto* target = PickAimTarget();
    if (!target) return;
    auto* seagull = CurrentSeagull();
    if (!seagull) return;
    seagull->DiveAtBalloon(target->position());
    NextSeagullIndex();
}

void SeagullManagerController::OnPopBalloon() {
    Command::PopBalloonCommand command;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L019
