/*
 * Runs one lane of passing cars and the pickup of Adam by a free one. Each Tick first moves cars
 * that have stopped into their pools, then spawns when the lane's clock is due, then looks for a
 * free car level with Adam. A pickup stops that car, sends the boarding command and leaves the
 * rest to timers on the lane. Start has to come before the first spawn, because it derives the
 * direction and speed that spawning and meeting use.
 */
#include "Codes/Levels/L058/Container/ViewController/UberTraffic.h"

#include <cmath>
#include <string>

#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L058/UberRoadWaitMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L058::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
constexpr float kWheelSpeed = 300.0f;
constexpr float kDriveOffDelay = 2.0f;
constexpr float kDriveOffDuration = 2.0f;
}  // namespace

void UberCarController::Initialized(bool moveToLeft) {
    if (!carLocator) carLocator = &transform();
    isMoveToLeft = moveToLeft;
    auto scale = transform().localScale();
    // The sign is set outright rather than flipped, so a pooled car that is initialised again
    // keeps the right facing. Any other x scale from the template is replaced.
    scale.x = moveToLeft ? 1.0f : -1.0f;
    transform().SetLocalScale(scale);
    if (!isFullCar) {
        _carCollider = gameObject().GetComponent<engine::Collider2D>();
        // A free car begins every trip with its collider off until SetInFinalFlow turns it on.
        // Meeting Adam does not depend on it, since TryMeetActor compares x positions.
        if (_carCollider) _carCollider->SetEnabled(false);
    }
}

void UberCarController::SetInFinalFlow() {
    if (!isFullCar && _carCollider) _carCollider->SetEnabled(true);
}

void UberFlowController::Start() {
    _nextSpawnInterval = engine::Random::Range(minSpawnCarDuration, maxSpawnCarDuration);
    if (startPivot && endPivot) {
        _carsMoveLeft = startPivot->localPosition().x > endPivot->localPosition().x;
        // World units per second, taken from world positions because TryMeetActor compares world
        // x. Pivots 40 apart with a moveDuration of 5 give 8.
        _carSpeed = std::abs(startPivot->position().x - endPivot->position().x) / moveDuration;
    }
}

void UberFlowController::StartsSpawnEndFlow(float minDuration, float maxDuration, UberRoadWaitMainActorController* actor) {
    minSpawnCarDuration = minDuration;
    maxSpawnCarDuration = maxDuration;
    // Replaces the interval already running but keeps _spawnTimer, so a car can be due on the very
    // next Tick if the time already passed exceeds the new draw.
    _nextSpawnInterval = engine::Random::Range(minDuration, maxDuration);
    _mainActor = actor;
    _isInEndFlow = true;
}

bool UberFlowController::NextCarIsFull(int roll) const {
    if (IsInEmptyCarMode) return false;
    if (!_isInEndFlow) return true;
    // Roll 50 still gives a free car and 51 a full one, so 51 of the 100 rolls are free.
    return roll > 50;
}

void UberFlowController::Tick(float deltaTime) {
    _spawnTimer += deltaTime;
    // The index advances only past moving cars, because an erase shifts the next car into the same
    // slot. A car whose object is gone is dropped without being pooled.
    for (size_t i = 0; i < _activeCars.size();) {
        auto& car = _activeCars[i];
        if (car && car->IsMoving()) {
            ++i;
            continue;
        }
        if (car) (car->isFullCar ? _fullCarPool : _emptyCarPool).push_back(car);
        _activeCars.erase(_activeCars.begin() + static_cast<std::ptrdiff_t>(i));
    }
    auto* model = Model();
    if (!model) return;
    const Street street = model->CurrentStreet.Value();
    if (street != Street::Above && street != Street::Below) return;
    // Time spent off the streets counts, but it yields one car at most: with an interval of 10 and
    // 25 s elapsed, one car appears and the timer restarts from 0.
    if (_spawnTimer >= _nextSpawnInterval) {
        const bool drawn = !IsInEmptyCarMode && _isInEndFlow;
        SpawnCar(NextCarIsFull(drawn ? engine::Random::Range(0, 100) : 0));
        _spawnTimer = 0.0f;
        _nextSpawnInterval = engine::Random::Range(minSpawnCarDuration, maxSpawnCarDuration);
    }
    if (_isInEndFlow && _mainActor && street != Street::Underground && model->CurrentRoadRegion.Value() == RoadRegion::Curb &&
        (street == Street::Above) == _carsMoveLeft)
        TryMeetActor(_mainActor->transform(), deltaTime);
}

