/*
 * Folds the presses of all real gamepads and keyboards into one flag per kind each frame, then
 * changes the stored kind only when exactly one flag is set.
 */
#include "Codes/Modules/UISystem/Navigation/LastInputDevice.h"

#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

namespace Codes::Modules::UISystem {

namespace {

bool AnyPressedThisFrame(const engine::InputDevice& device) {
    for (const auto& control : device.allControls())
        if (control->wasPressedThisFrame()) return true;
    return false;
}

}  // namespace

void LastInputDevice::Update() {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    if (!input) return;
    bool gamepad = false, keyboard = false;
    for (engine::InputDevice* device : input->devices()) {
        if (!device || device->isVirtual()) continue;
        // The flag comes first in the OR, so an idle second gamepad can't clear a press found on
        // the first.
        if (device->IsLayout("Gamepad")) gamepad = gamepad || AnyPressedThisFrame(*device);
        else if (device->IsLayout("Keyboard")) keyboard = keyboard || AnyPressedThisFrame(*device);
    }
    if (gamepad != keyboard) kind_ = gamepad ? EInputDeviceKind::Gamepad : EInputDeviceKind::Keyboard;
}

}  // namespace Codes::Modules::UISystem
