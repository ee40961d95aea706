/*
 * Lets one finger drag a stick around a centre and reports the stick's offset as two axes. A press
 * claims the pointer and places the stick at once through the drag handler; a release hands the
 * stick to the per-frame update, which eases it back. Start has to find the stick, a canvas and
 * the centre reference first, or the component disables itself. The axes are read from the stick's
 * position, so they fade to zero during the return rather than dropping at release.
 */
#include "Codes/TouchUI/TouchJoystick.h"

#include <cmath>

#include "Codes/TouchUI/TouchUtil.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Codes::TouchUI {

using MorvLib::Core::Logger::D;

float TouchJoystick::Horizontal() const {
    if (!StickRect) return 0.0f;
    // Measured in units of Radio and not clamped: with Radio 10, a stick 50 to the right of the
    // centre gives 5.
    return (StickRect->position().x - _centerPosition.x) / Radio;
}

float TouchJoystick::Vertical() const {
    if (!StickRect) return 0.0f;
    return (StickRect->position().y - _centerPosition.y) / Radio;
}

int TouchJoystick::GetTouchID() const {
    engine::InputSystem* system = engine::InputSystem::CurrentOrNull();
    engine::Touchscreen* screen = system ? system->touchscreen() : nullptr;
    if (!screen) return -1;
    // A pointer id is not a touch index, so it is looked up among the current touches; OnDrag
    // ignores a negative result.
    return screen->IndexOfTouch(_activePointerId);
}

float TouchJoystick::EffectiveRadius() const {
    const float now = CenterReference ? CenterReference->position().magnitude() : _startCenterDistance;
    // The reach grows by the change in the centre's distance from the origin since Start. With
    // Radio 10, a start distance of 500 and 520 now, it is 50 + 20 = 70.
    return Radio * 5.0f + std::fabs(_startCenterDistance - now);
}

void TouchJoystick::Start() {
    if (!StickRect) {
        D::Err("Please add the stick for joystick work!.");
        SetEnabled(false);
        return;
    }
    engine::Transform& root = transform().root();
    engine::Canvas* canvas = root.gameObject().GetComponent<engine::Canvas>();
    if (!canvas) {
        // With no canvas on the root itself, the first one found under its direct children is
        // taken.
        for (engine::Transform* child : root.children()) {
            canvas = child->gameObject().GetComponentInChildren<engine::Canvas>();
            if (canvas) break;
        }
    }
    if (!canvas) {
        D::Err("Required at lest one canvas for joystick work.!");
        SetEnabled(false);
        return;
    }
    _canvas = canvas;
    if (!CenterReference) {
        // The circle needs a centre; without one the stick has nothing to follow.
        D::Err("Please add the center reference for joystick work!.");
        SetEnabled(false);
        return;
    }
    _centerPosition = CenterReference->position();
    _startCenterDistance = _centerPosition.magnitude();
    _pressScale = engine::Vector3(OnPressScale, OnPressScale, OnPressScale);

    if (auto* background = gameObject().GetComponent<engine::Image>()) {
        _backgroundImage = background;
        _stickImage = StickRect->gameObject().GetComponent<engine::Image>();
        FadeImages(NormalColor, 0.1f);
    }
}

void TouchJoystick::FadeImages(const engine::Color& color, float duration) {
    if (_backgroundImage) _backgroundImage->CrossFadeColor(color, duration, true, true);
    if (_stickImage) _stickImage->CrossFadeColor(color, duration, true, true);
}

void TouchJoystick::Update() {
    if (!StickRect || !CenterReference) return;
    // Refreshed even when the stick is not returning, because the axes and the drag limit measure
    // from it.
    _centerPosition = CenterReference->position();
    if (!_isReturning) return;
    engine::Vector3 position =
        engine::Vector3::SmoothDamp(StickRect->position(), _centerPosition, _returnVelocity, 1.0f - SmoothTime,
                                    std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    // Smoothing only creeps towards its target, so the last 0.1 is snapped, which ends the return
    // and brings both axes to exactly zero.
    if (engine::Vector3::Distance(position, _centerPosition) < 0.1f) {
        _isReturning = false;
        position = _centerPosition;
    }
    StickRect->SetPosition(position);
}

void TouchJoystick::OnPointerDown(engine::PointerEvent& eventData) {
    // One finger owns the stick until its release; further presses are ignored meanwhile.
    if (_activePointerId != kNoPointer) return;
    _activePointerId = eventData.pointerId;
    StartScale(true);
    // Needs the pointer id stored above, since a drag from any other pointer is dropped.
    OnDrag(eventData);
    if (_backgroundImage) FadeImages(PressColor, Duration);
}

void TouchJoystick::OnDrag(engine::PointerEvent& eventData) {
    if (eventData.pointerId != _activePointerId || !StickRect || !_canvas) return;
    // Ends a return in progress, which would otherwise pull the stick away from the finger in
    // Update.
    _isReturning = false;
    const int touch = GetTouchID();
    if (touch < 0) return;
    const engine::Vector3 p = TouchUtil::TouchPosition(*_canvas, touch);
    const float radius = EffectiveRadius();
    const float planar = engine::Vector2::Distance(engine::Vector2(_centerPosition.x, _centerPosition.y),
                                                   engine::Vector2(p.x, p.y));
    if (planar < radius) {
        StickRect->SetPosition(p);
    } else {
        // Keeps the finger's direction but stops at the rim: centre (100, 100), radius 50 and a
        // touch at (200, 100) put the stick at (150, 100).
        StickRect->SetPosition(_centerPosition + (p - _centerPosition).normalized() * radius);
    }
}

void TouchJoystick::OnPointerUp(engine::PointerEvent& eventData) {
    _isReturning = true;
    // Speed left over from an interrupted return would otherwise carry into this one.
    _returnVelocity = engine::Vector3::zero();
    if (eventData.pointerId != _activePointerId) return;
    _activePointerId = kNoPointer;
    StartScale(false);
    if (_backgroundImage) FadeImages(NormalColor, Duration);
}

void TouchJoystick::StartScale(bool increase) {
    // Press and release share one routine slot, so the two never write the stick's scale against
    // each other.
    engine::StopRoutine(_scaleRoutine);
    if (!gameObject().activeInHierarchy()) return;
    _scaleRoutine = engine::StartRoutine(*this, ScaleJoysticRoutine(increase));
}

engine::Routine TouchJoystick::ScaleJoysticRoutine(bool increase) {
    const engine::Vector3 target = increase ? _pressScale : engine::Vector3::one();
    float elapsed = 0.0f;
    while (elapsed < Duration) {
        // Checked on each pass because the stick can be destroyed while the routine waits for a
        // frame.
        if (!StickRect) co_return;
        const float t = engine::Mathf::Clamp01(elapsed / Duration);
        // Starts from the present scale, so a reversal midway does not jump. At half of Duration,
        // t is 0.5 and that frame closes half of the remaining gap.
        StickRect->SetLocalScale(engine::Vector3::Lerp(StickRect->localScale(), target, t));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace Codes::TouchUI
