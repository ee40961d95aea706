/*
 * Runs the hall's props as separate controllers that never call each other: they react to trigger
 * contacts, events and new values of Adam's state, and answer with commands. Touching the box only
 * asks for a state; the state's arrival starts the flight, and the flight's end sends the drop
 * that makes the worn cover appear. Doors and covers share one event among several instances, so
 * each handler first compares the kind it was given with its own. Longer sequences are chained
 * through tween completions and timers, with flags such as inTween and onAdam telling later calls
 * how far the chain has got.
 */
#include "Codes/Levels/L026/Container/ViewController/HallControllers.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L026/SneakOutMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L026::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- doors

void DoorOpenTriggerController::Start() {
    // Without a trigger nothing is subscribed, so the door can then be requested only by a direct
    // call to OpenDoor.
    auto* area = trigger.get();
    if (!area) {
        engine::Log::Error(name() + " : trigger is not set");
        return;
    }
    engine::OnTriggerEnter2DAsObservable(area->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<SneakOutMainActorController>()) OpenDoor();
    });
}

void DoorOpenTriggerController::OpenDoor() { SendWhileLive(Command::OpenDoorCommand(doorToOpen)); }

void DoorController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyOpenDoorArgs>::Create(this, [this](Sender, const Event::NotifyOpenDoorArgs& e) { OnOpenDoor(e.door); }));
}

void DoorController::OnOpenDoor(EDoor door) {
    // A request during the hold does not extend it. With the default times a door ignores requests
    // for 0.3 + 2.0 + 0.3 = 2.6 seconds from the start of opening.
    if (door != doorType || inTween) return;
    OpenDoor();
}

void DoorController::OpenDoor() {
    auto* door = doorTransform.get();
    if (!door) {
        engine::Log::Error(name() + " : doorTransform is not set");
        return;
    }
    // Set before the tween starts, so a second request in the same frame is already dropped, and
    // after the null check, so a missing transform does not leave the door locked.
    inTween = true;
    tween::ScaleX(*door, openScale, openTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { HoldOpen(); });
}

void DoorController::HoldOpen() { RxTimerExtension::AttachRxTimer(*this, remainOpenTime, [this] { CloseDoor(); }); }

void DoorController::CloseDoor() {
    auto* door = doorTransform.get();
    if (!door) {
        // With no transform there is no closing tween to clear the flag, and the door would refuse
        // every later request.
        inTween = false;
        return;
    }
    tween::ScaleX(*door, 1.0f, openTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { inTween = false; });
}

// ---- the worn cover item

void CoverBodyItemController::Start() {
    if (auto* model = SneakOutContainer::StartingModel()) model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDropCoverItemArgs>::Create(this, [this](Sender, const Event::NotifyDropCoverItemArgs& e) {
            OnDropCoverItem(e.hallItemType, e.position);
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveCoverArgs>::Create(
                   this, [this](Sender, const Event::NotifyMoveCoverArgs& e) { OnMoveCover(e.isMoving); }));
    // Runs last, so a subclass's hook finds the event handlers already registered.
    OnInitialize();
}

// The new value itself is ignored: entering WearingBox also hides the cover. The drop must
// therefore come after the state change, as it does when the box's flight ends, or the cover would
// vanish again.
void CoverBodyItemController::OnAdamStateChanged(EAdamState) {
    auto* item = itemTransform.get();
    // active tells a worn cover from one already hidden, so a state change with nothing worn makes
    // no puff.
    if (active && item) {
        if (auto* puff = resetPoof.get()) {
            puff->transform().SetPosition(item->position());
            puff->Play();
        }
    }
    active = false;
    if (item) item->gameObject().SetActive(false);
}

void CoverBodyItemController::OnDropCoverItem(EHallItemType type, const engine::Vector3& position) {
    if (type != coverType) return;
    active = true;
    if (auto* item = itemTransform.get()) item->gameObject().SetActive(true);
    DropAt(position);
}

void CoverBodyItemController::DropAt(const engine::Vector3& position) {
    auto* item = itemTransform.get();
    if (!item) {
        engine::Log::Error(name() + " : itemTransform is not set");
        return;
    }
    // OnMoveCover also tweens this local y, so a tween still running would fight the drop. The
    // position below is in world space; the tween then changes only the local height, keeping the
    // drop's x and z.
    tween::Kill(*item, false);
    item->SetPosition(position);
    tween::LocalMoveY(*item, idleY, dropTime);
}

void CoverBodyItemController::OnMoveCover(bool isMoving) {
    auto* swing = idleSwingControl.get();
    auto* item = itemTransform.get();
    if (isMoving) {
        if (swing) swing->FadeIn(transitionTime, 0);
    } else if (swing) {
        swing->FadeOut(transitionTime, 0);
    }
    // The height does not depend on the swing control: without one the cover still lifts and
    // settles.
    if (item) tween::LocalMoveY(*item, isMoving ? hoverY : idleY, transitionTime);
}

// ---- the box

void BoxController::Start() {
    // The start place is stored before the handlers are registered, because ResetBoxTransform puts
    // the box back to it.
    if (auto* box = boxTransform.get()) {
        initialBoxLocalPosition = box->localPosition();
    } else {
        engine::Log::Error(name() + " : boxTransform is not set");
    }
    if (auto* model = SneakOutContainer::StartingModel()) model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyInteractHallItemArgs>::Create(
                   this, [this](Sender, const Event::NotifyInteractHallItemArgs& e) { OnInteractHallItem(e.hallItemType); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBreakoutArgs>::Create(this, [this](Sender, const Event::NotifyBreakoutArgs&) { OnBreakout(); }));
}

// Only the state is requested here. FlyOntoAdam is called from OnAdamStateChanged, so the box
// flies whichever way WearingBox was reached.
void BoxController::OnInteractHallItem(EHallItemType type) {
    if (type == EHallItemType::Box) SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::WearingBox));
}

