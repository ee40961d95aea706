/*
 * Carries a race from the lead-in to the reset, with the game mode as the signal between the
 * parts. A trigger zone sends its target mode; RacingTransition starts the police car, which sends
 * Racing when its drive ends, and Racing gives the chaser its target. The chaser decides on
 * steering and gas in UpdateDriving, and ApplyDriving passes the latest decision to the car, so
 * the two share turnDirection, isGasPressed and isNearPlayer. Its waypoints come separately,
 * through the load-path event, so the target alone does not get it moving.
 */
#include "Codes/Levels/L021/Gameplay/RaceControllers.h"

#include <cmath>
#include <string>

#include "Codes/Levels/L021/Gameplay/RacingRoad.h"
#include "Codes/Levels/L021/ParkingGameCarController.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L021 {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Leaves z out, so a difference in depth between two objects never counts towards the catch,
// respawn or arrival distances.
float PlanarDistance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool IsPlayerCar(engine::GameObject* go) { return go && go->GetComponent<ParkingGameCarController>(); }
}  // namespace

// ---- the chasing driver

void ParkingGameAIDrivingBehaviour::Start() {
    if (auto* c = collider.get())
        engine::OnCollisionEnter2DAsObservable(c->gameObject()).Subscribe(*this, [this](engine::Collision2D* hit) {
            if (hit && IsPlayerCar(hit->gameObject)) OnHitPlayerCar();
        });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyLoadPathEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyLoadPathEventArgs& e) { OnLoadPath(e.Map); }));
    // UpdateDriving does nothing until this is set, so no driving is decided before the collision
    // and load-path handlers are in place.
    started_ = true;
}

// Begins in FollowPath although a target is given: the driver keeps to the waypoints it already
// holds until UpdateDriving finds the target within catchDistance. The waypoints themselves are
// left untouched.
void ParkingGameAIDrivingBehaviour::ChasePlayer(engine::Transform* target, AIMoveOverCallBack callback) {
    behavior = BehaviorEnum::FollowPath;
    onMoveOver = std::move(callback);
    chaseTarget = target;
    if (auto* car = carController.get()) {
        car->IsAIControlled = true;
        car->isParked = false;
    }
}

// Index, count and current waypoint must change together with the list, since UpdateDriving checks
// currentIndex against waypointCount before it reads waypoints. hasTarget is left to the caller:
// OnLoadPath keeps it, so a point already being steered for is still driven to first.
void ParkingGameAIDrivingBehaviour::TakePath(const std::vector<engine::Ref<engine::Transform>>& points) {
    waypoints = points;
    currentIndex = 0;
    waypointCount = static_cast<int>(waypoints.size());
    currentWaypoint = waypoints.empty() ? nullptr : waypoints.front().get();
}

void ParkingGameAIDrivingBehaviour::FollowPath(const std::vector<engine::Ref<engine::Transform>>& points, AIMoveOverCallBack callback) {
    onMoveOver = std::move(callback);
    behavior = BehaviorEnum::FollowPath;
    TakePath(points);
    hasTarget = false;
    if (auto* car = carController.get()) {
        car->IsAIControlled = true;
        car->isParked = false;
    }
    if (auto* first = currentWaypoint.get()) transform().SetPosition(first->position());
}

// Clearing IsAIControlled and setting isParked makes both UpdateDriving and ApplyDriving return
// early. Neutral input therefore has to be sent once here, or the last steering and gas would
// remain the car's latest input.
void ParkingGameAIDrivingBehaviour::Park() {
    behavior = BehaviorEnum::Parked;
    hasTarget = false;
    auto* car = carController.get();
    if (!car) return;
    car->IsAIControlled = false;
    car->isParked = true;
    car->UpdateMovement(CarControllDirection::None, 0.0f, false, false, false, true);
    car->ResetVelocity();
}

