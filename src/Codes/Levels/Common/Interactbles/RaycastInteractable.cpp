/*
 * Overwrites three settings once in Start, so values given earlier to the filter, detection method
 * or layer do not last.
 */
#include "Codes/Levels/Common/Interactbles/RaycastInteractable.h"

#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Interactbles {

void RaycastInteractable::Start() {
    filter = Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedZ;
    detectionMethod = EDetectionMethod::ByRaycast;
    gameObject().SetLayer(2);
}

}  // namespace Codes::Levels::Common::Interactbles
