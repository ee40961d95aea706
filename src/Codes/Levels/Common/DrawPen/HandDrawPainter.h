#pragma once
// HandDrawPainter: turns a pen-like actor's position into a stroke on a paintable textured mesh.
// Each DrawOnCanvas casts a ray (along the actor's forward axis, or from the camera through the
// actor), finds the PaintCanvas of the object hit and paints or erases there with its brush, by
// the hit record, the hit point, the nearest surface point or the hit's texture coordinate.
//
// Texture coordinates come only with hits on mesh colliders: a DirectUV stroke whose hit is on
// any other collider is warned about and not drawn (false), instead of painting at a
// meaningless coordinate.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/PaintCanvas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::DrawPen {

enum class DrawMethod { RaycastHitInfo = 0, WorldPoint = 1, NearestSurfacePoint = 2, DirectUV = 3 };
enum class DrawMode { Pencil = 0, Eraser = 1 };
enum class ERaycastDirection { ActorZDirection = 0, CameraToActorDirection = 1 };

class IInkPainter {
public:
    virtual ~IInkPainter() = default;
    virtual bool DrawOnCanvas(const engine::Vector3& actorPosition, engine::Transform* actorTransform) = 0;
    virtual void SetCanvasRaycastCamera(engine::Camera* camera) = 0;
    virtual void SwitchDrawMode(DrawMode drawMode) = 0;
};

class HandDrawPainter : public engine::Component, public IInkPainter {
public:
    ENGINE_TYPE_NAME(HandDrawPainter)

    std::shared_ptr<engine::PaintBrush> brush;
    float pencilScale = 0.02f;
    float eraserScale = 0.06f;
    DrawMethod drawMethod = DrawMethod::RaycastHitInfo;
    ERaycastDirection raycastDirectionMode = ERaycastDirection::ActorZDirection;
    engine::Ref<engine::Camera> sourceCamera;

    void Start() override;

    bool DrawOnCanvas(const engine::Vector3& actorPosition, engine::Transform* actorTransform) override;
    void SetCanvasRaycastCamera(engine::Camera* camera) override { sourceCamera = camera; }
    // std::out_of_range naming "drawMode" for a value outside the enumeration (nothing changes).
    void SwitchDrawMode(DrawMode drawMode) override;

    DrawMode currentDrawMode() const { return currentDrawMode_; }
    const engine::Ray& lastRay() const { return lastRay_; }

private:
    DrawMode currentDrawMode_ = DrawMode::Pencil;
    engine::Ray lastRay_;
};

}  // namespace Codes::Levels::Common::DrawPen
