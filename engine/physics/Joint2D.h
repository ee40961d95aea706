#pragma once
// 2D joints over Box2D. A joint sits on an object with a Rigidbody2D and ties that body to
// `connectedBody`, or to a fixed point of the world when there is none (also once the connected
// body is destroyed). The joint exists while it is enabled, its object is active, both bodies
// exist and at least one of them is dynamic (between two kinematic or static bodies it has
// nothing to move and leaves both as they are); it is rebuilt at the next step when an anchor, the connected body or the collision flag
// changes. Other settings (motor, limits, lengths, spring) reach the live joint at once; a new
// hinge motor also drops what the limits had gathered against the old one.
// `anchor` is in the own body's local space; `connectedAnchor` in the connected body's local
// space, or a world point without a connected body. Angles are in degrees.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Joint2D : public Component {
public:
    ENGINE_TYPE_NAME(Joint2D)
    ~Joint2D() override;

    // The body on the joint's own object.
    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    const Vector2& anchor() const { return anchor_; }
    void SetAnchor(const Vector2& anchor);
    // Computed from the anchor when the joint is built while auto-configuration is on; setting it
    // turns auto-configuration off (so does SetDistance for the distance of springs and rods).
    const Vector2& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector2& anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);

    // Whether the joint is in the world now (built at the next step or query after a change).
    bool isBuilt() const { return joint_ != nullptr; }
    // The force and torque the joint applied in the last step.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    // The same for a step of `timeStep` seconds (Box2D's impulse of the last step / timeStep);
    // zero while the joint is not built or for a step that is not above zero.
    Vector2 GetReactionForce(float timeStep) const;
    float GetReactionTorque(float timeStep) const;

    void Awake() override;
    void OnDestroy() override;

protected:
    friend class PhysicsWorld2D;
    struct Frame {
        b2Body* connected;  // body A: the connected body or the world's ground body
        b2Body* own;        // body B
        Vector2 worldAnchor, worldConnectedAnchor;
    };
    virtual b2Joint* Create(PhysicsWorld2D& world, const Frame& frame) = 0;
    // Pushes the live settings to the built joint.
    virtual void Apply() {}
    void MarkDirty() { dirty_ = true; }
    // Fills what every joint definition takes from the frame: both bodies, both anchors (in each
    // body's local space) and the collision flag. For the Box2D joint definitions with anchors.
    template <class Def>
    void FillDef(Def& def, const Frame& frame) const;
    // Wakes both bodies of the built joint so changed settings act at once.
    void WakeBodies() const;

    PhysicsWorld2D* world_ = nullptr;
    b2Joint* joint_ = nullptr;

private:
    Ref<Rigidbody2D> connected_;
    bool enableCollision_ = false;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool dirty_ = true;
    b2Body* builtA_ = nullptr;
    b2Body* builtB_ = nullptr;
    bool leaving_ = false;
};

struct JointMotor2D {
    float motorSpeed = 0.0f;         // degrees per second
    float maxMotorTorque = 10000.0f;  // a new motor can move a body
};

struct JointAngleLimits2D {
    float min = 0.0f;  // degrees
    float max = 359.0f;
};

// A pin: the two bodies turn about a shared point. The joint angle grows as the own body turns
// counter-clockwise relative to the connected body; a positive motor speed turns it that way.
class HingeJoint2D : public Joint2D {
public:
    ENGINE_TYPE_NAME(HingeJoint2D)
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor2D& motor() const { return motor_; }
    void SetMotor(const JointMotor2D& motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointAngleLimits2D& limits() const { return limits_; }
    void SetLimits(const JointAngleLimits2D& limits);
    // The relative angle at which the joint was built, degrees.
    float referenceAngle() const;
    float jointAngle() const;  // degrees, relative to the reference angle
    float jointSpeed() const;  // degrees per second
    float GetMotorTorque(float timeStep) const;

protected:
    b2Joint* Create(PhysicsWorld2D& world, const Frame& frame) override;
    void Apply() override;

private:
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

// The common part of springs and rods: a Box2D distance joint between the two anchors, kept at
// `distance`. How the length is held is up to each kind's Apply.
class LengthJoint2D : public Joint2D {
public:
    float distance() const { return distance_; }
    void SetDistance(float distance);
    // On: the distance is measured between the anchors when the joint is built.
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool value) { autoDistance_ = value; }

protected:
    b2Joint* Create(PhysicsWorld2D& world, const Frame& frame) final;
    // The length handed to Box2D: the distance, but never below its linear slop.
    float clampedLength() const;

private:
    float distance_ = 1.0f;
    bool autoDistance_ = true;
};

// A spring between the two anchors, resting at `distance`. A frequency of 0 makes it stiff.
class SpringJoint2D : public LengthJoint2D {
public:
    ENGINE_TYPE_NAME(SpringJoint2D)
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    void Apply() override;

private:
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
};

// A rigid rod between the anchors; with maxDistanceOnly a rope that only stops them parting further.
class DistanceJoint2D : public LengthJoint2D {
public:
    ENGINE_TYPE_NAME(DistanceJoint2D)
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool value);

protected:
    void Apply() override;

private:
    bool maxDistanceOnly_ = false;
};

// Holds the two bodies at their relative pose from when it was built (soft with a frequency > 0).
class FixedJoint2D : public Joint2D {
public:
    ENGINE_TYPE_NAME(FixedJoint2D)
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    float referenceAngle() const;

protected:
    b2Joint* Create(PhysicsWorld2D& world, const Frame& frame) override;
    void Apply() override;

private:
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace engine
