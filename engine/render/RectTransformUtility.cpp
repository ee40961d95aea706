/*
 * Screen-to-rectangle conversions build on one another: a screen point becomes a ray, the ray is
 * cut with the rectangle's plane, the hit is taken into local space, and that local point is
 * tested against the rectangle. A miss on the plane passes back as false through the whole chain,
 * with the output already set to zero.
 */
#include "engine/render/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    // The overlay ray starts 100 units before z = 0, so a rectangle lying at z = 0 is met at
    // distance 100.
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    Ray ray = ScreenPointToRay(camera, screenPoint);
    Plane plane(rect.rotation() * Vector3::back(), rect.position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    // The hit lies on the rectangle's own plane, so its local z is about 0 and dropping it loses
    // nothing.
    localPoint = ToVector2(rect.InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // Without this return a missed ray would test the zeroed point, which many rectangles contain.
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return ToVector2(worldPoint);
    return ToVector2(camera->WorldToScreenPoint(worldPoint));
}

}  // namespace engine
