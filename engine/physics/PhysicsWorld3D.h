#pragma once
// The 3D physics world of one engine (private to the physics module): the Bullet world, the
// registered bodies, colliders and joints, the sync from the scene, the step and the contact sets.
//
// Bullet objects. A body is one btRigidBody whose shape is its single solid collider's shape, or
// a compound of them (with a centre of mass other than the only collider's centre, or with none:
// an empty shape). A static collider, and a trigger collider riding on a body, is a collision
// object of its own. Every leaf shape carries its collider (user pointer) and the collider's slot
// (user index); the contact callback writes the slots into each contact point (part ids), so a
// manifold tells which colliders touch even inside a compound.
//
// The engine integrates forces, gravity and drag itself before Bullet's step (Bullet's own
// gravity and damping are off), so the drag of any size works as v /= 1 + drag * dt.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Physics3D.h"

namespace engine {

class Engine;
class Transform;

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w).normalized(); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// A transform's position and rotation (no scale).
btTransform WorldPoseOf(const Transform& t);
// Where a collider's shape sits: its transform's rotation at its transformed centre.
btTransform LeafPoseOf(const Collider& c);

// What a Bullet collision object stands for.
struct ObjectTag {
    enum Kind { Body, StaticCollider, BodyTrigger } kind = Body;
    Rigidbody* body = nullptr;      // Body, BodyTrigger
    Collider* collider = nullptr;   // StaticCollider, BodyTrigger; a Body made of one leaf: its collider
};

// A mesh collider's triangles and hull as Bullet sees them, in the mesh's own (unscaled) space.
struct MeshData {
    std::vector<btScalar> vertices;  // x, y, z per vertex
    std::vector<int> indices;        // the valid triangles
    std::vector<int> triangleOf;     // Bullet's triangle -> the mesh's triangle index
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;  // null without a valid triangle
    // The convex hull: its corner points and whether it encloses a volume (a flat hull is only
    // its faces).
    std::vector<btVector3> hullPoints;
    bool hullSolid = false;
    btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
};
// Built from the mesh; out-of-range triangles are left out.
std::unique_ptr<MeshData> BuildMeshData(const PhysicsMesh& mesh);

struct ColliderState {
    enum class Place { None, Static, Trigger, Child };
    Place place = Place::None;
    Rigidbody* body = nullptr;  // Trigger, Child
    std::shared_ptr<const void> shapeSource;  // what `shape` points into (before it: freed after it)
    std::unique_ptr<btCollisionShape> shape;
    uint64_t builtShapeVersion = ~0ull;
    Vector3 builtScale{1, 1, 1};
    bool scaleKnown = false;
    std::unique_ptr<btCollisionObject> object;  // Static, Trigger
    ObjectTag tag;
    btTransform relPose = btTransform::getIdentity();  // Trigger, Child: the leaf pose in the body's pose frame
    btTransform local = btTransform::getIdentity();    // Trigger, Child: the leaf pose in the body's mass frame
    uint64_t version = ~0ull;  // Static: the transform's hierarchy version; else the part between it and the body
    int builtLayer = -1;
    bool builtTrigger = false;
    int slot = -1;
    bool leaving = false;  // being destroyed
    // The body lookup, kept while the ancestors and the set of bodies stay the same.
    uintptr_t chainKey = 0;
    uint64_t bodiesVersion = ~0ull;
    Rigidbody* resolved = nullptr;
};

struct BodyState {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    ObjectTag tag;
    btTransform com = btTransform::getIdentity();  // the mass frame in the body's pose frame
    btVector3 unitInertia{1, 1, 1};                // principal inertia per unit of mass
    bool want = false;     // should be in the world (awake, active)
    bool inWorld = false;
    bool rebuild = true;   // colliders, kind or mass frame changed
    bool massDirty = false;
    bool moved = false;    // teleported in this sync (its colliders check their scale)
    bool builtKinematic = false;
    std::vector<Collider*> solids;    // by creation
    std::vector<Collider*> triggers;  // by creation
    uint64_t syncedVersion = ~0ull;
    Vector3 builtScale{1, 1, 1};
    int depth = 0;
    int orderSlot = -1;  // where it is in the world's write order
    uint64_t stamp = 0;  // changes with the mass frame: joints are rebuilt on it
    // Step state.
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    bool moving = false;  // a kinematic move in this step
    btVector3 frozenOrigin{0, 0, 0};
    btVector3 preVelocity{0, 0, 0}, preAngularVelocity{0, 0, 0};
    bool leaving = false;
};

struct JointState {
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* own = nullptr;
    Rigidbody* connected = nullptr;
    uint64_t ownStamp = 0, connectedStamp = 0;
    // The frames, and the joint settings and bodies they were taken for.
    bool haveFrames = false;
    uint64_t framesVersion = ~0ull;
    Rigidbody* framesOwn = nullptr;
    Rigidbody* framesConnected = nullptr;
    btTransform frameOwn = btTransform::getIdentity();        // in the own body's pose frame
    btTransform frameConnected = btTransform::getIdentity();  // in the connected body's pose frame, or the world
    bool leaving = false;
};

class PhysicsWorld3D {
public:
    PhysicsWorld3D();
    ~PhysicsWorld3D();
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    // The world of the engine (made on first use) and of the running engine.
    static PhysicsWorld3D& Of(Engine& engine);
    static PhysicsWorld3D& Current();

    btDiscreteDynamicsWorld& world() { return *world_; }
    Engine* engine() const { return engine_; }

    // Registration (from Awake) and removal (from the destructors).
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    // A collider being destroyed: its pairs end now, with exits to the other sides.
    void ColliderDestroyed(Collider& c);
    void JointDestroyed(Joint& j);

