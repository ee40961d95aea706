/*
 * Gates the touch area's pointer events with isTouching and replays them on the knob object. A
 * press sets the flag, drags pass only while it is set, and a release clears it. CancelTouch goes
 * through the same release path with an event of its own.
 */
#include "Codes/Modules/MobileInteraction/JoystickEventExecutor.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"

namespace Codes::Modules::MobileInteraction {

void JoystickEventExecutor::Awake() {
    if (uiStick) stickImage = uiStick->gameObject().GetComponent<engine::Image>();
    SetStickAlpha(0.0f);
}

void JoystickEventExecutor::ExecutePointerDown(engine::PointerEvent& eventData, float x, float y) {
    isTouching = true;
    // The base moves before the press is forwarded, so the knob's handlers run with it already at
    // the touched point.
    if (uiRoot) uiRoot->SetLocalPosition(engine::Vector3(x, y, 0.0f));
    SetStickAlpha(kShowAlpha);
    ForwardToStick(eventData, engine::UIEventKind::Down);
}

void JoystickEventExecutor::ExecuteDragging(engine::PointerEvent& eventData) {
    if (!isTouching) return;
    ForwardToStick(eventData, engine::UIEventKind::Drag);
}

void JoystickEventExecutor::ExecutePointerUp(engine::PointerEvent& eventData) {
    if (!isTouching) return;
    // Cleared before forwarding, so a CancelTouch made from within the release handlers returns at
    // once.
    isTouching = false;
    SetStickAlpha(0.0f);
    ForwardToStick(eventData, engine::UIEventKind::Up);
}

void JoystickEventExecutor::CancelTouch() {
    if (!isTouching) return;
    engine::PointerEvent release;
    ExecutePointerUp(release);
}

void JoystickEventExecutor::SetStickAlpha(float alpha) {
    if (!stickImage) return;
    engine::Color c = stickImage->color();
    c.a = alpha;
    stickImage->SetColor(c);
    stickImage->SetRaycastTarget(alpha >= 1.0f);
}

void JoystickEventExecutor::ForwardToStick(engine::PointerEvent& eventData, engine::UIEventKind kind) {
    if (!uiStick) return;
    engine::PointerEvents::Execute(uiStick->gameObject(), eventData, kind);
}

}  // namespace Codes::Modules::MobileInteraction