void ParkingGameAIDrivingBehaviour::UpdateDriving() {
    auto* car = carController.get();
    if (!started_ || !car || !car->IsAIControlled || car->isParked) return;
    auto* target = chaseTarget.get();
    if (!target) {
        // The flag is not cleared again, so the message appears once in the component's life, even
        // if a target is set and lost later.
        if (!hasLoggedNoTarget_) D::Err(gameObject().name() + ": no chase target; the driver waits");
        hasLoggedNoTarget_ = true;
        return;
    }
    const engine::Vector3 here = transform().position();
    const float d = PlanarDistance(here, target->position());
    // Only isNearPlayer follows the distance both ways. At 2.5 the driver turns to ChasePlayer and
    // boosts; back at 5 the boost ends but it still steers at the player, until a respawn or a new
    // ChasePlayer call restores FollowPath.
    if (d <= catchDistance) {
        behavior = BehaviorEnum::ChasePlayer;
        isNearPlayer = true;
    } else {
        isNearPlayer = false;
    }
    // The update ends here even if the respawn declines, so ApplyDriving goes on with the previous
    // steering and gas, and the respawn is tried again on the next update.
    if (d >= respawnDistance) {
        RespawnOnCurrentMap();
        return;
    }
    if (behavior == BehaviorEnum::ChasePlayer) {
        // The player moves, so this is read anew on each update, while a waypoint's position is
        // read once and held through hasTarget until it is reached.
        targetPosition = target->position();
    } else if (behavior == BehaviorEnum::FollowPath && !hasTarget) {
        auto* waypoint = currentWaypoint.get();
        if (!waypoint) return;
        targetPosition = waypoint->position();
        hasTarget = true;
    }
    // In the car's own space x is the sideways offset of the target. Offsets within 0.5 either way
    // count as straight ahead, which keeps the car from swinging left and right: 0.3 gives None,
    // 0.8 Right and -2 Left.
    const float x = transform().InverseTransformPoint(targetPosition).x;
    turnDirection = x > 0.5f ? CarControllDirection::Right : (x < -0.5f ? CarControllDirection::Left : CarControllDirection::None);
    isGasPressed = true;
    if (PlanarDistance(here, targetPosition) < 3.0f && behavior == BehaviorEnum::FollowPath) {
        auto* waypoint = currentWaypoint.get();
        if (!isBraking && waypoint) {
            auto* node = waypoint->gameObject().GetComponent<WaypointNode>();
            // currentBrakeNode remembers the last node braked for, so reaching the same one again
            // does not start a second brake. Nodes reached while a brake is running are passed
            // over by the isBraking test above.
            if (node && node->slowDown && waypoint != currentBrakeNode.get()) {
                currentBrakeNode = waypoint;
                isBraking = true;
                RxTimerExtension::AttachRxTimer(*this, node->brakeDuration, [this] { ReleaseBrake(); });
            }
        }
        // With three waypoints the index runs 0, 1, 2; reaching the last makes it 3, which is not
        // below waypointCount, so the car parks and the callback runs if one was given.
        ++currentIndex;
        if (currentIndex < waypointCount) {
            currentWaypoint = waypoints[static_cast<size_t>(currentIndex)].get();
        } else {
            Park();
            if (onMoveOver) onMoveOver();
        }
        hasTarget = false;
    }
    // Must come last, because gas is switched on above in every pass; otherwise a brake would have
    // no effect.
    if (isBraking) isGasPressed = false;
}

void ParkingGameAIDrivingBehaviour::ReleaseBrake() {
    isGasPressed = true;
    isBraking = false;
}

void ParkingGameAIDrivingBehaviour::ApplyDriving() {
    auto* car = carController.get();
    if (!car || !car->IsAIControlled || car->isParked) return;
    car->UpdateMovement(turnDirection, 0.0f, isGasPressed, false, isNearPlayer, true);
}

// Does nothing unless the current tile's path ends near the player. With the chaser 30 behind and
// the path's end 6 from the player it jumps to the first waypoint; with the end 15 away it stays
// where it is.
void ParkingGameAIDrivingBehaviour::RespawnOnCurrentMap() {
    auto* model = Model();
    auto* map = model ? model->CurrentMap.get() : nullptr;
    if (!map || behavior == BehaviorEnum::Parked) return;
    const auto& points = map->MapPath();
    auto* target = chaseTarget.get();
    if (points.empty() || !points.back() || !target) return;
    if (PlanarDistance(points.back()->position(), target->position()) > 10.0f) return;
    TakePath(points);
    if (auto* car = carController.get()) car->isParked = false;
    hasTarget = false;
    behavior = BehaviorEnum::FollowPath;
    if (auto* first = currentWaypoint.get()) transform().SetPosition(first->position());
}

void ParkingGameAIDrivingBehaviour::OnLoadPath(InfiniteMap* map) {
    // A tile without waypoints is ignored, so the driver keeps the path it has rather than being
    // left with none.
    if (!map || map->MapPath().empty()) return;
    TakePath(map->MapPath());
}