    // Brings Bullet up to date with the scene (bodies, colliders, joints).
    void Sync();
    // One physics step of dt seconds: sync, forces, Bullet's step, write back, report contacts.
    void Step(float dt);

    // Settings.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool hitTriggers = true;
    bool hitBackfaces = false;
    bool LayersCollide(int a, int b) const { return ((layerMasks_[a & 31] >> (b & 31)) & 1u) != 0; }
    void SetLayersCollide(int a, int b, bool collide);
    void WakeAll();

    // Queries (they sync first). Hits are unsorted; overlaps by creation.
    void RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits);
    // Bullet's ray test of one collider's shape placed at `pose`: the nearest hit in
    // [0, maxDistance], none when the ray starts inside a solid shape or has no length. Triangle
    // meshes are hit from the front only unless `backfaces`. Fills every field of `hit`.
    static bool RayTest(const Collider& c, const btCollisionShape& shape, const btTransform& pose, const Ray& ray,
                        float maxDistance, bool backfaces, RaycastHit& hit);
    void Overlap(const btCollisionShape& shape, const btTransform& pose, int layerMask, std::vector<Collider*>& out);
    bool Accept(const Collider& c, int layerMask) const;

    // Helpers for the components.
    static Rigidbody* BodyOf(const Collider& c);
    bool InWorld(const Collider& c);
    // Moves the body to its transform now (after a pose write through the body), a teleport even
    // for a kinematic body.
    void TeleportNow(Rigidbody& rb);
    void WakeUp(Rigidbody& rb);
    // The world pose of a collider's shape as Bullet holds it.
    btTransform LeafWorldPose(const Collider& c) const;

    bool PairAllowed(const ObjectTag& a, const ObjectTag& b) const;
    // Bullet's filter for two colliders inside compounds: their layers.
    static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);

private:
    void Init(Engine& engine);

    // Sync parts.
    void SyncBodyPresence(Rigidbody& rb, bool teleport = false);
    void SyncCollider(Collider& c);
    void SyncBodyShape(Rigidbody& rb);
    void SyncJoint(Joint& j);
    Rigidbody* ResolveBody(Collider& c);
    void Detach(Collider& c);
    void Attach(Collider& c, ColliderState::Place place, Rigidbody* rb);
    void AddOwnObject(Collider& c, bool trigger);
    void RemoveOwnObject(Collider& c);
    void RebuildBody(Rigidbody& rb);
    void RemoveFromWorld(Rigidbody& rb);
    void RemoveConstraint(Joint& j);
    void DropJointsOf(Rigidbody& rb);
    void PlaceTriggers(Rigidbody& rb);
    void ComputeFrames(Joint& j, Rigidbody& own, Rigidbody* connected);
    void BuildConstraint(Joint& j, Rigidbody& own, Rigidbody* connected);
    void WakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax);
    void WakeAround(btCollisionObject& object);
    void RebuildOrder();

    // Step parts.
    void PreStep(float dt);
    void PostStep();
    void Report();
    void WriteBack(Rigidbody& rb);

    // Contacts.
    struct Pair {
        int idA = 0, idB = 0;  // instance ids, idA < idB
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool dead = false;  // one side was removed: dropped at the next report
        int pointBegin = 0, pointCount = 0;  // collisions: points as seen from a
        Vector3 relativeVelocity;            // b's velocity minus a's, before the solve
        Vector3 impulse;                     // on a
    };
    struct ManifoldEntry {
        int idA, idB;
        Collider* a;
        Collider* b;
        const btPersistentManifold* manifold;
        bool aIsBody0;
        bool trigger;
    };
    struct Event {
        ContactEvent kind;
        Ref<Collider> a, b;
        int pair;  // index in the current collision set, or -1
    };
    void Deliver(ContactEvent event, Collider& self, Collider& other, const Pair* pair, bool selfIsA,
                 bool duringDestroy);
    void ForgetPairsOf(const Collider& c);
    // Calls `each(trigger, pair)` for every live pair of `c`, triggers first, each set in its
    // order, and leaves them dead in place. The first removal after a report looks through the
    // sets; a second one sorts where each collider is a pair's second side (`secondSides_`), the
    // first sides being found by their ids' order, so many removals in one frame cost one pass.
    template <class Each>
    void TakePairsOf(const Collider& c, Each&& each);
    void DropDeadPairs();
    struct SecondSide {
        int id;
        uint32_t set, index;
    };
    std::vector<SecondSide> secondSides_;
    bool secondSidesValid_ = false;
    int removalsSinceReport_ = 0;
    size_t deadPairs_ = 0;
    Vector3 VelocityAt(const Rigidbody* rb, const btVector3& point) const;

    class Filter;
    friend class Filter;

    Engine* engine_ = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    uint32_t layerMasks_[32];

    std::map<int, Rigidbody*> bodies_;  // by instance id: creation order
    std::map<int, Collider*> colliders_;
    std::map<int, Joint*> joints_;
    std::vector<Collider*> slots_;
    std::vector<int> freeSlots_;
    uint64_t bodiesVersion_ = 0;
    std::vector<Rigidbody*> writeOrder_;  // parents first; a removed body leaves its place null until the next sync
    bool orderDirty_ = true;
    bool stepping_ = false;

    // Contact sets (kept between steps; their capacity is reused).
    std::vector<Pair> triggers_, collisions_;
    std::vector<Pair> nowTriggers_, nowCollisions_;
    std::vector<ManifoldEntry> entries_;
    std::vector<ContactPoint> points_;
    std::vector<Event> events_;
    // Delivery scratch, one set per nesting level.
    struct Scratch {
        std::vector<ContactPoint> points;
        std::vector<Ref<Component>> components;
    };
    std::vector<std::unique_ptr<Scratch>> scratch_;
    int depth_ = 0;
};

}  // namespace engine
