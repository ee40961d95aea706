#pragma once
// Rect transforms: the transform of UI objects. Besides position, rotation and scale they hold
// a rectangle placed relative to the parent's rectangle:
//   - anchorMin / anchorMax: fractions of the parent rectangle the corners are tied to;
//   - pivot: the point (fractions of this rectangle) the object turns and scales about, which
//     sits at the local position;
//   - sizeDelta: the size beyond the distance between the anchors;
//   - anchoredPosition: where the pivot is, relative to the anchor reference point (the point
//     between the anchors at the pivot's fractions).
// Create UI objects with GameObject::CreateWith<RectTransform>(name, parent). A rect transform
// whose parent has none takes the parent's rectangle as zero-sized at its origin. Screen points
// and rect transforms through a camera: RectTransformUtility (render/RectTransformUtility.h).
//
// The local position stays the stored truth: anchoredPosition is derived from it. When a
// rectangle changes (its anchors, pivot or size), the anchored positions of it and of every
// rect transform below it are kept, so children follow their anchors.
#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    ENGINE_TYPE_NAME(RectTransform)
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& p);

    // Corners relative to the anchors: offsetMin = anchoredPosition - sizeDelta * pivot,
    // offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // Makes the rectangle `size` long on one axis, the anchors unchanged.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent as a rect transform, or null.
    RectTransform* parentRectTransform() const;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    template <class F>
    void ChangeShape(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
