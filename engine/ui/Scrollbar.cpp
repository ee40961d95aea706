/*
 * Keeps a clamped value and size and turns them into the handle's anchors whenever either or the
 * direction changes.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
// Infinities also become 0, not the nearer end.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    const float next = Clamp01(v);
    if (next == value_) return;
    // Value and handle are updated before the listeners run, so they see the new state.
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const float position = reversed ? 1.0f - value_ : value_;
    // The handle travels over what its size leaves free: value 0.25 and size 0.2 give 0.2 to 0.4,
    // or 0.6 to 0.8 when reversed.
    const float start = position * (1.0f - size_);
    Vector2 anchorMin = handle->anchorMin(), anchorMax = handle->anchorMax();
    const int a = axis();
    (a == 0 ? anchorMin.x : anchorMin.y) = start;
    (a == 0 ? anchorMax.x : anchorMax.y) = start + size_;
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

}  // namespace engine
