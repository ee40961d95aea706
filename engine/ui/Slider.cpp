/*
 * Keeps a clamped value and mirrors it into the anchors of the fill and handle rectangles. Pointer
 * presses, drags and navigation moves are turned into a candidate value and go through Set, which
 * clamps it, redraws and then notifies. Drawing and dragging both work with a 0 to 1 fraction
 * along one axis, so one code path serves the four directions. A press stores the grip offset that
 * the following drags subtract.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
// Axis 0 picks x and any other index picks y, matching what axis() returns.
float& At(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float At(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Set redraws only when the clamped value differs, yet a new bound moves the handle even if
    // the value stays: value 5 in 0..10 sits at 0.5, but in 4..10 at about 0.17. Hence the
    // separate UpdateVisuals.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    // std::clamp would let a NaN through, and NaN compares unequal to itself, so Set would see a
    // change each time. Non-finite input becomes the lower bound instead.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (next == value_) return;
    value_ = next;
    // The rectangles are updated before listeners run, so a listener sees them matching the new
    // value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (min_ == max_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

// With a range of 10..20, 0.25 gives 12.5, which whole numbers then round to 13.
void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f)); }

float Slider::stepSize() const { return wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so a correction made on enabling does not reach
    // the listeners.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // The fill grows from the end where the value is lowest. At n = 0.25 it spans 0 to 0.25,
        // or 0.75 to 1 when reversed; the other axis keeps its anchors.
        At(lo, a) = reversed() ? 1.0f - n : 0.0f;
        At(hi, a) = reversed() ? 1.0f : n;
        if (lo != fill->anchorMin()) fill->SetAnchorMin(lo);
        if (hi != fill->anchorMax()) fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        At(lo, a) = At(hi, a) = reversed() ? 1.0f - n : n;
        if (lo != handle->anchorMin()) handle->SetAnchorMin(lo);
        if (hi != handle->anchorMax()) handle->SetAnchorMax(hi);
    }
}

// Anchors are fractions of the parent rectangle, so measuring the pointer there matches what
// UpdateVisuals writes. The result is null when there is no such parent and the slider's own
// transform is not a RectTransform.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = handleRect.get(); h && h->parentRectTransform()) return h->parentRectTransform();
    if (RectTransform* f = fillRect.get(); f && f->parentRectTransform()) return f->parentRectTransform();
    return dynamic_cast<RectTransform*>(&transform());
}

void Slider::UpdateDrag(const PointerEvent& eventData) {
    RectTransform* area = ClickRect();
    if (!area) return;
    const Camera* camera = eventData.pressEventCameraAs<Camera>();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, camera, local)) return;
    Rect r = area->rect();
    const int a = axis();
    float size = At(r.size(), a);
    if (size <= 0.0f) return;
    // For a 200 wide area starting at -100, a pointer at 50 with a grip offset of 10 gives 140, so
    // a ratio of 0.7, or 0.3 when reversed.
    float along = At(local - offset_, a) - At(r.position(), a);
    float ratio = std::clamp(along / size, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - ratio : ratio);
}

void Slider::OnPointerDown(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) {
        Selectable::OnPointerDown(eventData);
        return;
    }
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, or the grip of an earlier one would shift this drag.
    offset_ = Vector2::zero();
    const Camera* camera = eventData.pressEventCameraAs<Camera>();
    RectTransform* handle = handleRect.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, camera)) {
        Vector2 local;
        // Pressing the handle only records the offset; the value stays until a drag. A press
        // elsewhere sets the value at once.
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, camera, local))
            offset_ = local - handle->rect().center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnMove(AxisEventData& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = axis() == 0;
    // With a reversed direction the step changes sign: on a right-to-left slider, Left raises the
    // value. Moves across the slider's axis go to Selectable.
    float sign = reversed() ? -1.0f : 1.0f;
    switch (eventData.moveDir) {
        case MoveDirection::Left:
            if (horizontal) SetValue(value_ - sign * stepSize());
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::Right:
            if (horizontal) SetValue(value_ + sign * stepSize());
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::Up:
            if (!horizontal) SetValue(value_ + sign * stepSize());
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::Down:
            if (!horizontal) SetValue(value_ - sign * stepSize());
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::None:
            break;
    }
}

}  // namespace engine
