#pragma once
// 3D joints over Bullet. A joint sits on an object with a Rigidbody and ties that body to
// `connectedBody`, or to a fixed point of the world when there is none (also once the connected
// body is destroyed). The joint exists while it is enabled, its object is active and both bodies
// are in the world; it is rebuilt at the next step when an anchor, the axis, the connected body or
// the collision flag changes (its rest pose is then the pose the bodies have). Limits, motor and
// spring reach the live joint at the next step. `anchor` and `axis` are in the own body's local
// space; `connectedAnchor` in the connected body's local space, or a world point without a
// connected body. Angles are in degrees, angular speeds in degrees per second.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld3D;
class Rigidbody;
struct JointState;

class Joint : public Component {
public:
    ENGINE_TYPE_NAME(Joint)
    Joint();
    ~Joint() override;

    Rigidbody* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    // For hinges the turning axis; x by default.
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    // Computed from the anchor when the joint is built while auto-configuration is on (the
    // default); setting it turns auto-configuration off.
    const Vector3& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    // Whether the two bodies still collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // Whether the joint is in the world now (built at the next step or query after a change).
    bool isBuilt() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    friend class PhysicsWorld3D;
    void MarkDirty() { ++version_; }

    Ref<Rigidbody> connected_;
    Vector3 anchor_;
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    Vector3 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    uint64_t version_ = 0;

    PhysicsWorld3D* world_ = nullptr;
    std::unique_ptr<JointState> state_;
};

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
};

// Drives the hinge towards targetVelocity (degrees per second) with at most `force` of torque;
// with freeSpin it only speeds the hinge up, never brakes it.
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    bool freeSpin = false;
};

// Pulls the hinge towards targetPosition (degrees): torque = spring * error - damper * velocity.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

// Turns about `axis` through `anchor`. The angle is the own body's turn relative to the connected
// body (or the world) about the axis, 0 where the joint was built, in [-180, 180].
class HingeJoint : public Joint {
public:
    ENGINE_TYPE_NAME(HingeJoint)
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use) { useLimits_ = use; }
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& limits) { limits_ = limits; }
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use) { useMotor_ = use; }
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& motor) { motor_ = motor; }
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool use) { useSpring_ = use; }
    const JointSpring& spring() const { return spring_; }
    void SetSpring(const JointSpring& spring) { spring_ = spring; }

    // Degrees, and degrees per second; 0 while the joint is not built.
    float angle() const;
    float velocity() const;

private:
    friend class PhysicsWorld3D;
    bool useLimits_ = false;
    JointLimits limits_;
    bool useMotor_ = false;
    JointMotor motor_;
    bool useSpring_ = false;
    JointSpring spring_;
};

// Holds the two bodies in the pose they had when the joint was built.
class FixedJoint : public Joint {
public:
    ENGINE_TYPE_NAME(FixedJoint)
};

}  // namespace engine
