/*
 * Toggles Adam's map view on a touch: once the base class has handled the interaction, his
 * controller is looked up through the touching actor, and a touch by an actor without that
 * controller changes nothing more.
 */
#include "Codes/Levels/L058/Container/Interaction/InteractableMapView.h"

#include "Codes/Levels/L058/UberRoadWaitMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"

namespace Codes::Levels::L058::Container::Interaction {

void InteractableMapView::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = actor->GetMainController<UberRoadWaitMainActorController>();
    if (!adam) return;
    if (adam->IsCheckMap())
        adam->ExitMapView();
    else
        adam->EnterMapView();
}

}  // namespace Codes::Levels::L058::Container::Interaction
