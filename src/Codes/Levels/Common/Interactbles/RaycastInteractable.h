#pragma once
// RaycastInteractable: an interactable actor preset for pressing by ray (the pressing hand of
// some levels). When it starts it picks MostClosedZ and ByRaycast and moves its own object to
// layer 2, which the actor's collisionLayer leaves out by default, so its ray skips itself. The
// trigger reactions set up at creation stay in place.
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"

namespace Codes::Levels::Common::Interactbles {

class RaycastInteractable : public Modules::InteractableSystem::Actors::InteractableActor {
public:
    ENGINE_TYPE_NAME(RaycastInteractable)
    void Start() override;
};

}  // namespace Codes::Levels::Common::Interactbles
