/*
 * Moves the AI cars, and at the end the player's car, by writing their transforms directly. A swap
 * is a handshake: Tick picks a car and sets isSwapping, SwapCarAsync sends it off and creates its
 * successor, and a later Tick clears the flag once the leaver is gone and the newcomer has parked.
 * RunEndingAsync waits for that flag before it builds the route, then waits for isEndingDrive,
 * which Tick clears through UpdateEndingDrive. Both waits therefore depend on Tick still being
 * called after the mode has changed.
 */
#include "Codes/Levels/L021/Gameplay/ParkingTraffic.h"

#include <algorithm>
#include <string>
#include <cmath>

#include "Codes/Levels/L021/ParkingGameCarController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L021 {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {
constexpr float kRad2Deg = 57.29577951308232f;

float ZAngle(const engine::Transform& t) { return t.eulerAngles().z; }

void SetZ(engine::Transform& t, float z) { t.SetEulerAngles({0, 0, z}); }

// The collider may sit on a different object from the controller, so the object of its rigid body
// is tried second.
ParkingGameCarController* PlayerCarOf(engine::Collider2D& other) {
    if (auto* c = other.gameObject().GetComponent<ParkingGameCarController>()) return c;
    if (auto* body = other.attachedRigidbody()) return body->gameObject().GetComponent<ParkingGameCarController>();
    return nullptr;
}
}  // namespace

float HeadingAngle(const engine::Vector3& d) {
    const float length = d.magnitude();
    const engine::Vector3 n = length > 0.00001f ? d / length : engine::Vector3(0, 0, 0);
    // acos covers only 0 to 180, so a vector pointing right is mirrored below: (1, 1) gives 45 and
    // then 315. The clamp keeps a rounding error just past 1 from producing NaN.
    const float b = std::acos(std::clamp(n.y, -1.0f, 1.0f)) * kRad2Deg;
    return n.x > 0.0f ? 360.0f - b : b;
}

float TurnAngle(float a, float h, float t) {
    float delta = a - h;
    // Expects both angles within 0 to 360. From h = 350 to a = 10 the difference of -340 becomes
    // 20, so t = 0.5 gives 360, returned as 0; from 10 to 350 it becomes -20, so t = 1 gives -10.
    if (std::fabs(a - h) > 180.0f) delta = h > 180.0f ? a - h + 360.0f : a - h - 360.0f;
    return std::fmod(h + delta * std::min(t, 1.0f), 360.0f);
}

// ---- the AI cars

void ParkingGameAICarController::StartEnter() {
    // timer has two uses: the progress of the current turn while driving and the seconds parked
    // while parking, so each change of state clears it.
    timer = 0.0f;
    state = ParkCarState::Enter;
    startAngle = ZAngle(transform());
    currentIndex = 0;
}

void ParkingGameAICarController::StartLeave() {
    timer = 0.0f;
    state = ParkCarState::Leave;
    startAngle = ZAngle(transform());
    currentIndex = 0;
}

void ParkingGameAICarController::StartPark() {
    timer = 0.0f;
    state = ParkCarState::Parking;
}

void ParkingGameAICarController::Update() {
    // Start overwrites timer with autoTimerOffset, so time counted before it would be lost.
    if (started_) UpdateCar(engine::Time::deltaTime());
}

void ParkingGameAICarController::UpdateCar(float dt) {
    // This also stops the parking clock, so a blocked parked car does not come closer to its
    // time-out.
    if (isBlocked) return;
    switch (state) {
        case ParkCarState::Parking: timer += dt; break;
        case ParkCarState::Leave: UpdateLeave(dt); break;
        case ParkCarState::Enter: UpdateEnter(dt); break;
        case ParkCarState::None: break;
    }
}

