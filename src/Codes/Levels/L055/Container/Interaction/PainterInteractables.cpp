/*
 * Turns Adam's touches into changes of what a stool holds, of Adam's state, and of the window and
 * curtain. A touch enters through InteractWith: a plain stool acts at once through UseWith, while
 * the empty seat, the window and the curtain walk Adam to a move target and act in its arrival
 * handler. Adam's state is read from the live model and changed by sending commands, never written
 * here. In the stools hasItem decides whether the slot is filled, since slottedItem may still name
 * an item that was taken.
 */
#include "Codes/Levels/L055/Container/Interaction/PainterInteractables.h"

#include "Codes/Levels/L055/Container/ViewController/PainterControllers.h"
#include "Codes/Levels/L055/WaitForInspirationAgainMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L055::Container::Interaction {

using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Adam = WaitForInspirationAgainMainActorController;

namespace {
Adam* L055MainActor(InteractableActor* actor) { return actor ? actor->GetMainController<Adam>() : nullptr; }
EAdamState L055State() {
    // Without a live model Adam counts as sitting, the state in which UseWith exchanges nothing
    // and AdamStoolInteractable starts no walk.
    auto* model = WaitForInspirationAgainContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::Sitting;
}
}  // namespace

// ---------------------------------------------------------------- a stool

void StoolInteractable::OnInitialize() {
    WaitForInspirationAgainInteractable::OnInitialize();
    if (auto* item = initialItem.get()) {
        slottedItem = item;
        hasItem = true;
        // The item must know its place as well: ItemController::OnToggleWindow lets it fall only
        // when its location is ByWindow.
        item->SetLocation(location);
    }
}

void StoolInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitForInspirationAgainInteractable::InteractWith(hit, actor);
    if (!actor) return;
    if (auto* adam = L055MainActor(actor)) UseWith(*adam);
}

void StoolInteractable::UseWith(Adam& adam) {
    switch (L055State()) {
        case EAdamState::HoldingItem: {
            // Taken before the exchange, so the slot gets the item Adam came with, whatever
            // PickupItem does to heldItem.
            engine::Ref<ViewController::ItemController> item(adam.heldItem);
            // Adam holding A at a stool with B picks up B and leaves A, with no state command
            // sent; at an empty stool he leaves A and is switched to Standing. This must run
            // before slottedItem is overwritten, or B would be lost.
            if (hasItem)
                adam.PickupItem(slottedItem.get());
            else
                SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Standing));
            slottedItem = item;
            hasItem = true;
            if (auto* it = item.get()) {
                it->SetLocation(location);
                if (auto* slot = itemContainer.get()) {
                    // Parenting with false does not keep the world pose; the resets below then put
                    // the item exactly on the container.
                    it->transform().SetParent(slot, false);
                    it->transform().SetLocalPosition({0, 0, 0});
                    it->transform().SetLocalRotation(engine::Quaternion::identity());
                    it->transform().SetLocalScale({1, 1, 1});
                }
                D::Info("L055: the " + it->gameObject().name() + " is put on the " + gameObject().name());
            }
            break;
        }
        case EAdamState::Standing:
            if (!hasItem) return;
            // slottedItem keeps naming the taken item; clearing hasItem is what empties the stool.
            adam.PickupItem(slottedItem.get());
            hasItem = false;
            break;
        case EAdamState::Sitting: break;
    }
    // An empty stool touched with empty hands has returned above, so Adam does not turn for it.
    if (auto* f = facingPoint.get()) TurnAdam(adam, adam.transform().position(), f->position());
}

// Adam at (2, 1) with the point at (0, 3) is below it, so TurnBack(true); at (2, 3) the heights
// are equal and he gets FaceInteractable(true). Equal x passes false.
void StoolInteractable::TurnAdam(Adam& adam, const engine::Vector3& p, const engine::Vector3& f) {
    if (p.y < f.y)
        adam.TurnBack(p.x > f.x);
    else
        adam.FaceInteractable(p.x > f.x);
}

// ---------------------------------------------------------------- Adam's stool

