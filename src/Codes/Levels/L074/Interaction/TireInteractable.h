#pragma once
// The loose tyre. Interacting picks it up at once, without walking: Adam holds the tyre
// (HoldingTire), its body goes into his hands and its simulation is switched off. ThrowTire
// lets it fly: simulation on, velocity and spin cleared, the throw's impulse, and a spin impulse
// of throwTorqueImpulse whose sign is a coin toss.
#include "Codes/Levels/L074/Container/RoadsideContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L074::Interaction {

class TireInteractable : public Container::RoadsideInteractable {
public:
    ENGINE_TYPE_NAME(TireInteractable)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> tireRigidbody;
    engine::Ref<engine::Transform> tireBodyTransform;
    float throwTorqueImpulse = 15.0f;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ThrowTire(float x, float y);
    // Lets the tyre fall where it is, its simulation on, without a push or a spin (and without a
    // draw of the shared generator, so a kick leaves the seeded throws as they were).
    void DropTire();
};

}  // namespace Codes::Levels::L074::Interaction
