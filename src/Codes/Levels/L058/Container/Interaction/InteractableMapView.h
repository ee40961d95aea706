#pragma once
// The map board: each touch opens Adam's map view, or closes it when it is open. The board's
// freeze settings hold his body while the map is open; closing the map releases it.
#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"

namespace Codes::Levels::L058::Container::Interaction {

class InteractableMapView : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(InteractableMapView)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L058::Container::Interaction