void AdamStoolInteractable::OnInitialize() {
    StoolInteractable::OnInitialize();
    auto* model = WaitForInspirationAgainContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void AdamStoolInteractable::OnAdamStateChanged(EAdamState state) { gameObject().SetActive(state != EAdamState::Sitting); }

void AdamStoolInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (!actor) return;
    auto* adam = L055MainActor(actor);
    auto* target = interactableMoveTarget.get();
    // Any other case falls through to the plain stool: an item on it is picked up, and a held item
    // is put down or swapped.
    if (adam && target && L055State() == EAdamState::Standing && !hasItem) {
        // The handler is set before the walk starts, so even a walk that ends at once finds it.
        target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnReachedStool(); }));
        adam->MoveToTarget(target, true);
        return;
    }
    StoolInteractable::InteractWith(hit, actor);
}

void AdamStoolInteractable::OnReachedStool() { SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Sitting)); }

// ---------------------------------------------------------------- the window's stool

void WindowStoolInteractable::OnInitialize() {
    StoolInteractable::OnInitialize();
    Listen<Event::NotifyToggleWindowArgs>(*this, [this](const Event::NotifyToggleWindowArgs& a) { OnToggleWindow(a); });
}

void WindowStoolInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (windowOpen) return;
    StoolInteractable::InteractWith(hit, actor);
}

void WindowStoolInteractable::OnToggleWindow(const Event::NotifyToggleWindowArgs& args) {
    // Stored before the early return, because InteractWith needs it on closing and on opening over
    // an empty stool too.
    windowOpen = args.isOpen;
    if (!args.isOpen || !hasItem) return;
    if (auto* item = slottedItem.get())
        if (auto* falling = fallingItemContainer.get()) item->transform().SetParent(falling, true);
    hasItem = false;
    slottedItem = nullptr;
    if (auto* trigger = interactableTrigger.get()) trigger->SetEnabled(false);
    // The timer only gives back the touch area. With 2 s and the window still open after that,
    // InteractWith goes on ignoring touches.
    RxTimerExtension::AttachRxTimer(*this, fallLockoutTime, [this] { EnableTrigger(); });
}

void WindowStoolInteractable::EnableTrigger() {
    if (auto* trigger = interactableTrigger.get()) trigger->SetEnabled(true);
}

// ---------------------------------------------------------------- the window and the curtain

void WindowInteractable::OnInitialize() {
    WaitForInspirationAgainInteractable::OnInitialize();
    auto* model = WaitForInspirationAgainContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void WindowInteractable::OnAdamStateChanged(EAdamState state) {
    gameObject().SetActive(CheckedAdamState(state, "adamState") == EAdamState::Standing);
}

void WindowInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitForInspirationAgainInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = L055MainActor(actor);
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    // Kept as a member because the turn comes at arrival, after this call has returned.
    adam_ = adam;
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnReachedWindow(); }));
    adam->MoveToTarget(target, true);
}

void WindowInteractable::OnReachedWindow() {
    // The command carries the wanted state, so the flag flips first: the first arrival sends true,
    // the second false.
    open = !open;
    SendWhileLive(Command::ToggleWindowCommand(open));
    if (auto* adam = dynamic_cast<Adam*>(adam_.get())) adam->TurnBack(false);
}

void CurtainInteractable::OnInitialize() {
    WaitForInspirationAgainInteractable::OnInitialize();
    auto* model = WaitForInspirationAgainContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void CurtainInteractable::OnAdamStateChanged(EAdamState state) {
    gameObject().SetActive(CheckedAdamState(state, "adamState") == EAdamState::Standing);
}

void CurtainInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitForInspirationAgainInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = L055MainActor(actor);
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnReachedCurtain(); }));
    adam->MoveToTarget(target, true);
}

// Carries no wanted state: CurtainController keeps up or down itself and drops a toggle that
// arrives during its swap.
void CurtainInteractable::OnReachedCurtain() { SendWhileLive(Command::ToggleCurtainCommand()); }

}  // namespace Codes::Levels::L055::Container::Interaction
