/*
 * Turns a sprite's 2D outline into a 3D collider. Start creates the child, has ExtrudeOutline
 * build the mesh from the polygon's points, and retires the 2D collider only once the new one is
 * in place. The cap triangles come from Triangulator as indices into the outline, which is why the
 * vertices keep the outline's order.
 */
#include "Codes/Levels/Common/Utils/SpriteExtruder.h"

#include <algorithm>

#include "Codes/Levels/Common/Utils/Triangulator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"

namespace Codes::Levels::Common::Utils {

std::shared_ptr<engine::Mesh> SpriteExtruder::ExtrudeOutline(const std::vector<engine::Vector2>& p, float front,
                                                            float back) {
    const std::vector<int> T = Triangulator(p).Triangulate();
    // The two clamps keep front at or below back whatever distances are set, so the caps cannot
    // change places.
    front = std::min(front, 0.0f);
    back = std::max(back, 0.0f);
    const int n = static_cast<int>(p.size());
    std::vector<engine::Vector3> vertices(static_cast<size_t>(2 * n));
    for (int i = 0; i < n; ++i) {
        // Vertices i and n + i are the same outline point on the two caps; all the index
        // arithmetic below rests on this.
        vertices[i] = {p[i].x, p[i].y, front};
        vertices[n + i] = {p[i].x, p[i].y, back};
    }
    std::vector<int> indices;
    indices.reserve(2 * T.size() + 6 * static_cast<size_t>(n));
    indices.insert(indices.end(), T.begin(), T.end());
    // The back cap must face the other way, so each triangle is shifted by n and its corners
    // reversed: with n = 4, (0, 1, 2) becomes (6, 5, 4).
    for (size_t t = 0; t + 2 < T.size(); t += 3) {
        indices.push_back(n + T[t + 2]);
        indices.push_back(n + T[t + 1]);
        indices.push_back(n + T[t]);
    }
    for (int i = 0; i < n; ++i) {
        // The modulo closes the ring: with n = 4 the last edge runs from 3 to 0 and gives (3, 0,
        // 7) and (0, 4, 7).
        const int j = (i + 1) % n;
        indices.insert(indices.end(), {i, j, n + i, j, n + j, n + i});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void SpriteExtruder::Start() {
    auto& child = engine::GameObject::Create(gameObject().name() + "Collider3D", &transform());
    child.transform().SetLocalPosition({0, 0, 0});
    child.transform().SetLocalRotation(engine::Quaternion::identity());
    child.transform().SetLocalScale({1, 1, 1});
    colliderObject = &child;
    auto* polygon = gameObject().GetComponent<engine::PolygonCollider2D>();
    // The child already exists at this point and colliderObject refers to it, but it gets no mesh
    // collider and mesh() stays null.
    if (!polygon) {
        engine::Log::Error("SpriteExtruder on '" + gameObject().name() + "': no PolygonCollider2D to extrude");
        return;
    }
    mesh_ = ExtrudeOutline(polygon->points(), frontDistance, backDistance);
    mesh_->name = gameObject().name() + "Collider3D";
    child.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh_.get());
    polygon->SetIsTrigger(true);
    polygon->SetEnabled(false);
}

}  // namespace Codes::Levels::Common::Utils
