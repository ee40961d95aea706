#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging (left button or a
// finger), on the axes allowed. The content is a child of the viewport (the scroll rect's own
// rectangle when no viewport is set).
//
// Clamped movement keeps the content covering the viewport: content larger than the viewport
// never shows a gap at either end; content smaller than it sits at the top (vertical) or the
// left (horizontal). Unrestricted movement is not clamped. There is no inertia: the content
// stops where the drag ends.
//
// normalizedPosition: x 0 at the left end and 1 at the right, y 0 at the bottom and 1 at the
// top. onValueChanged runs with it whenever the content moved: by a drag or a set here at once,
// by anything else (its size or position changed) in the scroll rect's LateUpdate.
//
// Scrollbars (Scrollbar.h): one in the horizontal slot drives the horizontal normalised
// position, one in the vertical slot the vertical one; a change of the scrollbar's value moves
// the content at once (on an axis the scroll rect allows). When a bar is put in its slot and
// whenever the content moves, the bars take the position as their value and the part of the
// content the view shows as their size, without running their own listeners (on an axis where
// the content fits the view: size 1, the value kept). A scrollbar drives the content only while
// it sits in the slot and both live; an empty slot drives nothing.
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ENGINE_TYPE_NAME(ScrollRect)
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    UIEvent<Vector2> onValueChanged;

    RectTransform* viewRect() const;
    bool dragging() const { return dragging_; }
    // The content's box in the viewport's space.
    Rect contentBounds() const;
    Rect viewBounds() const;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    // Moves the content to the anchored position (clamped when asked).
    void SetContentAnchoredPosition(Vector2 position);

    // The scrollbar slots (null when empty); a bar put in a slot takes the content's position.
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    void OnBeginDrag(PointerEvent& eventData) override;
    void OnDrag(PointerEvent& eventData) override;
    void OnEndDrag(PointerEvent& eventData) override;
    void LateUpdate() override;

private:
    Vector2 ClampOffset(const Rect& content, const Rect& view) const;
    void NotifyIfMoved();
    void SetScrollbar(Ref<Scrollbar>& slot, int& listener, Scrollbar* scrollbar, int axis);
    void UpdateScrollbars();

    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    int horizontalListener_ = 0;
    int verticalListener_ = 0;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Rect lastContent_;
    Rect lastView_;
};

}  // namespace engine
