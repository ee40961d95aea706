#pragma once
// Painting on textured meshes: a PaintCanvas on an object with a mesh (MeshFilter) holds the
// texture painted on; a PaintBrush says how large (scale: the stamp's radius as a share of the
// texture's width) and in which colour a stamp is. Painting blends the brush colour over the
// texture by its alpha inside a round stamp with a soft edge; erasing puts the texture's
// original pixels back there (the pixels it had before its first stroke). Each operation
// returns whether it changed the texture, and uploads it when it did.
//
// Where a stroke lands: a texture coordinate directly; a ray-cast hit's texture coordinate when
// the hit is on a mesh triangle, else its point (the hit as plain data, PaintHit: the caller
// copies it from the physics' RaycastHit); a world point lying on one of the mesh's
// triangles (within 1e-3 of its plane); or the point of the mesh's surface nearest a world
// point. The optional material filter limits strokes to canvases whose renderer draws with that
// material; the render camera of world-point strokes is accepted and not needed (the mesh's
// own texture coordinates say where the point is).
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Material;
class Texture2D;

struct PaintBrush {
    float scale = 0.05f;
    Color color = Color::black();
    float hardness = 0.8f;  // share of the radius painted at full strength
};

// Where a ray met the painted object: the fields of a physics ray-cast hit a stroke uses.
struct PaintHit {
    Vector3 point;
    Vector2 textureCoord;    // used when the hit is on a mesh triangle
    int triangleIndex = -1;  // the triangle hit, or -1 (a collider that is not a triangle mesh)
};

class PaintCanvas : public Component {
public:
    ENGINE_TYPE_NAME(PaintCanvas)

    // The texture painted on; when empty, the first stroke takes the Texture2D main texture of
    // the object's renderer.
    std::shared_ptr<Texture2D> paintTexture;

    bool PaintUVDirect(const PaintBrush& brush, const Vector2& uv, const Material* filter = nullptr);
    bool EraseUVDirect(const PaintBrush& brush, const Vector2& uv, const Material* filter = nullptr);
    bool PaintByRaycastHit(const PaintBrush& brush, const PaintHit& hit, const Material* filter = nullptr);
    bool EraseByRaycastHit(const PaintBrush& brush, const PaintHit& hit, const Material* filter = nullptr);
    bool PaintAtWorldPoint(const PaintBrush& brush, const Vector3& point, const Material* filter = nullptr,
                           const Camera* renderCamera = nullptr);
    bool EraseAtWorldPoint(const PaintBrush& brush, const Vector3& point, const Material* filter = nullptr,
                           const Camera* renderCamera = nullptr);
    bool PaintNearestTriangleSurface(const PaintBrush& brush, const Vector3& point, const Material* filter = nullptr,
                                     const Camera* renderCamera = nullptr);
    bool EraseNearestTriangleSurface(const PaintBrush& brush, const Vector3& point, const Material* filter = nullptr,
                                     const Camera* renderCamera = nullptr);

    // The texture coordinate of a world point on the mesh (within 1e-3 of a triangle), or of the
    // nearest point of its surface.
    std::optional<Vector2> UVOfWorldPoint(const Vector3& point) const;
    std::optional<Vector2> UVOfNearestSurfacePoint(const Vector3& point) const;

private:
    bool Stamp(const PaintBrush& brush, const Vector2& uv, const Material* filter, bool erase);
    bool Accepts(const Material* filter) const;
    Texture2D* Target();

    std::vector<Color32> original_;
};

}  // namespace engine