void BoxController::OnAdamStateChanged(EAdamState state) {
    switch (CheckedEnum(state, kAdamStateCount, "adamState")) {
        case EAdamState::WearingBox:
            FlyOntoAdam();
            onAdam = true;
            break;
        case EAdamState::DefaultWalk:
            // Only a walk that follows WearingBox brings the box back; after any other state there
            // is nothing to reset and no puff.
            if (!onAdam) break;
            // The flight must stop before the reset: running tweens would carry the box away from
            // its start place again, and the slide's completion would hide it and send a drop.
            StopFlight();
            ResetBoxTransform();
            if (auto* box = boxTransform.get()) box->gameObject().SetActive(true);
            PlayPoof();
            onAdam = false;
            break;
        case EAdamState::RunningBack:
        case EAdamState::WearingPot:
        case EAdamState::InPot:
        case EAdamState::ReadyToEnd:
            // Out of the box while it still flies: the flight stops short of its drop, and the box
            // is hidden as at the flight's end; the next DefaultWalk brings it back (onAdam holds).
            if (!IsFlying()) break;
            StopFlight();
            if (auto* box = boxTransform.get()) box->gameObject().SetActive(false);
            break;
    }
}

void BoxController::StopFlight() {
    turn_.Kill();
    rise_.Kill();
    slide_.Kill();
}

void BoxController::FlyOntoAdam() {
    auto* box = boxTransform.get();
    if (!box) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* adam = manager ? manager->GetMainActorComponent() : nullptr;
    if (!adam) {
        engine::Log::Error(name() + " : there is no main actor to fly onto");
        return;
    }
    const float adamX = adam->transform().position().x;
    // The turn is relative and may pass 360 degrees; taken as a plain target angle, 360 would
    // equal 0 and the box would not spin.
    turn_ = tween::LocalRotate(*box, {0, 0, boxRotateAmount}, boxRotateTime, engine::RotateMode::Beyond360)
                .SetRelative()
                .SetEase(engine::Ease::Linear);
    rise_ = tween::LocalMoveY(*box, boxFloatHeight, boxFloatTime).SetEase(engine::Ease::OutQuart);
    // The slide alone carries the completion and is what IsFlying watches, so it has to be the
    // last of the three to end. By default the turn takes 0.4 seconds and the rise and slide 0.5;
    // a longer boxRotateTime would be cut off from view when the box hides.
    slide_ = tween::MoveX(*box, adamX, boxFloatTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { OnFlightComplete(); });
}

void BoxController::OnFlightComplete() {
    auto* box = boxTransform.get();
    if (!box) return;
    // Hiding the box leaves its transform in place, so the position sent below is still where the
    // flight ended, and the worn cover takes over from there.
    box->gameObject().SetActive(false);
    SendWhileLive(Command::DropCoverItemCommand(EHallItemType::Box, box->position()));
}

void BoxController::ResetBoxTransform() {
    if (auto* box = boxTransform.get()) {
        box->SetLocalPosition(initialBoxLocalPosition);
        // The rotation goes to zero, not to a stored scene value; only the position is remembered
        // from the start.
        box->SetLocalEulerAngles({0, 0, 0});
    }
}

void BoxController::PlayPoof() {
    if (auto* puff = boxPoof.get()) {
        puff->Play();
    } else {
        engine::Log::Error(name() + " : boxPoof is not set");
    }
}

void BoxController::OnBreakout() {
    auto* model = SneakOutContainer::LiveModel();
    // Presses in any other state are left alone, since the same breakout event also serves Adam in
    // the pot.
    if (!model || model->AdamState.Value() != EAdamState::WearingBox) return;
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::DefaultWalk));
    PlayPoof();
}

// ---- the phone

void PhoneController::Start() {
    if (auto* animator = introAnimation.get()) {
        animator->SetEnabled(false);
    } else {
        engine::Log::Error(name() + " : introAnimation is not set");
    }
    SneakOutContainer::StartingModel();
    // This subscription is what lets the flow reach OnIntroductionEnter, so it comes after the
    // animator has been switched off.
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void PhoneController::OnIntroductionEnter() {
    if (auto* animator = introAnimation.get()) animator->SetEnabled(true);
}

}  // namespace Codes::Levels::L026::Container::ViewController
