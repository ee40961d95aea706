#pragma once
// A flat triangle mesh of a 2D polygon collider's shape: every path, concave ones included, split
// into the same convex pieces the physics uses and each piece fanned into triangles. Points are
// the collider's own (with its offset); with useBodyPosition they are moved by the object's world
// position, never rotated. z is 0; the pieces run counter-clockwise, so the recalculated normals point along +z.
#include <memory>

namespace engine {

class Mesh;
class PolygonCollider2D;

// Null when no path has three points apart.
std::shared_ptr<Mesh> CreateMeshFromShape(const PolygonCollider2D& collider, bool useBodyPosition);

}  // namespace engine