bool ParkingGameAICarController::Drive(const std::vector<engine::Ref<engine::Transform>>& points, float dt, bool backwardsFirstLeg) {
    const int count = static_cast<int>(points.size());
    // A missing waypoint counts as the end of the path, so the caller moves on to its next state
    // instead of retrying every frame.
    if (currentIndex >= count || !points[static_cast<size_t>(currentIndex)]) {
        D::Err(gameObject().name() + ": its path has no waypoint " + std::to_string(currentIndex));
        return true;
    }
    auto& t = transform();
    const float step = speed * dt;
    // Reached means closer than one frame's travel: at speed 4 and 0.02 s that is 0.08 units. The
    // next leg's turn then starts from the angle the car has now.
    if ((t.position() - points[static_cast<size_t>(currentIndex)]->position()).magnitude() < step) {
        ++currentIndex;
        startAngle = ZAngle(t);
        timer = 0.0f;
        if (currentIndex >= count) {
            t.SetPosition(points.back() ? points.back()->position() : t.position());
            return true;
        }
    }
    timer += 5.0f * dt;
    const bool backwards = backwardsFirstLeg && currentIndex == 0;
    // The car moves along its own up axis and is turned afterwards, so it rounds a corner in a
    // curve rather than sliding straight to the waypoint.
    t.SetPosition(t.position() + t.up() * (backwards ? -step : step));
    auto* target = points[static_cast<size_t>(currentIndex)].get();
    // After moving on to an empty waypoint the car keeps its angle for this frame; the next call
    // logs the gap and ends the path.
    if (!target) return false;
    float a = HeadingAngle(target->position() - t.position());
    // When backing out, the tail has to face the waypoint: a heading of 270 becomes 450 and wraps
    // to 90.
    if (backwards) a = std::fmod(a + 180.0f, 360.0f);
    SetZ(t, TurnAngle(a, startAngle, timer));
    return false;
}

void ParkingGameAICarController::UpdateEnter(float dt) {
    auto* p = path.get();
    if (!p || p->EnterPath().empty()) {
        D::Err(gameObject().name() + ": no enter path; the car parks where it stands");
        timer = 0.0f;
        state = ParkCarState::Parking;
        return;
    }
    if (Drive(p->EnterPath(), dt, false)) {
        // Clears the turn progress so that the docking time counts from arrival.
        timer = 0.0f;
        state = ParkCarState::Parking;
    }
}

void ParkingGameAICarController::UpdateLeave(float dt) {
    auto* p = path.get();
    if (!p || p->LeavePath().empty()) {
        D::Err(gameObject().name() + ": no leave path; the car leaves where it stands");
        FinishLeave();
        return;
    }
    if (Drive(p->LeavePath(), dt, true)) FinishLeave();
}

void ParkingGameAICarController::FinishLeave() {
    // Destroying the car is what empties leavingCar in the traffic, which Tick needs to finish the
    // swap.
    state = ParkCarState::None;
    engine::Destroy(&gameObject());
}

void ParkingGameAICarController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* player = PlayerCarOf(other);
    if (!player) return;
    const engine::Vector3 offset = player->transform().position() - transform().position();
    // Positive means the player is ahead of this car, negative behind it. On the first leaving leg
    // the car backs out, so there only a player behind it blocks.
    const float y = engine::Vector3::Dot(offset, transform().up());
    if (state == ParkCarState::Leave && currentIndex == 0) {
        if (y < 0.0f) isBlocked = true;
    } else {
        if (y > 0.0f) isBlocked = true;
        // A parked car may have its clock stopped by a player in front, but it does not mark that
        // player as clogging.
        if (state == ParkCarState::Parking) return;
    }
    player->IsClogging = true;
}

void ParkingGameAICarController::OnTriggerExit2D(engine::Collider2D& other) {
    auto* player = PlayerCarOf(other);
    if (!player) return;
    // The car resumes where it stopped, since blocking leaves its timer, waypoint index and start
    // angle untouched.
    isBlocked = false;
    if (state != ParkCarState::Parking) player->IsClogging = false;
}

// ---- the traffic

void ParkingCarsController::Start() {
    // Collected before subscribing, because the subscription reports the current mode at once and
    // an Ending mode leads to code that uses this list.
    CollectAICars();
    if (auto* model = Model()) model->CurrentGameMode.Subscribe(*this, [this](GameMode m) { OnGameModeChanged(m); });
}

void ParkingCarsController::CollectAICars() {
    aiCars.clear();
    if (auto* parent = aiCarsParent.get())
        for (auto* car : parent->gameObject().GetComponentsInChildren<ParkingGameAICarController>()) aiCars.emplace_back(car);
}

