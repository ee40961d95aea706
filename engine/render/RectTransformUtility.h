#pragma once
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and rect transforms. A null camera means a screen-space
// overlay canvas, where world units are screen pixels.
class RectTransformUtility {
public:
    // The ray from the screen point into the scene: the camera's, or straight along +z.
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
    // Where the screen point's ray meets the plane of the rectangle; false when it misses.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same point in the rect transform's local space (its pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // The point lies inside rect() (minimum edges in, maximum edges out).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace engine
