#pragma once
// An extension that keeps a virtual camera inside a 2D shape: after the body stage it moves
// the raw position (x and y) to the nearest place where the camera is allowed.
//
// The shape is a BoxCollider2D or the first outline of a PolygonCollider2D, in world space
// through its transform, read afresh every update. With confineScreenEdges (the default) and
// an orthographic lens, the whole view (orthographic size high, size × aspect wide; the camera
// is taken to face along z without rotation) stays inside; along an axis where the view is
// larger than the shape, the camera keeps to the middle. Otherwise only the camera's position
// is kept inside. A concave outline is kept whole for the position alone; to fit the view in
// it, its convex hull is used, and that is reported once as a warning. Other collider types
// confine nothing (reported once).
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;

class CameraConfiner2D : public VirtualCameraExtension {
public:
    ENGINE_TYPE_NAME(CameraConfiner2D)

    Collider2D* boundingShape2D() const { return shape_.get(); }
    void SetBoundingShape2D(Collider2D* shape) { shape_ = shape; }
    bool confineScreenEdges() const { return confineScreenEdges_; }
    void SetConfineScreenEdges(bool confine) { confineScreenEdges_ = confine; }
    // Whether the last update had to move the camera.
    bool cameraWasDisplaced() const { return displaced_; }

    void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                   float deltaTime) override;

    // Where a camera at `point` may stand inside the convex polygon `outline` (counter-clockwise)
    // with a view of half extents `halfSize`; `scratch` is reused between calls.
    static Vector2 ConfineToConvex(const std::vector<Vector2>& outline, const Vector2& halfSize, const Vector2& point,
                                   std::vector<Vector2>& region, std::vector<Vector2>& scratch);

private:
    bool ReadShape();

    Ref<Collider2D> shape_;
    bool confineScreenEdges_ = true;
    bool displaced_ = false;
    bool warnedType_ = false;
    bool warnedConcave_ = false;
    std::vector<Vector2> outline_, hull_, region_, scratch_;
};

}  // namespace engine