// Takes the longest-pooled car of the kind, or copies the template if there is none. On a null
// return Tick has still restarted its timer, so the next try waits a full interval.
UberCarController* UberFlowController::SpawnCar(bool isFull) {
    auto& pool = isFull ? _fullCarPool : _emptyCarPool;
    engine::Ref<UberCarController> car;
    if (!pool.empty()) {
        car = pool.front();
        pool.erase(pool.begin());
    }
    const engine::Vector3 at = startPivot ? startPivot->position() : transform().position();
    if (car) {
        car->transform().SetPosition(at);
    } else {
        const size_t entry = isFull ? 1 : 0;
        if (entry >= uberPrefabs.size() || !uberPrefabs[entry]) {
            D::Err(gameObject().name() + ": no car template at entry " + std::to_string(entry));
            return nullptr;
        }
        auto& copy = engine::Instantiate(*uberPrefabs[entry], at, engine::Quaternion::identity());
        if (onWhichRoad) copy.transform().SetParent(onWhichRoad.get(), true);
        auto scale = copy.transform().localScale();
        copy.transform().SetLocalScale({scale.x, 1.0f, 1.0f});
        car = copy.GetComponent<UberCarController>();
        if (!car) {
            D::Err(gameObject().name() + ": the car template has no UberCarController");
            return nullptr;
        }
    }
    _activeCars.push_back(car);
    car->Initialized(_carsMoveLeft);
    car->MoveTo(endPivot ? endPivot->localPosition() : car->transform().localPosition(), moveDuration, kWheelSpeed);
    return car.get();
}

bool UberFlowController::TryMeetActor(engine::Transform& actor, float deltaTime) {
    // The window scales with the frame time so that a car at steady speed cannot jump over Adam in
    // a long frame. At 8 units per second and 0.02 s it is 0.16 units to either side.
    const float reach = _carSpeed * deltaTime;
    for (auto& car : _activeCars) {
        if (!car || car->isFullCar) continue;
        if (std::abs(car->transform().position().x - actor.position().x) < reach) {
            D::ToDo(actor.gameObject().name() + " Meet a car");
            PickUpActor(*car);
            return true;
        }
    }
    return false;
}

void UberFlowController::PickUpActor(UberCarController& car) {
    car.Stop();
    // The car that takes Adam and Vickey is what the ending is about (marked for the view check).
    if (!car.GetComponent<ViewTarget>()) car.gameObject().AddComponent<ViewTarget>();
    // A leftward car at (10, 2) gives the boarding point (13, 5), a rightward one (7, 1).
    const engine::Vector3 offset = car.isMoveToLeft ? engine::Vector3{3, 3, 0} : engine::Vector3{-3, -1, 0};
    Send<Command::IntoCarCommand>(car.transform().position() + offset);
    engine::Ref<UberCarController> kept(&car);
    // The reference is tested again when the timer fires, as the car may be gone by then. The
    // second timer is started regardless, so the endpoint command is still sent.
    RxTimerExtension::AttachRxTimer(*this, kDriveOffDelay, [this, kept] {
        if (kept && endPivot) kept->MoveTo(endPivot->localPosition(), kDriveOffDuration, kWheelSpeed);
        RxTimerExtension::AttachRxTimer(*this, kDriveOffDuration, [this] { Send<Command::CarIntoEndpointCommand>(); });
    });
}

}  // namespace Codes::Levels::L058::Container::ViewController
