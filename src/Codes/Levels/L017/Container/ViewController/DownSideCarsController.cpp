/*
 * Runs the end of the level as a chain of timers, from the traffic countdown to the ending
 * command. The countdown leads either straight to DriveAllCarsAway or through WaitForAdam, where
 * the hold timer and Adam's return can both trigger the departure. The flags started_,
 * departurePending_ and departed_ keep these routes from running a step twice. isAdamInCar follows
 * the in-car event and is read again at each decision, so a timer acts on where Adam is when it
 * fires.
 */
#include "Codes/Levels/L017/Container/ViewController/DownSideCarsController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L017::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Clearing first keeps a repeated call from listing cars twice, and a missing holder gives an
// empty list. The child order is kept because MoveCars turns it into the order of departure.
void Children(engine::Transform* holder, std::vector<engine::Ref<engine::Transform>>& into) {
    into.clear();
    if (!holder) return;
    for (int i = 0; i < holder->childCount(); ++i) into.emplace_back(holder->GetChild(i));
}
}  // namespace

void DownSideCarsController::Start() {
    // CountDownTrafficWait takes a negative time to mean the wait is over, so a negative scene
    // value would keep the traffic from ever starting. From 0, the first update with a positive
    // frame time starts it.
    if (trafficWaitTime < 0.0f) {
        D::Warning(name() + ": trafficWaitTime " + engine::ToText(trafficWaitTime) + " is negative; the jam starts to move at once");
        trafficWaitTime = 0.0f;
    }
    if (auto* spot = carDoorFrontDetector.get()) spot->gameObject().SetActive(false);
    Children(carsInFrontFamilyHolder.get(), carsInFront);
    Children(carsBehindFamilyHolder.get(), carsBehind);
    Children(secondLaneCarsHolder.get(), secondLaneCars);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIfInCarArgs>::Create(this, [this](Sender, const Event::NotifyIfInCarArgs& e) { OnIsInCarChanged(e.isInCar); }));
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void DownSideCarsController::OnIntroductionEnter() {
    auto* car = familyCar.get();
    if (!car) return;
    // x0 is read before the shift, so the car returns to its scene position: from 5 it jumps to
    // -30 and rolls back to 5.
    const float x0 = car->localPosition().x;
    auto p = car->localPosition();
    car->SetLocalPosition({x0 - 35.0f, p.y, p.z});
    RxTimerExtension::AttachRxTimer(*this, 2.5f, [this, x0] {
        if (auto* c = familyCar.get()) tween::LocalMoveX(*c, x0, 6.0f).SetEase(engine::Ease::OutCubic);
        PlaySound(SoundEvent::L017_FamilyCar_Arrive);
    });
}

void DownSideCarsController::CountDownTrafficWait() {
    if (trafficWaitTime < 0.0f) return;
    // The time is left negative once it runs out, which stops later updates at the check above.
    // With 0.01 left and a 0.02 s frame it becomes -0.01 and the traffic starts.
    trafficWaitTime -= engine::Time::deltaTime();
    if (trafficWaitTime < 0.0f) StartTrafficMoving();
}

void DownSideCarsController::StartTrafficMoving() {
    if (started_) return;
    started_ = true;
    ModelViewControllerExtension::SendCommand(*this, Command::DisableCarDoorSwitchInteractionCommand());
    if (isAdamInCar)
        DriveAllCarsAway();
    else
        WaitForAdam();
}

void DownSideCarsController::SetDoorUsable(bool usable) {
    if (auto* door = topDownCarDoorInteractable.get()) door->SetEnabled(usable);
}

