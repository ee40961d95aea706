#pragma once
// The statue in the hallway that Adam walks around: every frame it decides from Adam's position
// whether it is drawn over him (sorting order 1) or under him (0). Under him when he is lower on
// the screen than its rectangle, or strictly inside the rectangle's height in its right half;
// over him otherwise (at the rectangle's bottom edge exactly, above it, or in its left half).
// The order is applied only when the decision changes.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L085::Gameplay {

class HallwayStatueSortingOrder : public engine::Component {
public:
    ENGINE_TYPE_NAME(HallwayStatueSortingOrder)

    enum class EStatueOrder { InFrontAdam = 0, BehindAdam = 1 };

    // Scene data.
    engine::Ref<engine::Transform> adam;
    engine::Ref<engine::Transform> bottomLeftPoint;
    engine::Ref<engine::Transform> topRightPoint;
    // Set at start.
    engine::Ref<engine::SpriteRenderer> statueRenderer;
    engine::ReactiveProperty<EStatueOrder> statueOrder{EStatueOrder::BehindAdam};

    // The decision for Adam at `a` against the rectangle from `bl` to `tr`.
    static EStatueOrder Decide(const engine::Vector3& a, const engine::Vector3& bl, const engine::Vector3& tr);

    void Start() override;
    void Update() override { UpdateStatueOrder(); }
    void UpdateStatueOrder();
    void ApplySortingOrder(EStatueOrder order);
};

}  // namespace Codes::Levels::L085::Gameplay
