#pragma once
// A small 3D query module: rays against box, sphere and triangle-mesh colliders, with the hit
// point, normal, distance and (on meshes) the texture coordinate of the hit. No 3D dynamics.
// A collider counts while it is enabled and its object is active; its layer is its object's.
// A ray that starts inside a box or sphere does not hit it; mesh triangles are hit from their
// front side only (the side their winding faces, as a quad faces -z) unless queriesHitBackfaces.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class Mesh;
struct PhysicsWorld3D;

struct RaycastHit {
    Ref<Collider> collider;  // empty when nothing was hit
    Ref<Transform> transform;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Vector2 textureCoord;            // meshes with texture coordinates only; else (0, 0)
    Vector3 barycentricCoordinate;   // meshes only
    int triangleIndex = -1;          // meshes only

    explicit operator bool() const { return collider.get() != nullptr; }
};

class Collider : public Component {
public:
    ENGINE_TYPE_NAME(Collider)
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // World bounds of the shape.
    virtual Bounds bounds() const = 0;
    // This collider alone (whatever its enabled state).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void Awake() override;

protected:
    // A hit with distance in [0, maxDistance]: fills point, normal, distance (and the mesh fields).
    virtual bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    friend struct PhysicsWorld3D;
    PhysicsWorld3D* world_ = nullptr;

private:
    bool isTrigger_ = false;
};

class BoxCollider : public Collider {
public:
    ENGINE_TYPE_NAME(BoxCollider)
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; }
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s) { size_ = s; }
    Bounds bounds() const override;

protected:
    bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    Vector3 center_;
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider {
public:
    ENGINE_TYPE_NAME(SphereCollider)
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r < 0 ? 0 : r; }
    Bounds bounds() const override;

protected:
    bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

// Triangles in the collider's local space; `uv` (one per vertex) is optional.
struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<Vector2> uv;
};

class MeshCollider : public Collider {
public:
    ENGINE_TYPE_NAME(MeshCollider)
    const std::shared_ptr<const PhysicsMesh>& sharedMesh() const { return mesh_; }
    // Triangles with an index out of range are skipped.
    void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) { mesh_ = std::move(mesh); }
    // Takes the mesh's triangles and texture coordinates as they are now (later edits of the
    // mesh need another call); null clears the shape.
    void SetSharedMesh(const Mesh* mesh);
    Bounds bounds() const override;

protected:
    bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    std::shared_ptr<const PhysicsMesh> mesh_;
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // The nearest hit among the colliders on the mask within maxDistance (ties: the earlier made).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);

    static bool queriesHitTriggers();  // on by default
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesHitBackfaces();  // off by default
    static void SetQueriesHitBackfaces(bool hit);
};

}  // namespace engine
