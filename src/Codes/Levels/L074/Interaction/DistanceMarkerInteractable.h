#pragma once
// A distance marker by the road. Picking it up puts it in Adam's hands (HoldingMarker) with its
// floor pictures; Adam plants it upright where the ground is dirt (the planted pictures and
// collider size) or drops it elsewhere (the floor collider size, the pictures as they are). Its
// own start replaces the interactable base's: no hint, no walk-to target, no freeze.
#include "Codes/Levels/L074/Container/RoadsideContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L074::Interaction {

class DistanceMarkerInteractable : public Container::RoadsideInteractable {
public:
    ENGINE_TYPE_NAME(DistanceMarkerInteractable)
    engine::Ref<engine::BoxCollider2D> interactableCollider;
    engine::Ref<engine::Transform> plantedMarkerRendererGroup, floorMarkerRendererGroup;
    engine::Vector2 plantedColliderSize{1, 1};
    float targetX = 0.0f;    // scene data no step reads
    float tolerance = 0.0f;  // scene data no step reads
    engine::Vector2 floorColliderSize{1, 1};

    void Start() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void PlantSign(const engine::Vector3& position);
    void DropSign(const engine::Vector3& position);
};

}  // namespace Codes::Levels::L074::Interaction
