#pragma once
// 3D colliders over Bullet. A collider belongs to the nearest Rigidbody on its object or its
// ancestors; without one it is a static collider that still follows its transform (a transform
// write moves it at the next step or query). Shapes follow the transform's position, rotation
// and scale (boxes and capsules take the scale per axis, spheres the largest axis); a shape with
// no extent on any axis (a scale of 0) leaves the world until it grows again. A collider takes
// part while it is enabled and its object is active in the hierarchy; its layer is its object's.
//
// Contacts are reported after each physics step to the components of the collider's object and
// of its body's object (when that is another one): OnTriggerEnter/Stay/Exit with the other
// collider, OnCollisionEnter/Stay/Exit with a Collision. See Physics3D.h for the rules.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class Collider;
class Mesh;
class Rigidbody;
class PhysicsWorld3D;
struct ColliderState;
struct MeshData;

struct RaycastHit {
    Ref<Collider> collider;  // empty when nothing was hit
    Ref<Transform> transform;
    Ref<Rigidbody> rigidbody;  // the hit collider's body, if any
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Vector2 textureCoord;           // meshes with texture coordinates only; else (0, 0)
    Vector3 barycentricCoordinate;  // triangle meshes only
    int triangleIndex = -1;         // triangle meshes only

    explicit operator bool() const { return collider.get() != nullptr; }
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;            // points from the other collider towards this one
    float separation = 0.0f;   // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One side's view of a contact between two solid colliders. Valid during the call only.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the other collider's body, if any
    Transform* transform = nullptr;     // the other body's transform, else the other collider's
    GameObject* gameObject = nullptr;   // the object of `transform`
    Vector3 relativeVelocity;           // the other side's velocity minus this side's, before the solve
    Vector3 impulse;                    // what the solver pushed this side with in the step
    std::span<const ContactPoint> contacts;  // empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Throws std::out_of_range past the end.
    const ContactPoint& GetContact(int index) const;
};

enum class ContactEvent { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

class Collider : public Component {
public:
    ENGINE_TYPE_NAME(Collider)
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    // The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider takes part in the world now (enabled, active, with a shape).
    bool inWorld() const;

    // World bounds of the shape, whatever the enabled state.
    virtual Bounds bounds() const = 0;
    // This collider alone, whatever its enabled state, by Bullet's ray test of its shape as the
    // transform places it now: a hit with distance in [0, maxDistance] (see Physics::Raycast).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Contacts of this collider alone, delivered after each step (also while its object is
    // inactive, for the exit that a hidden collider leaves). `collision` is null for triggers.
    using ContactListener = std::function<void(ContactEvent event, Collider& other, const Collision* collision)>;
    using ListenerId = int;
    ListenerId AddContactListener(ContactListener listener);
    void RemoveContactListener(ListenerId id);

    void Awake() override;
    void OnDestroy() override;

    // For the world: the shape in this collider's space, scaled by `scale` (the transform's lossy
    // scale), centred on shapeCenter(); null when it has no extent.
    virtual btCollisionShape* CreateShape(const Vector3& scale) const = 0;
    virtual Vector3 shapeCenter() const { return Vector3(); }
    // What the shapes made by CreateShape point into (null when they hold everything they use):
    // the world keeps it while it keeps such a shape, so a replaced or destroyed source outlives
    // the shape's removal from Bullet.
    virtual std::shared_ptr<const void> shapeSource() const { return {}; }
    // Whether the shape encloses a volume: a ray that starts inside it does not hit it.
    virtual bool solid() const { return true; }

protected:
    // For a ray hit on triangle `triangle` of the shape Bullet holds (its own numbering), at
    // hit.point: the triangle fields of the hit. Only triangle meshes have triangles.
    virtual void DescribeTriangleHit(int triangle, RaycastHit& hit) const;
    // Shape parameters changed: the world rebuilds the shape at the next step or query.
    void MarkShapeChanged() { ++shapeVersion_; }
    PhysicsWorld3D* world() const { return world_; }

private:
    friend class PhysicsWorld3D;

    bool isTrigger_ = false;
    uint64_t shapeVersion_ = 0;

    struct Listener {
        ListenerId id;
        std::shared_ptr<const ContactListener> fn;  // shared: a call survives the list changing
    };
    std::vector<Listener> listeners_;
    ListenerId nextListener_ = 1;

    PhysicsWorld3D* world_ = nullptr;
    std::unique_ptr<ColliderState> state_;
};

class BoxCollider : public Collider {
public:
    ENGINE_TYPE_NAME(BoxCollider)
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; MarkShapeChanged(); }
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s) { size_ = s; MarkShapeChanged(); }
    Bounds bounds() const override;
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_;
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider {
public:
    ENGINE_TYPE_NAME(SphereCollider)
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; MarkShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r < 0 ? 0 : r; MarkShapeChanged(); }
    Bounds bounds() const override;
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

// A cylinder with round ends along one local axis: `height` is the whole length, ends included
// (a height below twice the radius makes a sphere).
class CapsuleCollider : public Collider {
public:
    ENGINE_TYPE_NAME(CapsuleCollider)
    enum Direction { X = 0, Y = 1, Z = 2 };
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; MarkShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r < 0 ? 0 : r; MarkShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h < 0 ? 0 : h; MarkShapeChanged(); }
    int direction() const { return direction_; }
    void SetDirection(int axis) { direction_ = axis < 0 || axis > 2 ? 1 : axis; MarkShapeChanged(); }
    Bounds bounds() const override;
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = Y;
};

// A character's upright capsule (height, radius, centre). It collides and is queried as a
// capsule collider along the local y axis.
class CharacterController : public Collider {
public:
    ENGINE_TYPE_NAME(CharacterController)
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; MarkShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r < 0 ? 0 : r; MarkShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h < 0 ? 0 : h; MarkShapeChanged(); }
    Bounds bounds() const override;
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

// Triangles in the collider's local space; `uv` (one per vertex) is optional.
struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<Vector2> uv;
};

// A triangle mesh, or with `convex` its convex hull. Triangle meshes are hit by rays from their
// front side only (the side their winding faces, as a quad faces -z) unless
// Physics::queriesHitBackfaces; a convex hull is solid, so a ray that starts inside misses it.
// A triangle mesh on a dynamic body collides with convex shapes only and weighs as its bounding box.
class MeshCollider : public Collider {
public:
    ENGINE_TYPE_NAME(MeshCollider)
    MeshCollider();
    ~MeshCollider() override;
    const std::shared_ptr<const PhysicsMesh>& sharedMesh() const { return mesh_; }
    // Triangles with an index out of range are skipped (the others keep their indices).
    void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh);
    // Takes the mesh's triangles and texture coordinates as they are now (later edits of the
    // mesh need another call); null clears the shape.
    void SetSharedMesh(const Mesh* mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex) { convex_ = convex; MarkShapeChanged(); }
    Bounds bounds() const override;
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    std::shared_ptr<const void> shapeSource() const override;
    // A triangle mesh, or a hull that lies in a plane, has no inside.
    bool solid() const override;

    // The triangles Bullet sees (built on first use from the shared mesh).
    const MeshData* meshData() const;

protected:
    void DescribeTriangleHit(int triangle, RaycastHit& hit) const override;

private:
    std::shared_ptr<const PhysicsMesh> mesh_;
    bool convex_ = false;
    mutable std::shared_ptr<MeshData> data_;  // shared with the world while its shape uses it
};

}  // namespace engine
