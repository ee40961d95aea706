/*
 * Moves the content by writing its anchored position, then measures the result as boxes in the
 * viewport's space and corrects it there. Drags, normalised setters and scrollbar changes all go
 * through SetContentAnchoredPosition, which clamps and then reports through NotifyIfMoved.
 * LateUpdate repeats the clamp and the report for moves or resizes made elsewhere. The boxes last
 * reported are the shared state that decides whether listeners and scrollbars hear of a change.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = viewRect();
    return v ? v->rect() : Rect();
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return Rect();
    // The corners go through world space into the viewport's, so a scaled or rotated content gives
    // the axis-aligned box around it.
    auto corners = c->GetWorldCorners();
    Vector2 lo = ToVector2(v->InverseTransformPoint(corners[0])), hi = lo;
    for (const Vector3& w : corners) {
        Vector2 p = ToVector2(v->InverseTransformPoint(w));
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// The correction to add to the content's position, zero on an axis that is locked or already
// covered. With a view from 0 to 100, content from 20 to 320 gives -20 and content from -250 to 50
// gives +50. The vertical test starts from yMax because y grows upwards and small content rests at
// the top.
Vector2 ScrollRect::ClampOffset(const Rect& c, const Rect& v) const {
    Vector2 offset;
    if (movementType != MovementType::Clamped) return offset;
    if (horizontal) {
        if (c.width <= v.width) offset.x = v.xMin() - c.xMin();
        else if (c.xMin() > v.xMin()) offset.x = v.xMin() - c.xMin();
        else if (c.xMax() < v.xMax()) offset.x = v.xMax() - c.xMax();
    }
    if (vertical) {
        if (c.height <= v.height) offset.y = v.yMax() - c.yMax();
        else if (c.yMax() < v.yMax()) offset.y = v.yMax() - c.yMax();
        else if (c.yMin() > v.yMin()) offset.y = v.yMin() - c.yMin();
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // The position is written before clamping because the bounds are measured from the transform;
    // the correction is then added to what was written.
    if (position != current) c->SetAnchoredPosition(position);
    Vector2 offset = ClampOffset(contentBounds(), viewBounds());
    if (offset != Vector2::zero()) c->SetAnchoredPosition(c->anchoredPosition() + offset);
    NotifyIfMoved();
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect c = contentBounds(), v = viewBounds();
    Vector2 n;
    // Content 300 wide in a view of 100 has 200 to travel; with its left edge 50 before the
    // view's, x is 50 / 200 = 0.25. Without travel the result is 0, which also avoids dividing by
    // zero.
    n.x = c.width > v.width ? (v.xMin() - c.xMin()) / (c.width - v.width) : 0.0f;
    n.y = c.height > v.height ? (v.yMin() - c.yMin()) / (c.height - v.height) : 0.0f;
    return n;
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
    RectTransform* ct = content.get();
    if (!ct) return;
    Rect c = contentBounds(), v = viewBounds();
    Vector2 delta;
    // Inverse of normalizedPosition: where the content's low edge should be, minus where it is. An
    // axis without travel keeps a delta of 0.
    if (c.width > v.width) delta.x = (v.xMin() - p.x * (c.width - v.width)) - c.xMin();
    if (c.height > v.height) delta.y = (v.yMin() - p.y * (c.height - v.height)) - c.yMin();
    SetContentAnchoredPosition(ct->anchoredPosition() + delta);
}

// Passes the other axis its present value, so that its delta comes out as nothing but rounding.
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::OnBeginDrag(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    RectTransform* v = viewRect();
    if (!v) return;
    // From the press, so the content keeps to the finger across the drag threshold.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, eventData.pressPosition,
                                                                  eventData.pressEventCameraAs<Camera>(), pointerStart_))
        return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& eventData) {
    if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    RectTransform* v = viewRect();
    Vector2 local;
    if (!v || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, eventData.position,
                                                                        eventData.pressEventCameraAs<Camera>(), local))
        return;
    // Measured from the drag's start rather than added up per event, so rounding doesn't
    // accumulate. A pointer that went past a clamped end has to come back the same distance before
    // the content moves again.
    SetContentAnchoredPosition(contentStart_ + (local - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::NotifyIfMoved() {
    Rect c = contentBounds(), v = viewBounds();
    if (c == lastContent_ && v == lastView_) return;
    // Stored before anything is invoked: a listener that calls back into a setter without moving
    // the content further then finds equal boxes, and the recursion ends. The bars are updated
    // first, so listeners read them in step with the content.
    lastContent_ = c;
    lastView_ = v;
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    SetScrollbar(horizontalScrollbar_, horizontalListener_, scrollbar, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    SetScrollbar(verticalScrollbar_, verticalListener_, scrollbar, 1);
}

void ScrollRect::SetScrollbar(Ref<Scrollbar>& slot, int& listener, Scrollbar* scrollbar, int axis) {
    // The old bar's listener has to go while the slot still names that bar; afterwards its id
    // could no longer be matched to it.
    if (Scrollbar* old = slot.get()) old->onValueChanged.RemoveListener(listener);
    listener = 0;
    slot.Reset(scrollbar);
    if (!scrollbar) return;
    // Bound to this scroll rect: a value change reaches it only while it lives.
    listener = scrollbar->onValueChanged.AddListener(*this, [this, axis](float value) {
        if (axis == 0) SetHorizontalNormalizedPosition(value);
        else SetVerticalNormalizedPosition(value);
    });
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    const Rect c = contentBounds(), v = viewBounds();
    const Vector2 n = normalizedPosition();
    // On an axis where the content fits the view (to a thousandth of a unit: the corners come
    // through the transforms) there is no place to show: the bar fills its track and keeps its
    // value.
    constexpr float kFit = 1e-3f;
    if (Scrollbar* h = horizontalScrollbar_.get()) {
        const bool scrolls = c.width > v.width + kFit;
        h->SetSize(scrolls ? v.width / c.width : 1.0f);
        // Set without notifying, since a notification would run the listener from SetScrollbar and
        // move the content again from inside its own report.
        if (scrolls) h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* s = verticalScrollbar_.get()) {
        const bool scrolls = c.height > v.height + kFit;
        s->SetSize(scrolls ? v.height / c.height : 1.0f);
        if (scrolls) s->SetValueWithoutNotify(n.y);
    }
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    if (!dragging_) {
        // Skipped during a drag, where OnDrag clamps through its setter. It runs before
        // NotifyIfMoved so that listeners get the corrected position.
        Vector2 offset = ClampOffset(contentBounds(), viewBounds());
        if (offset != Vector2::zero()) content->SetAnchoredPosition(content->anchoredPosition() + offset);
    }
    NotifyIfMoved();
}

}  // namespace engine
