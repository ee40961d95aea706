#pragma once
// JoystickEventExecutor: moves the stick's base to the touched point, shows the knob while a
// finger is down and hands each press, drag and release on to the knob object, whose
// ScreenVirtualJoystick turns them into the stick value. Drags and releases that arrive while no
// finger is down are dropped. A second press while touching repeats the press (the base moves,
// the stick is pressed again).
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Codes::Modules::MobileInteraction {

class JoystickEventExecutor : public engine::Component {
public:
    ENGINE_TYPE_NAME(JoystickEventExecutor)

    engine::Ref<engine::RectTransform> uiRoot;   // the stick's base, in the touch area's space
    engine::Ref<engine::RectTransform> uiStick;  // the knob (carries the stick and an image)
    engine::Ref<engine::Image> stickImage;       // taken from uiStick when the executor wakes
    bool isTouching = false;
    static constexpr float kShowAlpha = 1.0f;

    // Takes the knob's image and hides it.
    void Awake() override;

    void ExecutePointerDown(engine::PointerEvent& eventData, float x, float y);
    void ExecuteDragging(engine::PointerEvent& eventData);
    void ExecutePointerUp(engine::PointerEvent& eventData);
    // Ends a touch that is still down (the panel closes under the finger): the knob is hidden and
    // the stick gets its release, so the actor does not keep walking. Nothing when idle.
    void CancelTouch();
    // Alpha of the knob image (colour kept); the image takes hits exactly when alpha >= 1.
    void SetStickAlpha(float alpha);

private:
    void ForwardToStick(engine::PointerEvent& eventData, engine::UIEventKind kind);
};

}  // namespace Codes::Modules::MobileInteraction
