#pragma once
// Clips the UI below it to its own rectangle: graphics under it are hit by raycasts only inside
// it, and the renderer draws only what lies inside (ScreenClipRect). Masks nest: a graphic under
// several is clipped to all of them. A nested canvas that overrides sorting does not stop it.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class RectTransform;

class RectMask2D : public Component {
public:
    ENGINE_TYPE_NAME(RectMask2D)

    RectTransform* rectTransform() const;
    // Whether the screen point (through the camera; null for an overlay) lies in the rectangle.
    // A mask without a rect transform contains nothing.
    bool ContainsScreenPoint(const Vector2& screenPoint, const Camera* camera) const;

    // The enabled masks at and above a component's object, nearest first.
    static std::vector<const RectMask2D*> MasksAbove(const Component& component);
    // The screen rectangle a component is clipped to (the overlap of its masks' screen boxes,
    // seen through `camera`; null for an overlay); false when no mask clips it.
    static bool ScreenClipRect(const Component& component, const Camera* camera, Rect& clip);
};

}  // namespace engine
