#pragma once
// The touch stick's settings asset; MobileInteractionSystem copies it into the stick when it
// starts.
#include "engine/resources/Resources.h"

namespace Codes::Modules::MobileInteraction::Configs {

class ScreenVirtualJoystickConfig : public engine::Asset {
public:
    float moveThreshold = 0.3f;
    int angleThreshold = 0;
    bool isMoveNormalizedValue = true;
};

}  // namespace Codes::Modules::MobileInteraction::Configs
