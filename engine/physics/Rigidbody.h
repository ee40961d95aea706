#pragma once
// A 3D rigid body over Bullet. One per object; its colliders are the Collider components of its
// object and of the descendants that have no nearer body (trigger colliders ride along but add
// no mass). Angles are in degrees, angular velocities in radians per second, both in world space.
//
// The body follows its transform: a transform written directly (also through a moving parent)
// teleports a dynamic body at the next physics step or query, keeping its velocity. After each step
// the simulated pose is written back to the transform. A kinematic body moves only by MovePosition,
// MoveRotation or its transform (a write, or a moving parent, moves it through the next step as
// MovePosition does, so it pushes what it sweeps through at its speed); its velocity is what it
// moved by in the last step. SetPosition and SetRotation teleport either kind.
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld3D;
struct BodyState;

// Force: a force over the next step (mass matters); Acceleration: the same without the mass;
// Impulse: a change of momentum now; VelocityChange: a change of velocity now.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Frozen axes are world axes. A frozen body still collides; only transform writes move it there.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & 126);
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class Rigidbody : public Component {
public:
    ENGINE_TYPE_NAME(Rigidbody)
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }  // 1 by default; the inertia follows the shapes, scaled to it
    void SetMass(float mass);
    float drag() const { return drag_; }  // linear damping: v /= 1 + drag * dt each step
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }  // 0.05 by default
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    // Switching keeps the velocity of a body that becomes dynamic at zero.
    void SetIsKinematic(bool kinematic);

    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation; }
    void SetFreezeRotation(bool freeze);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);
    // The angular speed is held at or below this (7 radians per second by default).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w);

    // The body's pose in the world (its transform's). Setting it teleports the body and its transform at once.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    // Moves a kinematic body through the next step (it pushes what lies in its way);
    // a dynamic body is teleported there at the next step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Centre of mass in the body's local space (from the colliders unless set).
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;
    // The principal moments of inertia (from the colliders and the mass unless set).
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(const Vector3& tensor);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void Awake() override;

private:
    friend class PhysicsWorld3D;
    friend class Joint;

    void ApplyImpulse(const Vector3& linear, const Vector3& angular);
    btRigidBody* body() const;

    PhysicsWorld3D* world_ = nullptr;
    std::unique_ptr<BodyState> state_;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    bool hasCenterOfMass_ = false;
    Vector3 centerOfMass_;
    bool hasInertia_ = false;
    Vector3 inertia_;

    // Held until the body is in the world.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool sleepRequested_ = false;

    // What the next step adds (world space): forces and torques, and mass-free accelerations.
    Vector3 force_;
    Vector3 acceleration_;
    Vector3 torque_;
    Vector3 angularAcceleration_;
};

}  // namespace engine
