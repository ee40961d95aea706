/*
 * Asks the collider for its convex primitives and appends the points and triangles of each polygon
 * to shared arrays, which then become one mesh.
 */
#include "engine/physics/ColliderMesh2D.h"

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

namespace engine {

std::shared_ptr<Mesh> CreateMeshFromShape(const PolygonCollider2D& collider, bool useBodyPosition) {
    Affine2D map;
    if (useBodyPosition) {
        const Vector3 position = collider.transform().position();
        map.tx = position.x;
        map.ty = position.y;
    }
    std::vector<ShapePrimitive2D> pieces;
    collider.BuildShapes(map, pieces);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const ShapePrimitive2D& piece : pieces) {
        if (piece.kind != ShapePrimitive2D::Polygon || piece.points.size() < 3) continue;
        // All pieces share one vertex array, so their indices count from where this piece starts.
        const int first = static_cast<int>(vertices.size());
        for (const Vector2& p : piece.points) vertices.push_back({p.x, p.y, 0.0f});
        // Fans out from the piece's first point: 4 points starting at vertex 5 give (5,6,7) and
        // (5,7,8), so n points give n - 2 triangles with the piece's own winding.
        for (int i = 1; i + 1 < static_cast<int>(piece.points.size()); ++i) {
            triangles.push_back(first);
            triangles.push_back(first + i);
            triangles.push_back(first + i + 1);
        }
    }
    if (triangles.empty()) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace engine
