#pragma once
// A scrollbar: a value from 0 to 1 along a direction, shown by a handle whose length is `size`
// (the part of the content the view shows, 0 to 1). A scroll rect holding the scrollbar in its
// horizontal or vertical slot (ScrollRect::SetHorizontalScrollbar, SetVerticalScrollbar) moves
// its content to the scrollbar's value on that axis (0 left or bottom, 1 right or top) and sets
// the value and size back whenever the content moves.
//
// Every change of the value runs onValueChanged with the new value, also one made in code
// through SetValue; SetValueWithoutNotify does not, and setting the value it already has runs
// nothing. Values are clamped into 0..1 (a value that is not a number reads as 0).
//
// The handle: its anchors along the axis span `size` of the handle's parent, placed by the value
// (at 0 the handle touches the start of the direction, at 1 its end).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Scrollbar : public Component {
public:
    ENGINE_TYPE_NAME(Scrollbar)
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    // 0 for LeftToRight and RightToLeft, 1 for the vertical directions.
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

private:
    void Set(float v, bool notify);
    void UpdateVisuals();

    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace engine
