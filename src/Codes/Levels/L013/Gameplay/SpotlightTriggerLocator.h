#pragma once
// Marks a trigger collider of the stage spotlight (its main and weak triggers) and names the
// spotlight it belongs to. Adam, the nominees and the special audience react only to colliders
// that carry it.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L013::Container::ViewController {
class SpotlightController;
}

namespace Codes::Levels::L013::Gameplay {

class SpotlightTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpotlightTriggerLocator)
    engine::Ref<Container::ViewController::SpotlightController> ownerSpotlight;
};

}  // namespace Codes::Levels::L013::Gameplay
