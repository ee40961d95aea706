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
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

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

    void OnBeginDrag(PointerEvent& eventData) override;
    void OnDrag(PointerEvent& eventData) override;
    void OnEndDrag(PointerEvent& eventData) override;
    void LateUpdate() override;

private:
    Vector2 ClampOffset(const Rect& content, const Rect& view) const;
    void NotifyIfMoved();

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Rect lastContent_;
    Rect lastView_;
};

}  // namespace engine
