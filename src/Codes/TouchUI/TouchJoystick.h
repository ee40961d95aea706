#pragma once
// TouchJoystick: an on-screen stick for touch screens. It follows one finger inside a circle
// around its centre point, springs back to the centre when the finger lifts, grows and changes
// colour while held, and reports its displacement from the centre divided by Radio. The output
// is not normalised: the circle's radius is Radio x 5 (plus how far the centre's distance from
// the world origin has changed since start), so at the rim the output reaches +-5 with Radio 5.
#include <limits>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

namespace Codes::TouchUI {

class TouchJoystick : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler {
public:
    ENGINE_TYPE_NAME(TouchJoystick)

    // The pointer id while no pointer holds the stick.
    static constexpr int kNoPointer = -2;

    // Settings (scene data).
    float Radio = 5.0f;          // base radius; also the divisor of the output
    float SmoothTime = 0.5f;     // the return uses a smoothing time of 1 - SmoothTime
    float OnPressScale = 1.5f;   // uniform scale of the stick while pressed
    float Duration = 1.0f;       // seconds of the scale animation and of the colour fades
    engine::Color NormalColor = engine::Color::white();
    engine::Color PressColor = engine::Color::white();
    engine::Ref<engine::RectTransform> StickRect;
    engine::Ref<engine::RectTransform> CenterReference;

    // (stick x - centre x) / Radio and (stick y - centre y) / Radio, in world units.
    float Horizontal() const;
    float Vertical() const;
    // The index among the current touches of the finger that holds the stick; -1 when none.
    int GetTouchID() const;

    int activePointerId() const { return _activePointerId; }
    bool isReturning() const { return _isReturning; }
    const engine::Vector3& centerPosition() const { return _centerPosition; }
    // Radio x 5 plus the change of the centre's distance from the world origin since start.
    float EffectiveRadius() const;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEvent& eventData) override;
    void OnPointerUp(engine::PointerEvent& eventData) override;
    void OnDrag(engine::PointerEvent& eventData) override;

private:
    engine::Routine ScaleJoysticRoutine(bool increase);
    void StartScale(bool increase);
    void FadeImages(const engine::Color& color, float duration);

    engine::Vector3 _centerPosition;
    engine::Vector3 _returnVelocity;
    bool _isReturning = false;
    int _activePointerId = kNoPointer;
    engine::Ref<engine::Image> _stickImage;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Canvas> _canvas;
    float _startCenterDistance = 0.0f;
    engine::Vector3 _pressScale = engine::Vector3::one();
    engine::RoutineHandle _scaleRoutine;
};

}  // namespace Codes::TouchUI
