/*
 * Moves the tyre between Adam's hands and the physics world. While it is carried, simulation stays
 * off and its body hangs on Adam; both ways of letting go need the rigidbody and switch simulation
 * back on. Adam, found through the interacting actor, keeps the reference through which he later
 * calls the throw or the drop.
 */
#include "Codes/Levels/L074/Interaction/TireInteractable.h"

#include "Codes/Levels/L074/RoadsideMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Random.h"

namespace Codes::Levels::L074::Interaction {

void TireInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    Container::RoadsideInteractable::InteractWith(hit, actor);
    auto* adam = actor ? actor->GetMainController<RoadsideMainActorController>() : nullptr;
    if (!adam) return;
    Send<Container::Command::SwitchAdamStateCommand>(EAdamState::HoldingTire);
    if (auto* body = tireBodyTransform.get()) adam->PickupItem(*this, *body);
    if (auto* rb = tireRigidbody.get()) rb->SetSimulated(false);
}

void TireInteractable::ThrowTire(float x, float y) {
    auto* rb = tireRigidbody.get();
    if (!rb) return;
    rb->SetSimulated(true);
    // Motion the body still carries would add to the impulse, so the throw starts from rest.
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0.0f);
    rb->AddForce({x, y}, engine::ForceMode2D::Impulse);
    // With the default of 15, a draw of 0.3 gives -15 and a draw of 0.5 gives +15.
    const float spin = engine::Random::value() < 0.5f ? -throwTorqueImpulse : throwTorqueImpulse;
    rb->AddTorque(spin, engine::ForceMode2D::Impulse);
}

void TireInteractable::DropTire() {
    auto* rb = tireRigidbody.get();
    if (!rb) return;
    rb->SetSimulated(true);
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0.0f);
}

}  // namespace Codes::Levels::L074::Interaction
