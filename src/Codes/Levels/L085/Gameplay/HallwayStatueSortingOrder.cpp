/*
 * Feeds Adam's and the corner markers' world positions through a pure decision into a reactive
 * property, whose subscriber sets the renderer's sorting order.
 */
#include "Codes/Levels/L085/Gameplay/HallwayStatueSortingOrder.h"

#include "engine/scene/GameObject.h"

namespace Codes::Levels::L085::Gameplay {

HallwayStatueSortingOrder::EStatueOrder HallwayStatueSortingOrder::Decide(const engine::Vector3& a, const engine::Vector3& bl,
                                                                          const engine::Vector3& tr) {
    if (a.y < bl.y) return EStatueOrder::BehindAdam;
    // Only x and y count. With corners (0, 0) and (4, 2) the middle is x = 2, so Adam at (3, 1)
    // gives BehindAdam and at (1, 1) InFrontAdam.
    if (bl.y < a.y && a.y < tr.y && a.x >= bl.x + (tr.x - bl.x) * 0.5f) return EStatueOrder::BehindAdam;
    return EStatueOrder::InFrontAdam;
}

void HallwayStatueSortingOrder::Start() {
    // Fetched before subscribing, since ApplySortingOrder does nothing without a renderer.
    statueRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    statueOrder.Subscribe(*this, [this](EStatueOrder order) { ApplySortingOrder(order); });
}

void HallwayStatueSortingOrder::UpdateStatueOrder() {
    auto* a = adam.get();
    auto* bl = bottomLeftPoint.get();
    auto* tr = topRightPoint.get();
    if (!a || !bl || !tr) return;
    statueOrder.SetValue(Decide(a->position(), bl->position(), tr->position()));
}

void HallwayStatueSortingOrder::ApplySortingOrder(EStatueOrder order) {
    if (auto* r = statueRenderer.get()) r->SetSortingOrder(order == EStatueOrder::InFrontAdam ? 1 : 0);
}

}  // namespace Codes::Levels::L085::Gameplay
