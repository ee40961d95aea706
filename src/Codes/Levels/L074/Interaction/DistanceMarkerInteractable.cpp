/*
 * Moves a distance marker between lying on the floor, being held and standing planted, by
 * switching its two picture groups and its collider size. Picking it up sets Adam's state, but
 * PlantSign and DropSign don't, so their caller has to end the holding.
 */
#include "Codes/Levels/L074/Interaction/DistanceMarkerInteractable.h"

#include "Codes/Levels/L074/RoadsideMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L074::Interaction {

using MorvLib::Core::Logger::D;

void DistanceMarkerInteractable::Start() {
    // The scene's collider size is saved before PlantSign can overwrite it; DropSign needs it to
    // restore the floor size.
    if (auto* box = interactableCollider.get()) floorColliderSize = box->size();
    if (auto* planted = plantedMarkerRendererGroup.get()) planted->gameObject().SetActive(false);
}

void DistanceMarkerInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    Container::RoadsideInteractable::InteractWith(hit, actor);
    auto* adam = actor ? actor->GetMainController<RoadsideMainActorController>() : nullptr;
    if (!adam) return;
    Send<Container::Command::SwitchAdamStateCommand>(EAdamState::HoldingMarker);
    adam->PickupItem(*this, transform());
    // The marker may have been standing in the dirt, so the floor pictures come back here.
    // DropSign relies on this and changes only position and collider.
    if (auto* planted = plantedMarkerRendererGroup.get()) planted->gameObject().SetActive(false);
    if (auto* floor = floorMarkerRendererGroup.get()) floor->gameObject().SetActive(true);
}

void DistanceMarkerInteractable::PlantSign(const engine::Vector3& position) {
    transform().SetPosition(position);
    if (auto* floor = floorMarkerRendererGroup.get()) floor->gameObject().SetActive(false);
    if (auto* planted = plantedMarkerRendererGroup.get()) planted->gameObject().SetActive(true);
    if (auto* box = interactableCollider.get()) box->SetSize(plantedColliderSize);
    D::Info("L074: the marker is planted in the dirt");
}

void DistanceMarkerInteractable::DropSign(const engine::Vector3& position) {
    transform().SetPosition(position);
    if (auto* box = interactableCollider.get()) box->SetSize(floorColliderSize);
    D::Info("L074: the marker is dropped");
}

}  // namespace Codes::Levels::L074::Interaction