void ParkingCarsController::ForgetDestroyedCars() {
    aiCars.erase(std::remove_if(aiCars.begin(), aiCars.end(), [](const auto& car) { return !car; }), aiCars.end());
}

ParkingSpaceDirection ParkingCarsController::PlayerSide() const {
    auto* player = mainActor.get();
    // Without a player x is 0, which reads as Center.
    const float x = player ? player->transform().localPosition().x : 0.0f;
    if (x > 5.0f) return ParkingSpaceDirection::Left;
    if (x < -5.0f) return ParkingSpaceDirection::Right;
    return ParkingSpaceDirection::Center;
}

ParkingGameAICarController* ParkingCarsController::PickCarToLeave() {
    const ParkingSpaceDirection side = PlayerSide();
    ParkingGameAICarController* best = nullptr;
    for (auto& ref : aiCars) {
        auto* car = ref.get();
        // With a dockingTime of 10 and three cars on the player's side parked for 8, 12 and 15 s,
        // the first is skipped here and the third is returned.
        if (!car || !car->Path() || car->Path()->Direction() != side || !car->ParkTimeOut()) continue;
        if (!best || car->ParkTime() > best->ParkTime()) best = car;
    }
    return best;
}

void ParkingCarsController::Tick() {
    ForgetDestroyedCars();
    if (isSwapping) {
        auto* entering = enteringCar.get();
        // The swap ends when the leaver is destroyed and the newcomer has parked, or when
        // SwapCarAsync reported that no newcomer will come. Until then the return below keeps a
        // second swap from starting.
        if (!leavingCar && ((entering && entering->State() == ParkCarState::Parking) || swapWithoutNewCar_)) {
            isSwapping = false;
            swapWithoutNewCar_ = false;
            leavingCar = nullptr;
            enteringCar = nullptr;
        }
        return;
    }
    // Runs before the mode test because the mode is Ending during this drive, and the test would
    // return first.
    if (isEndingDrive) UpdateEndingDrive(engine::Time::deltaTime());
    if (CurrentMode() != GameMode::Parking) return;
    auto* car = PickCarToLeave();
    if (!car) return;
    leavingCar = car;
    isSwapping = true;
    // The path is handed over by itself because the leaving car may be destroyed before the
    // coroutine resumes and needs it.
    SwapCarAsync(engine::Ref<ParkPath>(car->Path())).Forget();
}

engine::Task<> ParkingCarsController::SwapCarAsync(engine::Ref<ParkPath> path) {
    if (auto* car = leavingCar.get()) {
        car->StartLeave();
        // Once off the list, the leaver cannot be picked again or restarted by the ending's
        // sendAway.
        aiCars.erase(std::remove_if(aiCars.begin(), aiCars.end(), [car](const auto& c) { return c.get() == car; }), aiCars.end());
    }
    co_await engine::Delay(1000, engine::GetCancellationTokenOnDestroy(*this));
    auto* space = path.get();
    auto* start = space ? space->StartPoint() : nullptr;
    if (!prefab || !start) {
        D::Err("[ParkingCarsController] no car template or start point: the space stays empty");
        // Lets Tick close the swap without a newcomer; otherwise isSwapping would stay set and
        // RunEndingAsync would wait on it.
        swapWithoutNewCar_ = true;
        co_return;
    }
    auto& car = engine::Instantiate(*prefab, aiCarsParent.get(), true);
    // Placed before StartEnter, which records the car's z angle as the start of its first turn.
    car.transform().SetPositionAndRotation(start->position(), start->rotation());
    auto* ai = car.GetComponent<ParkingGameAICarController>();
    if (!ai) {
        D::Err("[ParkingCarsController] the car template has no ParkingGameAICarController");
        swapWithoutNewCar_ = true;
        co_return;
    }
    aiCars.emplace_back(ai);
    ai->SetPath(space);
    ai->StartEnter();
    enteringCar = ai;
}

void ParkingCarsController::OnGameModeChanged(GameMode mode) {
    // The flag limits the ending to one run, even if the mode returns to Ending later.
    if (mode != GameMode::Ending || isEndingStarted) return;
    isEndingStarted = true;
    RunEndingAsync().Forget();
}

