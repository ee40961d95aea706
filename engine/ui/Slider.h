#pragma once
// A slider: a value between minValue and maxValue (whole numbers when asked), shown by a fill
// rectangle and a handle, changed by pointer presses and drags along its direction and by
// navigation moves on its axis (a step of 1 with whole numbers, else a tenth of the range).
//
// Every change of the value runs onValueChanged with the new value, also a change made in code
// through SetValue or by a new range; SetValueWithoutNotify does not. Setting the value it
// already has runs nothing. Values are clamped into the range (and rounded to whole numbers).
//
// Dragging: the point under the pointer (seen through the press camera) inside the handle's
// parent rectangle (else the fill's parent, else the slider's own) gives the value; pressing on
// the handle keeps the grip's offset, so the handle does not jump.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Camera;

class Slider : public Selectable, public IDragHandler {
public:
    ENGINE_TYPE_NAME(Slider)
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at minValue, 1 at maxValue (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    // The navigation step.
    float stepSize() const;

    void OnPointerDown(PointerEvent& eventData) override;
    void OnDrag(PointerEvent& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    void OnEnable() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEvent& eventData);
    RectTransform* ClickRect() const;
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    Direction direction_ = Direction::LeftToRight;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Vector2 offset_;
};

}  // namespace engine
