/*
 * Runs the car's moving parts: door leaves, hanging handles, station billboards, the push felt
 * during a ride and the list of passengers. Callers set a force with ApplyForce; while it is
 * active, each fixed step sends it out as a command and swings the handles with it. Timers end or
 * clear a force later, and generation counters let an outdated timer fire without effect. Door
 * changes move the leaves and are also announced by command.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/SubwayCarController.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/Common/SubwayCar/Command/SubwayCarCommands.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::Car {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// ---- DoorController ----

void DoorController::Open(float duration) { Slide(openX, duration, false); }
void DoorController::Close(float duration) { Slide(closeX, duration, true); }

// Both leaves mirror one value: with rightX 2 the right leaf slides to local x 2 and the left one
// to -2. Earlier slides are killed first, so that two tweens never pull a leaf in different
// directions. The collision items switch at once, not at the end of the slide.
void DoorController::Slide(float rightX, float duration, bool showCollision) {
    if (doorLeft) engine::tween::Kill(*doorLeft);
    if (doorRight) engine::tween::Kill(*doorRight);
    for (engine::Transform* leaf : {doorLeft.get(), doorRight.get()}) {
        if (!leaf) continue;
        if (engine::Transform* item = leaf->Find(collisionItemName)) item->gameObject().SetActive(showCollision);
    }
    if (doorLeft) engine::tween::LocalMoveX(*doorLeft, -rightX, duration).SetEase(engine::Ease::InOutCubic);
    if (doorRight) engine::tween::LocalMoveX(*doorRight, rightX, duration).SetEase(engine::Ease::InOutCubic);
}

// ---- StandHandleController ----

void StandHandleController::Awake() {
    if (engine::Transform* point = transform().Find("HandlePoint")) {
        handleRigidbody = point->gameObject().GetComponent<engine::Rigidbody2D>();
    }
}

// Adds a sine sway to the steady force and scales the sum by a random factor drawn on each call.
// With force 2, swayFactor 1, rotateIntensity 3, a sine of 1 and a factor of 1.5, the push is (1 *
// 1 * 3 + 2) * 1.5 = 7.5. Returns the push applied, or 0 without a rigidbody.
float StandHandleController::AddHandleForce(float force, float swayFactor, float phase) {
    const float m = MorvLib::Types::MinMaxExtensions::RandomInRange(forceMultiplyRange);
    const float x = (std::sin(phase) * swayFactor * rotateIntensity + force) * m;
    if (!handleRigidbody) return 0.0f;
    handleRigidbody->AddForce(engine::Vector2{x, 0.0f}, engine::ForceMode2D::Force);
    return x;
}

engine::Transform* StandHandleController::GetHandlePoint() const {
    return handleRigidbody ? &handleRigidbody->transform() : nullptr;
}

// ---- SubwayCarController ----

void SubwayCarController::FixedUpdate() {
    SendAddForce();
    SwingHandles();
}

void SubwayCarController::SetState(int stationIndex, ESubwayCarState state) {
    subwayCarState = state;
    UpdateStationBillboards(stationIndex, state);
}

void SubwayCarController::UpdateStationBillboards(int stationIndex, ESubwayCarState state) {
    for (auto& billboard : stationBillboards) {
        if (billboard) billboard->SetStationProgressDisplay(stationIndex, state);
    }
}

void SubwayCarController::ApplyForce(float force, float applyDuration, float sway, engine::Vector2 dir) {
    currentForce = force;
    swayFactor = sway;
    isApplyForce = true;
    forceDir = dir;
    // Only the newest application may end the force. If 2 s are applied at time 0 and 3 s at time
    // 1, the first timer fires at 2 with an old number and does nothing; the second ends the force
    // at 4.
    const unsigned generation = ++applyGeneration_;
    RxTimerExtension::AttachRxTimer(*this, applyDuration, [this, generation] {
        if (generation == applyGeneration_) isApplyForce = false;
    });
}

void SubwayCarController::SetStoppedForce() {
    currentForce = 0.0f;
    swayFactor = 0.0f;
    isApplyForce = false;
    forceDir = {-1.0f, 0.0f};
    // Pending ends of earlier applications have nothing left to end.
    ++applyGeneration_;
}

// Zeroes only the force. The apply flag and the sway factor stay, so handles can go on swaying
// around zero until the application ends. Arming a newer clear replaces this one, and
// SetStoppedForce also makes it void by raising the apply generation.
void SubwayCarController::ClearForceLater(float delay) {
    const unsigned generation = ++clearGeneration_;
    const unsigned applyAtArm = applyGeneration_;
    RxTimerExtension::AttachRxTimer(*this, delay, [this, generation, applyAtArm] {
        // A force applied after the clear was armed is not cleared by it.
        if (generation == clearGeneration_ && applyAtArm == applyGeneration_) currentForce = 0.0f;
    });
}

void SubwayCarController::SendAddForce() {
    if (!isApplyForce) return;
    ModelViewControllerExtension::SendCommand(*this, Command::SubwayCarAddForceCommand(forceDir, currentForce));
}

void SubwayCarController::SwingHandles() {
    if (!isApplyForce) return;
    const float step = engine::Time::fixedDeltaTime();
    for (auto& handle : standHandles) {
        if (!handle) continue;
        handle->AddHandleForce(currentForce, swayFactor, swayPhase);
        // The phase is shared and advances after each handle, so neighbours swing slightly out of
        // step. With a frequency of 2 and a step of 0.02 s, each handle adds 0.04 radians.
        swayPhase += handle->GetRotateFrequency() * step;
    }
}

void SubwayCarController::SetOpenAllDoors(float duration) {
    // The flag turns true only after the slide time, while the command below goes out as the doors
    // start to move.
    RxTimerExtension::AttachRxTimer(*this, duration, [this] { isDoorOpen = true; });
    for (auto& door : doors) {
        if (door) door->Open(duration);
    }
    SendDoorChange(true);
}

void SubwayCarController::SetCloseAllDoors(float duration) {
    // Closing drops the flag before the leaves move, so the car counts as shut from the start of
    // the slide.
    isDoorOpen = false;
    for (auto& door : doors) {
        if (door) door->Close(duration);
    }
    SendDoorChange(false);
}

void SubwayCarController::SetPeopleStartingRotate(float duration) {
    for (auto& p : peoples)
        if (p) p->SubwayStartingRotate(duration);
}

void SubwayCarController::SetPeopleMovingRotate(float duration) {
    for (auto& p : peoples)
        if (p) p->SubwayMovingRotate(duration);
}

void SubwayCarController::SetPeopleStoppingRotate(float duration) {
    for (auto& p : peoples)
        if (p) p->SubwayStoppingRotate(duration);
}

void SubwayCarController::AddPeople(People::PeopleController* passenger) {
    if (!passenger) return;
    const bool listed = std::any_of(peoples.begin(), peoples.end(),
                                    [passenger](const engine::Ref<People::PeopleController>& p) { return p.get() == passenger; });
    if (!listed) peoples.emplace_back(passenger);
    // Runs for a passenger already listed too, so a repeated call adds no second entry but still
    // puts them back under the car's parent.
    if (carPeoplesTransform) passenger->transform().SetParent(carPeoplesTransform.get(), true);
}

// Takes the passenger off the list and leaves the object itself alone. Entries whose passenger is
// already gone are swept out as well. Erasing shifts the list, so this must not be called from
// inside a loop over it, such as the rotate calls above.
void SubwayCarController::DestroyPeople(People::PeopleController* passenger) {
    auto it = std::find_if(peoples.begin(), peoples.end(),
                           [passenger](const engine::Ref<People::PeopleController>& p) { return p.get() == passenger; });
    if (it != peoples.end()) peoples.erase(it);
    std::erase_if(peoples, [](const engine::Ref<People::PeopleController>& p) { return !p; });
}

void SubwayCarController::SendDoorChange(bool isOpen) {
    ModelViewControllerExtension::SendCommand(*this, Command::SubwayCarDoorChangeCommand(isOpen));
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::Car