engine::Task<> ParkingCarsController::RunEndingAsync() {
    const auto token = engine::GetCancellationTokenOnDestroy(*this);
    while (isSwapping) co_await engine::Yield(token);
    // No swap is running at this point, so a newcomer has already parked and is in aiCars, where
    // the route builder can send it away.
    BuildEndingRoute();
    while (isEndingDrive) co_await engine::Yield(token);
    // Also reached when no route could be built: BuildEndingRoute has then cleared isEndingDrive,
    // so the wait above falls through and the level still ends.
    co_await engine::Delay(1000, token);
    ModelViewControllerExtension::SendCommand(*this, Container::Command::TriggerEndCommand());
}

void ParkingCarsController::BuildEndingRoute() {
    isEndingDrive = true;
    currentIndex = 0;
    endingRoute.clear();
    ForgetDestroyedCars();
    auto* player = mainActor.get();
    if (!player) {
        D::Err("[ParkingCarsController] no main actor: no ending drive");
        isEndingDrive = false;
        return;
    }
    const engine::Vector3 p = player->transform().position();
    auto sendAway = [this](ParkPath* path) {
        for (auto& ref : aiCars)
            if (auto* car = ref.get(); car && path && car->Path() == path) car->StartLeave();
    };
    // Unset points are left out, so a route may be shorter than the scene's lists but starts
    // without gaps.
    auto append = [this](const engine::Ref<engine::Transform>& point) {
        if (point) endingRoute.push_back(point);
    };
    if (player->transform().localPosition().x > 0.0f) {
        sendAway(leftButtomPath.get());
        if (rightTop && p.y > rightTop->position().y) append(rightTop);
        if (rightBottom) {
            const auto c = rightBottom->position();
            // The corner is skipped when the player is already on its row and to its left: with
            // the corner at (8, -6), a player at (3, -6.5) goes straight to the parking points,
            // while one at (3, -4) visits the corner first.
            if (!(p.x < c.x && std::fabs(p.y - c.y) < 1.0f)) append(rightBottom);
        }
        for (auto& point : leftParkingPoints) append(point);
    } else {
        sendAway(rightTopPath.get());
        if (leftBottom && p.y < leftBottom->position().y) append(leftBottom);
        if (leftTop) {
            const auto c = leftTop->position();
            // Mirror image of the other branch: here the corner is skipped for a player on its row
            // and to its right.
            if (!(p.x > c.x && std::fabs(p.y - c.y) < 1.0f)) append(leftTop);
        }
        for (auto& point : rightParkingPoints) append(point);
    }
    if (endingRoute.empty()) {
        D::Err("[ParkingCarsController] the ending route is empty: the car stays where it stands");
        isEndingDrive = false;
    }
}

void ParkingCarsController::UpdateEndingDrive(float dt) {
    auto* player = mainActor.get();
    const int count = static_cast<int>(endingRoute.size());
    // A missing player or route point ends the drive, which releases RunEndingAsync from its wait.
    if (!player || currentIndex >= count || !endingRoute[static_cast<size_t>(currentIndex)]) {
        isEndingDrive = false;
        return;
    }
    auto& t = player->transform();
    const float step = endingSpeed * dt;
    if ((t.position() - endingRoute[static_cast<size_t>(currentIndex)]->position()).magnitude() < step) {
        ++currentIndex;
        if (currentIndex >= count) {
            if (auto* last = endingRoute.back().get()) t.SetPosition(last->position());
            isEndingDrive = false;
            return;
        }
    }
    t.SetPosition(t.position() + t.up() * step);
    auto* target = endingRoute[static_cast<size_t>(currentIndex)].get();
    if (!target) return;
    const float a = HeadingAngle(target->position() - t.position());
    const float b = ZAngle(t);
    float diff = a - b;
    // Wraps the difference into 0 to 360, and the next line picks the shorter way: from 10 to 350
    // gives 340 and then -20, from 350 to 10 gives -340 and then 20.
    diff = std::clamp(diff - 360.0f * std::floor(diff / 360.0f), 0.0f, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    // Each frame closes a share of the remaining angle: at endingSpeed 5 and 0.02 s it is a tenth,
    // so -20 turns the car by -2. The clamp keeps a long frame from turning it past the target.
    SetZ(t, b + diff * std::clamp(endingSpeed * dt, 0.0f, 1.0f));
}

}  // namespace Codes::Levels::L021
