#pragma once
// A 2D rigid body over Box2D. One per object; its colliders are the Collider2D components of its
// object and of the descendants that have no nearer body. Angles are in degrees, angular speeds in
// degrees per second; the engine converts at this interface.
//
// The body follows its transform: a transform written directly (also through a moving parent)
// moves the body at the next physics step or query, keeping its velocity. After each step the
// simulated pose is written back to the transform.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

// Constraint flags. Box2D has only a fixed rotation; frozen position axes are held by the engine
// around each step (the body stays dynamic, so contacts with it go on).
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return static_cast<RigidbodyConstraints2D>(~static_cast<int>(a) & 7);
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class Rigidbody2D : public Component {
public:
    ENGINE_TYPE_NAME(Rigidbody2D)
    Rigidbody2D() { ++generation_; }
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    // Switching keeps the velocity, except to Static (a static body does not move).
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    // Off: the body and its colliders leave the world (no contacts, no queries); contacts end with exits.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 velocity() const;
    void SetVelocity(const Vector2& v);
    float angularVelocity() const;  // degrees per second, positive counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // The body's mass (1 by default); the inertia follows the shapes, scaled to this mass.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Centre of mass in the body's local space; set it to pin it, e.g. at the local origin.
    Vector2 centerOfMass() const;
    void SetCenterOfMass(const Vector2& local);
    Vector2 worldCenterOfMass() const;
    float inertia() const;
    void SetInertia(float inertia);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    // The material of the body's colliders that have none of their own (shared: a change in
    // place reaches every fixture using it at the next step).
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    // The body's pose in the world. Setting it teleports the body and its transform at once.
    Vector2 position() const;
    void SetPosition(const Vector2& p);
    float rotation() const;  // degrees, not wrapped
    void SetRotation(float degrees);
    // Moves a kinematic body through the next step (it pushes what lies in its way);
    // any other body is teleported there at the next step.
    void MovePosition(const Vector2& p);
    void MoveRotation(float degrees);

    // Forces act during the next step (Force) or change the velocity at once (Impulse).
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(const Vector2& relativeForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vector2 GetPointVelocity(const Vector2& worldPoint) const;
    Vector2 GetRelativePoint(const Vector2& localPoint) const;
    Vector2 GetPoint(const Vector2& worldPoint) const;

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // The colliders this body carries at present, in creation order.
    std::vector<Collider2D*> GetAttachedColliders() const;
    bool IsTouching(const Collider2D& collider) const;

    void Awake() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;
    friend class Joint2D;

    void ApplyMass();

    // What the passes before and after every step read of each body (its Box2D body, the
    // constraints, the transform following and a kinematic move, its colliders) first, in the
    // lines after the component's own fields; the values held for the body after them.
    b2Body* body_ = nullptr;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    // Transform following.
    uint64_t syncedVersion_ = ~0ull;
    float syncedAngle_ = 0.0f;  // radians, as last read from or written to the transform
    Vector2 syncedPosition_;    // the body's position when it last agreed with the transform
    int depth_ = 0;             // ancestors of the transform, as of depthStamp_ (parent changes)
    uint64_t depthStamp_ = ~0ull;
    bool hasMoveTarget_ = false;
    Vector2 movePosition_;
    bool hasMoveRotation_ = false;
    float moveRotation_ = 0.0f;
    Vector2 frozenPosition_;
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0.0f;
    // The colliders built on this body, in creation order (kept by PhysicsWorld2D).
    std::vector<Collider2D*> attached_;

    PhysicsWorld2D* world_ = nullptr;
    // Values held until the body exists (and the settings the engine applies on top of Box2D).
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool hasCenterOfMass_ = false;
    Vector2 centerOfMass_;
    bool hasInertia_ = false;
    float inertia_ = 0.0f;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    std::shared_ptr<PhysicsMaterial2D> material_;

    bool massDirty_ = true;

    // Counts bodies made, woken, removed and destroyed: which body a collider belongs to can
    // only change with it (or with a change of parent).
    static inline uint64_t generation_ = 0;
};

}  // namespace engine
