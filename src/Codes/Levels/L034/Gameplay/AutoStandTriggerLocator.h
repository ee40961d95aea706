#pragma once
// Marks the trigger area at which Adam, seated on the front side of the belt, stands up by
// himself (the flow shows it once the time for Vickey's return has run out while he sits).
#include "engine/scene/Component.h"

namespace Codes::Levels::L034::Gameplay {

class AutoStandTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(AutoStandTriggerLocator)
};

}  // namespace Codes::Levels::L034::Gameplay
