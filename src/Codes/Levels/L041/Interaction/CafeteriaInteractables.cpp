/*
 * Turns a touch on the counter or a tray slot into a walk for Adam, with the real effect held in a
 * handler that runs when he reaches the move target. At the counter that handler puts the model
 * into Serving, and the model's later change to FreeWalking walks him out again. Tray slots pass a
 * tray's Transform to or from Adam, so after each exchange one side refers to it and the other
 * does not. The burger bar's sorting is separate and follows trigger enter and exit alone.
 */
#include "Codes/Levels/L041/Interaction/CafeteriaInteractables.h"

#include "Codes/Levels/L041/WaitInCafeteriaMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L041::Interaction {

using Container::EAdamState;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace Command = Container::Command;
namespace Event = Container::Event;

// ---------------------------------------------------------------- the counter

void CounterInteractable::OnInitialize() {
    Container::WaitInCafeteriaInteractable::OnInitialize();
    // The subscription delivers the current value at once, so the handler already runs here;
    // adamInGame is still false then and keeps it from moving anyone.
    Container::WaitInCafeteriaContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    // These two events open and close the counter. The flag is read when Adam arrives and not at
    // the touch, so a counter that closes while he is walking does not take him.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyToppleCratesArgs>::Create(this, [this](Sender, const Event::NotifyToppleCratesArgs&) { activated = true; }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyReturnToCookingArgs>::Create(this, [this](Sender, const Event::NotifyReturnToCookingArgs&) { activated = false; }));
    // Switched off last, once the subscriptions are in place.
    gameObject().SetActive(false);
}

void CounterInteractable::OnAdamStateChanged(EAdamState state) {
    // FreeWalking means that service is over. adamInGame filters out a FreeWalking that comes
    // before Adam has served here.
    if (state != EAdamState::FreeWalking || !adamInGame) return;
    if (auto* adam = cacheMainActor.get()) adam->MoveToTarget(returnWalk.get(), true);
}

void CounterInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    Container::WaitInCafeteriaInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = actor->GetMainController<WaitInCafeteriaMainActorController>();
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    // The handler runs after this call has returned, so it carries Adam as a Ref and not as a raw
    // pointer.
    engine::Ref<WaitInCafeteriaMainActorController> adamRef(adam);
    // Bound before MoveToTarget, so the handler is in place however soon the walk ends.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this, adamRef] {
        if (!activated) return;
        // OnAdamStateChanged ignores Serving, so the two fields below may be filled after the
        // command; they matter at the next FreeWalking.
        Send<Command::SwitchAdamStateCommand>(EAdamState::Serving);
        adamInGame = true;
        cacheMainActor = adamRef;
    }));
    adam->MoveToTarget(target, true);
}

// ---------------------------------------------------------------- the trash can

void TrashCanInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    Container::WaitInCafeteriaInteractable::InteractWith(hit, actor);
    if (!actor) return;
    // Arrival has no effect of its own here, and this method starts no walk.
    if (auto* target = interactableMoveTarget.get()) target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [] {}));
}

// ---------------------------------------------------------------- the tray slots

void TraySlotInteractable::OnInitialize() {
    Container::WaitInCafeteriaInteractable::OnInitialize();
    // tray is the run-time content. Without an initialTray the slot starts empty and can only
    // receive one.
    tray = initialTray;
}

void TraySlotInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    Container::WaitInCafeteriaInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = actor->GetMainController<WaitInCafeteriaMainActorController>();
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    const bool putDown = adam->IsHoldingTray();
    // Exactly one tray must exist between Adam and the slot. If both have one, or neither does,
    // the touch ends before any walk.
    if (putDown ? tray.get() != nullptr : tray.get() == nullptr) return;
    engine::Ref<WaitInCafeteriaMainActorController> adamRef(adam);
    // The direction is fixed at the touch through putDown, while Adam is looked up again because
    // he may be gone by the time of arrival.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this, adamRef, putDown] {
        auto* a = adamRef.get();
        if (!a) return;
        if (putDown)
            PutTrayDown(*a);
        else
            TakeTray(*a);
    }));
    adam->MoveToTarget(target, true);
}

void TraySlotInteractable::PutTrayDown(WaitInCafeteriaMainActorController& adam) {
    // PutDownTray clears Adam's hold and returns the tray, which makes the slot its new holder.
    tray = adam.PutDownTray();
    auto* t = tray.get();
    if (!t) return;
    // The local pose is relative to the parent, so it has to be reset after the parent changes.
    t->SetParent(trayContainer.get(), true);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale({1, 1, 1});
}

void TraySlotInteractable::TakeTray(WaitInCafeteriaMainActorController& adam) {
    // Adam takes the tray before the slot forgets it; the other way round he would be handed null.
    adam.PickUpTray(tray.get());
    tray = nullptr;
}

// ---------------------------------------------------------------- the burger bar's sorting

void BurgerBarLayerChanger::Start() {
    // Done ahead of the area check, so the group starts off even when no trigger area is set.
    if (auto* group = alternateSortingPoint.get()) group->SetEnabled(false);
    auto* area = layerChangeTrigger.get();
    if (!area) return;
    engine::OnTriggerEnter2DAsObservable(area->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<WaitInCafeteriaMainActorController>()) OnActorEnter();
    });
    engine::OnTriggerExit2DAsObservable(area->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<WaitInCafeteriaMainActorController>()) OnActorExit();
    });
}

void BurgerBarLayerChanger::OnActorEnter() {
    if (auto* group = alternateSortingPoint.get()) group->SetEnabled(true);
}

void BurgerBarLayerChanger::OnActorExit() {
    if (auto* group = alternateSortingPoint.get()) group->SetEnabled(false);
}

}  // namespace Codes::Levels::L041::Interaction
