/*
 * Turns a hand's interactions into held window buttons and grabbed suitcase items, and keeps the
 * stacking order of the items. A grab asks the tracker for the highest order given out, takes the
 * next one and reports it back, which may renumber all items, the grabbed one included. Items get
 * their tracker when it starts. Drawing order, local depth and object name all follow from one
 * order number and have to change together.
 */
#include "Codes/Levels/L032/Container/Interaction/DriveInteractables.h"

#include <algorithm>

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L032::Container::Interaction {

namespace tween = engine::tween;
using Modules::InteractableSystem::Actors::InteractableActor;

// ---- the window buttons

void WindowButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (isPressed) return;
    InteractableItemStatic::InteractWith(hit, actor);
    isPressed = true;
    if (auto* b = button.get()) tween::LocalMove(b->transform(), pressedPosition, 0.1f).SetEase(engine::Ease::InCubic).SetTarget(b->transform());
}

void WindowButtonInteractable::OnInitialize() {
    // The subscription calls back at once with the current value; isPressed is still false then,
    // so the button stays where it is.
    DriveToAirportContainer::StartingModel()->IsMainActorInteracted.Subscribe(*this, [this](bool) {
        if (isPressed) Release();
    });
}

void WindowButtonInteractable::OnTriggerExit2D(engine::Collider2D& other) {
    if (isPressed && other.gameObject().GetComponent<InteractableActor>()) Release();
}

void WindowButtonInteractable::Release() {
    // The flag drops before the 0.1 s move begins, so the car window, which polls IsPressed, stops
    // without waiting for the button to come up.
    isPressed = false;
    if (auto* b = button.get()) tween::LocalMove(b->transform(), releasedPosition, 0.1f).SetEase(engine::Ease::OutSine).SetTarget(b->transform());
}

// ---- the suitcase items

void SuitcaseItemInteractable::Awake() {
    InteractableItemStatic::Awake();
    // Must be taken before the first SetSortingOrder, which overwrites the object's name. Building
    // each name from baseName keeps the order suffix from piling up.
    baseName = gameObject().name();
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!itemRigidbody) itemRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!itemCollider) itemCollider = gameObject().GetComponent<engine::Collider2D>();
    if (auto* c = itemCollider.get()) c->SetIsTrigger(true);
}

int SuitcaseItemInteractable::GetSortingOrder() const {
    auto* r = spriteRenderer.get();
    return r ? r->sortingOrder() : 0;
}

void SuitcaseItemInteractable::SetSortingOrder(int order) {
    if (auto* r = spriteRenderer.get()) r->SetSortingOrder(order);
    if (auto* n = nameRenderer.get()) n->SetSortingOrder(order);
    UpdateDepth(order);
    UpdateOrderName(order);
}

// A higher order gives a more negative z: order 3 lies at -0.000003, order 40 at -0.00004. Depth
// thus agrees with the drawing order.
void SuitcaseItemInteractable::UpdateDepth(int order) {
    const auto p = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, kDepthPerOrder * static_cast<float>(order)});
}

void SuitcaseItemInteractable::UpdateOrderName(int order) { gameObject().SetName(baseName + ", order: " + std::to_string(order)); }

void SuitcaseItemInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // The base interaction has already run here, even for an item that is held; the guard covers
    // just the pick itself.
    if (isPicked) return;
    SendWhileLive(Command::PickItemCommand(this));
    isPicked = true;
    if (auto* b = itemRigidbody.get()) b->SetAngularDrag(10);
    if (auto* c = itemCollider.get()) c->SetIsTrigger(false);
    auto* t = tracker.get();
    // With 12 items dealt, the first grab gets order 13 and the next 14. Without a tracker the
    // item rises one above its own order.
    const int order = (t ? t->GetHighestOrder() : GetSortingOrder()) + 1;
    if (auto* r = spriteRenderer.get()) r->SetSortingOrder(order);
    if (auto* n = nameRenderer.get()) n->SetSortingOrder(order);
    // The renderer must carry the new order before this call, because a renumbering sorts by it.
    // When the top is 40, the grab gives 41 and the item comes back with order n, so the lines
    // below read the order again instead of using the local value.
    if (t) t->SetHighestOrder(order);
    // After a renumbering the item carries its new order.
    if (auto* n = nameRenderer.get()) n->SetSortingOrder(GetSortingOrder());
    UpdateDepth(GetSortingOrder());
    UpdateOrderName(GetSortingOrder());
    auto& tr = transform();
    tween::Kill(tr);
    // Only items lying right of x 0.97 punch (the scale is not what is tested).
    if (tr.localPosition().x > 0.97f) {
        tween::PunchScale(tr, {-0.03f, -0.03f, -0.03f}, 0.2f, 10, 1.0f).SetEase(engine::Ease::InOutSine).SetTarget(tr).OnComplete(*this, [this] {
            // The punch starts from the current scale, which a killed tween may have left off 1;
            // this brings it to exactly 1.
            tween::Scale(transform(), 1.0f, 0.1f).SetTarget(transform());
        });
    }
}

// The sorting order is left alone, so a released item stays on top of the pile where it was
// dropped.
void SuitcaseItemInteractable::BeReleased() {
    isPicked = false;
    if (auto* b = itemRigidbody.get()) {
        b->SetAngularDrag(2);
        b->SetVelocity({0, 0});
        b->SetAngularVelocity(0);
    }
    if (auto* c = itemCollider.get()) c->SetIsTrigger(true);
    tween::PunchScale(transform(), {-0.03f, -0.03f, -0.03f}, 0.2f, 10, 1.0f).SetEase(engine::Ease::InOutSine).SetTarget(transform());
}

// ---- the tracker

void SuitcaseItemsTracker::Start() {
    // Two lists, shuffled apart, so that chance cannot deal a named item above a filler. With 3
    // named items and 5 fillers the orders are 1 to 3 and 4 to 8, and the first grab gets 9.
    std::vector<SuitcaseItemInteractable*> named;
    std::vector<SuitcaseItemInteractable*> fillers;
    for (auto* item : gameObject().GetComponentsInChildren<SuitcaseItemInteractable>()) {
        (item->GetItemType() == EItemType::Normal ? fillers : named).push_back(item);
    }
    using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
    ListExtensions::Shuffle(fillers);
    ListExtensions::Shuffle(named);
    items.clear();
    for (auto* i : named) items.emplace_back(i);
    for (auto* i : fillers) items.emplace_back(i);
    for (size_t i = 0; i < items.size(); ++i) {
        if (auto* item = items[i].get()) {
            item->SetTracker(this);
            item->SetSortingOrder(static_cast<int>(i) + 1);
        }
    }
    highestSortingOrder = static_cast<int>(items.size());
}

void SuitcaseItemsTracker::SetHighestOrder(int order) {
    // Stored first, since a renumbering replaces it with the item count. With 40 or more items
    // each grab goes over the limit and renumbers.
    highestSortingOrder = order;
    if (order > kMaxSortingOrder) RepackSortingOrders();
}

void SuitcaseItemsTracker::RepackSortingOrders() {
    // Items that no longer exist go first, because the sort and the loop below dereference without
    // a test. Orders 3, 7 and 41 become 1, 2 and 3.
    std::erase_if(items, [](const engine::Ref<SuitcaseItemInteractable>& r) { return !r; });
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    for (size_t i = 0; i < items.size(); ++i) items[i]->SetSortingOrder(static_cast<int>(i) + 1);
    highestSortingOrder = static_cast<int>(items.size());
}

}  // namespace Codes::Levels::L032::Container::Interaction
