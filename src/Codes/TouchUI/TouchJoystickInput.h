#pragma once
// TouchJoystickInput: the component meant to carry a touch joystick's values into a player's
// input. It only marks itself initialised; it reads nothing and sends nothing.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::TouchUI {

class TouchJoystick;

class TouchJoystickInput : public engine::Component {
public:
    ENGINE_TYPE_NAME(TouchJoystickInput)

    int playerId = 0;
    std::string controllerTag;
    engine::Ref<TouchJoystick> joystick;
    bool useUpdateCallbacks = false;
    bool isInitialized = false;
    int buttonCount = 0;
    int axisCount = 0;
    std::vector<float> axisValues;
    std::vector<bool> buttonValues;

    void Awake() override { isInitialized = true; }
    void Update() override {
        if (!isInitialized) isInitialized = true;
    }
};

}  // namespace Codes::TouchUI
