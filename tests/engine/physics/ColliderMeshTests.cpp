// The triangle mesh of a polygon collider's shape, for shapes set while the game runs: a concave
// shape is covered exactly (its notch stays empty) and a reshape gives the new shape's mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderMesh2D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

using namespace engine;

// Adds up signed triangle areas in the xy plane: a counter-clockwise triangle counts as positive,
// a clockwise one as negative. The sum matches the shape's area when the winding is right and
// nothing overlaps; a mesh without triangles gives 0.
float CoveredArea(const Mesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3& a = v[static_cast<size_t>(t[i])];
        const Vector3& b = v[static_cast<size_t>(t[i + 1])];
        const Vector3& c = v[static_cast<size_t>(t[i + 2])];
        // Half the cross product of two edges: (0,0), (1,0), (0,1) gives 0.5, and the same corners
        // in reverse order give -0.5.
        area += ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

// True when at least one triangle holds p, with z ignored. It relies on counter-clockwise
// triangles, since a clockwise one would reject its own interior.
bool Covers(const Mesh& mesh, Vector2 p) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 q[3] = {v[static_cast<size_t>(t[i])], v[static_cast<size_t>(t[i + 1])],
                              v[static_cast<size_t>(t[i + 2])]};
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            const Vector3& a = q[k];
            const Vector3& b = q[(k + 1) % 3];
            // A negative cross product puts p to the right of the edge from a to b, so outside.
            // Zero passes, so a point on a border counts as covered.
            if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) inside = false;
        }
        if (inside) return true;
    }
    return false;
}

TEST(ColliderMesh2D, AConcaveShapeSetAtRunTimeIsCoveredExactlyAndFollowsAReshape) {
    HeadlessEngine e;
    GameObject& zone = GameObject::Create("Zone");
    zone.transform().SetPosition({10, 0, 5});
    auto& collider = zone.AddComponent<PolygonCollider2D>();
    e.step(1);
    // A U of 11 corners, clockwise as the territory's rectangles are: 3 x 3 less a 1 x 2 notch.
    collider.SetPoints({{0, 0}, {0, 3}, {1, 3}, {1, 1}, {1.5f, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {2, 0}, {1, 0}});
    // With false the mesh stays in the collider's own coordinates, so the points checked below
    // ignore the object's place at x = 10.
    auto mesh = CreateMeshFromShape(collider, false);
    ASSERT_NE(mesh, nullptr);
    EXPECT_NEAR(CoveredArea(*mesh), 7.0f, 1e-4f) << "every triangle counter-clockwise, none overlapping";
    EXPECT_TRUE(Covers(*mesh, {0.5f, 2.5f}));
    EXPECT_TRUE(Covers(*mesh, {2.5f, 2.5f}));
    // The middle of the notch, which spans x 1 to 2 and y 1 to 3; a mesh of the convex hull would
    // cover it.
    EXPECT_FALSE(Covers(*mesh, {1.5f, 2.0f})) << "the notch";
    EXPECT_GT(mesh->normals().at(0).z, 0.0f);

    collider.SetPoints({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // With true the object's position is added, so the unit square now spans x 10 to 11.
    auto placed = CreateMeshFromShape(collider, true);
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(CoveredArea(*placed), 1.0f, 1e-5f);
    EXPECT_TRUE(Covers(*placed, {10.5f, 0.5f})) << "moved by the body's position";

    // Two points enclose no area, and the result is a null mesh rather than an empty one.
    collider.SetPoints({{0, 0}, {1, 1}});
    EXPECT_EQ(CreateMeshFromShape(collider, false), nullptr);
}

}  // namespace
