/*
 * A stroke passes a chain of checks: camera, physics hit, canvas on the object hit, brush. The
 * first that fails ends it with false. What gets through goes to a canvas call picked by
 * drawMethod and by the current pencil or eraser mode. SwitchDrawMode sets that mode and writes
 * the matching size into the brush.
 */
#include "Codes/Levels/Common/DrawPen/HandDrawPainter.h"

#include <stdexcept>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Physics3D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::DrawPen {

using MorvLib::Core::Logger::D;

void HandDrawPainter::Start() {
    // A camera assigned beforehand is kept. Otherwise the main camera is taken, or else the first
    // in the list; with neither, sourceCamera stays null, which stops only strokes that use the
    // camera ray.
    if (sourceCamera) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        auto all = engine::Camera::allCameras();
        if (!all.empty()) camera = all.front();
    }
    sourceCamera = camera;
}

void HandDrawPainter::SwitchDrawMode(DrawMode drawMode) {
    switch (drawMode) {
        case DrawMode::Eraser:
            currentDrawMode_ = DrawMode::Eraser;
            // The size goes into the brush object itself, so any other holder of this shared brush
            // sees it too.
            if (brush) brush->scale = eraserScale;
            return;
        case DrawMode::Pencil:
            currentDrawMode_ = DrawMode::Pencil;
            if (brush) brush->scale = pencilScale;
            return;
    }
    // Reached only by a number cast to the enumeration from outside its two values; 2, for
    // example, gives "drawMode: 2".
    throw std::out_of_range("drawMode: " + std::to_string(static_cast<int>(drawMode)));
}

bool HandDrawPainter::DrawOnCanvas(const engine::Vector3& actorPosition, engine::Transform* actorTransform) {
    if (raycastDirectionMode == ERaycastDirection::CameraToActorDirection && !sourceCamera) {
        D::Err("Failed to paint. Source Camera is null.");
        return false;
    }
    engine::Ray ray;
    if (raycastDirectionMode == ERaycastDirection::ActorZDirection) {
        // Without an actor transform the painter's own forward axis gives the direction; the ray
        // starts at actorPosition either way.
        const engine::Transform& t = actorTransform ? *actorTransform : transform();
        ray = engine::Ray(actorPosition, t.forward());
    } else {
        // Going through screen space yields the ray through the pixel at which the camera sees the
        // actor. The check at the top guarantees a camera here.
        ray = sourceCamera->ScreenPointToRay(sourceCamera->WorldToScreenPoint(actorPosition));
    }
    // Stored before the cast, so lastRay() also shows strokes that hit nothing; a stroke refused
    // for lack of a camera leaves the previous ray.
    lastRay_ = ray;
    engine::RaycastHit hit;
    // A miss, like a hit on an object without a canvas, returns false without logging, unlike a
    // missing brush or a failed paint call.
    if (!engine::Physics::Raycast(ray, hit)) return false;
    engine::PaintCanvas* canvas = hit.transform ? hit.transform->gameObject().GetComponent<engine::PaintCanvas>() : nullptr;
    if (!canvas) return false;
    if (!brush) {
        D::Err("Failed to paint.");
        return false;
    }
    const bool pencil = currentDrawMode_ == DrawMode::Pencil;
    bool done = false;
    switch (drawMethod) {
        case DrawMethod::RaycastHitInfo: {
            const engine::PaintHit onMesh{hit.point, hit.textureCoord, hit.triangleIndex};
            done = pencil ? canvas->PaintByRaycastHit(*brush, onMesh) : canvas->EraseByRaycastHit(*brush, onMesh);
            break;
        }
        case DrawMethod::WorldPoint:
            done = pencil ? canvas->PaintAtWorldPoint(*brush, hit.point) : canvas->EraseAtWorldPoint(*brush, hit.point);
            break;
        case DrawMethod::NearestSurfacePoint:
            done = pencil ? canvas->PaintNearestTriangleSurface(*brush, hit.point)
                          : canvas->EraseNearestTriangleSurface(*brush, hit.point);
            break;
        case DrawMethod::DirectUV:
            if (!dynamic_cast<engine::MeshCollider*>(hit.collider.get())) {
                // Only mesh colliders report texture coordinates; nothing is drawn at (0, 0).
                D::Warning("Raycast may be unexpected if you do not use MeshCollider.");
                return false;
            }
            done = pencil ? canvas->PaintUVDirect(*brush, hit.textureCoord) : canvas->EraseUVDirect(*brush, hit.textureCoord);
            break;
        default: throw std::out_of_range("");
    }
    if (done) return true;
    D::Err("Failed to paint.");
    return false;
}

}  // namespace Codes::Levels::Common::DrawPen