void ParkingGameAIDrivingBehaviour::OnHitPlayerCar() {
    D::Log(kCatchText);
    // The mode changes before the end command goes out, the same order ExitMap::OnEscaped uses for
    // a won race.
    SendMode(GameMode::Parking);
    ModelViewControllerExtension::SendCommand(*this, Container::Command::RacingGameEndCommand(false));
}

// ---- the race set-up

void RacingGameController::Start() {
    if (auto* model = Model()) model->CurrentGameMode.Subscribe(*this, [this](GameMode m) { OnGameModeChanged(m); });
}

void RacingGameController::OnGameModeChanged(GameMode mode) {
    if (mode == GameMode::Racing) StartChase().Forget();
    if (mode == GameMode::Parking) ResetRace().Forget();
}

engine::Task<> RacingGameController::StartChase() {
    // The token ends the wait if this component is destroyed, so the code below does not run on a
    // destroyed object.
    co_await engine::Delay(1000, engine::GetCancellationTokenOnDestroy(*this));
    // A race already over by then leaves the chaser parked.
    if (CurrentMode() != GameMode::Racing) co_return;
    // No callback is passed, so a chaser that runs out of waypoints simply parks.
    if (auto* ai = aiCar.get()) ai->ChasePlayer(racingMainActor.get(), nullptr);
}

engine::Task<> RacingGameController::ResetRace() {
    if (auto* ai = aiCar.get()) ai->Park();
    co_await engine::Delay(1000, engine::GetCancellationTokenOnDestroy(*this));
    // A new race begun meanwhile keeps its cars where they drive.
    if (CurrentMode() != GameMode::Parking) co_return;
    auto place = [](engine::Transform* what, engine::Transform* at) {
        // If either the object or its start point is missing, the object stays where it is.
        if (!what || !at) return;
        what->SetPosition(at->position());
        what->SetRotation(at->rotation());
    };
    if (auto* ai = aiCar.get()) place(&ai->transform(), aiCarStartPoint.get());
    place(racingMainActor.get(), racingMainActorStartPoint.get());
}

void TriggerChangeMode::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* go = &other.gameObject();
    // The collider may sit on a child of the car, so the object holding its rigidbody is tried as
    // well.
    if (!IsPlayerCar(go) && other.attachedRigidbody()) go = &other.attachedRigidbody()->gameObject();
    if (IsPlayerCar(go)) SendMode(targetMode);
}

// ---- the police car

void ParkingGamePoliceCarController::OnLevelInitialized() {
    if (auto* model = Model()) model->CurrentGameMode.Subscribe(*this, [this](GameMode m) { OnGameModeChanged(m); });
    followCamera = virtualCamera ? virtualCamera->GetComponent<engine::VirtualCamera>() : nullptr;
}

void ParkingGamePoliceCarController::OnGameModeChanged(GameMode mode) {
    if (mode == GameMode::RacingTransition) PlayLeadIn();
}

// A missing player counts as standing at the origin. As both tests are strict, (0, 0) gives the
// left top corner with the car turned by 180 degrees, while (4, 6) gives the right bottom one,
// unturned.
void ParkingGamePoliceCarController::PlaceAtStart() {
    const engine::Vector3 p = player ? player->position() : engine::Vector3(0, 0, 0);
    engine::Transform* corner = nullptr;
    if (p.y > 0.0f) {
        transform().SetLocalRotation(engine::Quaternion::identity());
        corner = p.x > 0.0f ? rightBottom.get() : leftBottom.get();
    } else {
        transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 180.0f));
        corner = p.x > 0.0f ? rightTop.get() : leftTop.get();
    }
    if (corner) transform().SetPosition(corner->position());
    gameObject().SetActive(true);
}

void ParkingGamePoliceCarController::PlayLeadIn() {
    // Has to come first, since the end of the drive is worked out from the position and rotation
    // it sets. From (-8, -12) facing up the car ends at (-8, -2); from (-8, 12) turned round it
    // ends at (-8, 2).
    PlaceAtStart();
    tween::Move(transform(), transform().position() + transform().up() * kLeadInDistance, kLeadInSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { OnLeadInComplete(); });
    if (auto* cam = followCamera.get()) cam->SetFollow(&transform());
}

void ParkingGamePoliceCarController::OnLeadInComplete() {
    SendMode(GameMode::Racing);
    if (auto* cam = followCamera.get()) cam->SetFollow(player.get());
    RxTimerExtension::AttachRxTimer(*this, kHideDelay, [this] { gameObject().SetActive(false); });
}

}  // namespace Codes::Levels::L021
