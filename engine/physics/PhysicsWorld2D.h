#pragma once
// The 2D physics world of one engine (private to the physics module): the Box2D world, the
// registered bodies, colliders and joints, the sync from the scene, the step and the contact sets.
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Physics2D.h"

namespace engine {

class Engine;
class Transform;

inline b2Vec2 ToB2(const Vector2& v) { return b2Vec2(v.x, v.y); }
inline Vector2 FromB2(const b2Vec2& v) { return Vector2(v.x, v.y); }

inline Collider2D* ColliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

// The pose of a transform in the plane: position (x, y) and the angle of its projected x axis.
struct Pose2D {
    Vector2 position;
    float angle = 0.0f;  // radians
};
Pose2D PoseOf(const Transform& t);
// Whether two shapes overlap, without Box2D's polygon skin (a polygon's default radius).
bool ShapesOverlap(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB);
// The transform's space mapped into a body frame.
Affine2D MapInto(const Transform& t, const b2Transform& frame);

class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of the engine (made on first use) and of the running engine.
    static PhysicsWorld2D& Of(Engine& engine);
    static PhysicsWorld2D& Current();

    b2World& world() { return *world_; }
    b2Body* ground() { return ground_; }
    Engine* engine() const { return engine_; }

    // Registration (from Awake) and removal (from the destructors).
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddJoint(Joint2D& j);
    void RemoveJoint(Joint2D& j);
    // A collider being destroyed: its pairs end now, with exits to the other sides.
    void ColliderDestroyed(Collider2D& c);
    void JointDestroyed(Joint2D& j);

    // Brings Box2D up to date with the scene (bodies, colliders, joints).
    void Sync();
    // One physics step of dt seconds: sync, step, write back, report contacts.
    void Step(float dt);

    // Settings.
    bool LayersCollide(int a, int b) const;
    void SetLayerMask(int layer, uint32_t mask);
    uint32_t LayerMask(int layer) const { return layerMasks_[layer & 31]; }
    bool hitTriggers = true;
    bool startInColliders = true;

    // Queries (after a Sync).
    bool Accept(const Collider2D* c, int layerMask, bool triggers) const;
    template <class Fn>
    void ForEachFixture(const b2AABB& box, Fn&& fn);
    static void SortByDepth(std::vector<Collider2D*>& list);

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int mask) const;

    void WakeContacts(b2Body* body);
    void ApplyMass(Rigidbody2D& rb);
    // Writes the body's simulated pose to its transform.
    void WriteBack(Rigidbody2D& rb);
    std::vector<Collider2D*> CollidersOf(const Rigidbody2D& rb) const;
    // The nearest body on the collider's object or its ancestors.
    static Rigidbody2D* BodyOf(const Collider2D& c);

private:
    void Init(Engine& engine);
    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    void SyncJoint(Joint2D& j);
    void DestroyFixtures(Collider2D& c);
    void DestroyOwnBody(Collider2D& c);
    void BuildFixtures(Collider2D& c, b2Body* body, std::vector<ShapePrimitive2D> shapes);
    void RefilterAll();
    void PreStep(float dt);
    void PostStep();
    void Report();

    struct Pair {
        Collider2D* a = nullptr;  // the collider created first
        Collider2D* b = nullptr;
    };
    struct CollisionData {
        std::vector<ContactPoint2D> points;  // normals from a towards b; relative velocity of b minus a
        Vector2 relativeVelocity;            // b's velocity minus a's, before the solve
    };
    using Key = std::pair<int, int>;
    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    void Deliver(ContactEvent2D event, Collider2D& self, Collider2D& other, const CollisionData* data, bool selfIsA,
                 bool duringDestroy);

    class Filter;
    class Listener;
    class Goodbye;
    friend class Filter;
    friend class Listener;
    friend class Goodbye;

    Engine* engine_ = nullptr;
    std::unique_ptr<Filter> filter_;  // outlive the Box2D world that refers to them
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Goodbye> goodbye_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    uint32_t layerMasks_[32];

    std::map<int, Rigidbody2D*> bodies_;  // by instance id: creation order
    std::map<int, Collider2D*> colliders_;
    std::map<int, Joint2D*> joints_;

    std::map<Key, Pair> triggers_;
    std::map<Key, Pair> collisions_;
    std::map<Key, CollisionData> collisionData_;
    struct PreSolveData {
        b2Vec2 vA, vB;
    };
    std::unordered_map<const b2Contact*, PreSolveData> preSolve_;
    bool stepping_ = false;
};

template <class Fn>
void PhysicsWorld2D::ForEachFixture(const b2AABB& box, Fn&& fn) {
    struct Callback : b2QueryCallback {
        Fn* fn;
        bool ReportFixture(b2Fixture* f) override {
            (*fn)(f);
            return true;
        }
    } cb;
    cb.fn = &fn;
    world_->QueryAABB(&cb, box);
}

}  // namespace engine
