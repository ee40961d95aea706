#pragma once
// Marks the collider of Adam's floating body (the platforms' land triggers and the seagulls look
// for it).
#include "engine/scene/Component.h"

namespace Codes::Levels::L019::Gameplay {

class AdamFloatLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamFloatLocator)
};

}  // namespace Codes::Levels::L019::Gameplay
