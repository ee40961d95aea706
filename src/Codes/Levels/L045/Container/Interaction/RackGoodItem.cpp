/*
 * Knocks goods off the rack when the shopping hand touches them, and keeps that hand within its
 * area. A touch passes through the base interaction, then changes the item's physics and adds to a
 * total shared by all goods.
 */
#include "Codes/Levels/L045/Container/Interaction/RackGoodItem.h"

#include <algorithm>

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L045::Container::Interaction {

using Modules::InteractableSystem::Actors::InteractableActor;
namespace tween = engine::tween;

void RackGoodItem::OnInitialize() {
    // Any of these may be missing; KnockOff checks each and skips its part.
    itemBody = gameObject().GetComponent<engine::Rigidbody2D>();
    itemCollider = gameObject().GetComponent<engine::Collider2D>();
    itemRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void RackGoodItem::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor || !actor->GetMainController<ShoppingMartHand>()) return;
    KnockOff();
    totalInChartPrice_ += price;
}

void RackGoodItem::KnockOff() {
    tween::Scale(transform(), 1.1f, 0.5f).SetTarget(transform());
    if (auto* c = itemCollider.get()) c->SetIsTrigger(false);
    if (auto* b = itemBody.get()) {
        b->SetIsKinematic(false);
        b->SetVelocity({0, 10});
    }
    if (auto* r = itemRenderer.get()) r->SetSortingOrder(0);
}

void ShoppingMartHand::HandleInteraction() {
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

bool ShoppingMartHand::IsExitPickingItems() const {
    const auto p = transform().localPosition();
    // With the corner at (-3, -2), the hand counts as there from x -2.95 and y -1.95 downwards.
    return p.x <= downLeftCorner.x + 0.05f && p.y <= downLeftCorner.y + 0.05f;
}

void ShoppingMartHand::LateUpdate() {
    auto p = transform().localPosition();
    // std::clamp needs its lower bound not above its upper one. The max guarantees that: a left of
    // 2 and a right of -1 pin x at 2.
    p.x = std::clamp(p.x, downLeftCorner.x, std::max(downLeftCorner.x, topRightCorner.x));
    p.y = std::clamp(p.y, downLeftCorner.y, std::max(downLeftCorner.y, topRightCorner.y));
    transform().SetLocalPosition(p);
}

}  // namespace Codes::Levels::L045::Container::Interaction