void DownSideCarsController::WaitForAdam() {
    // The door stays off for the 1.5 s before the hold and is switched on together with
    // isHoldingForAdam, so a return through it falls inside the hold.
    SetDoorUsable(false);
    MoveCars(carsInFront);
    MoveCars(secondLaneCars);
    RxTimerExtension::AttachRxTimer(*this, 1.5f, [this] {
        ShowCarCamera(true);
        isHoldingForAdam = true;
        SetDoorUsable(true);
        // If a return is already pending, this timer leaves the departure to it. With a 10 s hold,
        // a return at 8 s and an EnterCarDuration of 4 s, the column leaves at 12 s.
        RxTimerExtension::AttachRxTimer(*this, waitAdamTime, [this] {
            if (!isAdamInCar) {
                isHoldingForAdam = false;
                DriveAllCarsAway();
            } else if (!departurePending_) {
                // He got back in before the hold began: nothing else sends the column off.
                isHoldingForAdam = false;
                DriveAllCarsAway();
            }
        });
    });
}

void DownSideCarsController::OnIsInCarChanged(bool isInCar) {
    // The flag is updated before the early return, because the hold timer, the camera and the
    // ending read it even when no departure is scheduled here.
    isAdamInCar = isInCar;
    if (!isInCar || !isHoldingForAdam || departurePending_) return;
    auto* model = WaitForTrafficContainer::LiveModel();
    departurePending_ = true;
    RxTimerExtension::AttachRxTimer(*this, model ? model->EnterCarDuration : 4.0f, [this] {
        isHoldingForAdam = false;
        DriveAllCarsAway();
    });
}

void DownSideCarsController::DriveAllCarsAway() {
    // Both the hold timer and the return timer can end up here; the first one wins.
    if (departed_) return;
    departed_ = true;
    SetDoorUsable(false);
    if (auto* spot = carDoorFrontDetector.get()) spot->gameObject().SetActive(true);
    std::vector<engine::Ref<engine::Transform>> column;
    if (!isHoldingForAdam) {
        MoveCars(secondLaneCars);
        column = carsInFront;
    }
    // The position in the list is the delay in seconds: behind two front cars, the family car
    // starts after 2 s and the first car behind it after 3 s.
    column.emplace_back(familyCar.get());
    column.insert(column.end(), carsBehind.begin(), carsBehind.end());
    MoveCars(column);
    ShowCarCamera(false);
    ModelViewControllerExtension::SendCommand(*this, Command::MoveStreetViewCommand());
    RxTimerExtension::AttachRxTimer(*this, 3.0f, [this] { ReachEnding(); });
}

void DownSideCarsController::MoveCars(const std::vector<engine::Ref<engine::Transform>>& cars) {
    for (size_t i = 0; i < cars.size(); ++i) {
        // SetSpeedBased makes moveSpeed units per second instead of a duration: from x 0 at speed
        // 12 the drive takes 10 s. An empty reference is skipped but still uses up its second.
        if (auto* car = cars[i].get())
            tween::LocalMoveX(*car, 120.0f, moveSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).SetDelay(static_cast<float>(i));
    }
}

void DownSideCarsController::ShowCarCamera(bool returnLater) {
    if (isAdamInCar) return;
    auto* model = WaitForTrafficContainer::LiveModel();
    if (!model) return;
    // The old position must be read before the command changes it, or the later return would lead
    // back to the car view.
    const ECameraPosition before = model->CameraPosition.Value();
    ModelViewControllerExtension::SendCommand(*this, Command::ChangeCameraPositionPropCommand(ECameraPosition::Car));
    if (returnLater)
        RxTimerExtension::AttachRxTimer(*this, model->CarCameraDuration, [this, before] {
            ModelViewControllerExtension::SendCommand(*this, Command::ChangeCameraPositionPropCommand(before));
        });
}

void DownSideCarsController::ReachEnding() {
    ModelViewControllerExtension::SendCommand(*this, Command::ReachEndingCommand());
    // Adam's place is judged now, 3 s after the departure, not when the column set off.
    if (!isAdamInCar) UnlockAchievement("L017_A3", kUnlockAfterLine);
}

}  // namespace Codes::Levels::L017::Container::ViewController
