/*
 * Turns a touch index into a point suited to the canvas's render mode: the index is checked
 * against the current touch list, then the screen position is passed through or mapped by way of
 * the canvas rectangle.
 */
#include "Codes/TouchUI/TouchUtil.h"

#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/RectTransform.h"

namespace Codes::TouchUI {

engine::Vector3 TouchUtil::TouchPosition(const engine::Canvas& canvas, int touchIndex) {
    engine::InputSystem* system = engine::InputSystem::CurrentOrNull();
    engine::Touchscreen* screen = system ? system->touchscreen() : nullptr;
    // Zero is also a valid corner position on an overlay canvas, so a caller cannot tell a missing
    // touch from one at the origin by the result.
    if (!screen || touchIndex < 0) return engine::Vector3::zero();
    const auto touches = screen->touches();
    if (touchIndex >= static_cast<int>(touches.size())) return engine::Vector3::zero();
    const engine::Vector2 screenPoint = touches[static_cast<size_t>(touchIndex)].position;

    switch (canvas.renderMode()) {
        case engine::RenderMode::ScreenSpaceOverlay:
            return engine::Vector3(screenPoint, 0.0f);
        case engine::RenderMode::ScreenSpaceCamera: {
            engine::RectTransform* rect = canvas.rectTransform();
            if (!rect) return engine::Vector3::zero();
            engine::Vector2 local;
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, canvas.worldCamera(),
                                                                             local);
            // The local point lies in the rectangle's own plane, hence z 0 before the transform.
            return canvas.transform().TransformPoint(engine::Vector3(local, 0.0f));
        }
        default:
            return engine::Vector3::zero();
    }
}

}  // namespace Codes::TouchUI
