/*
 * Registers the joint with the 3D physics world on Awake and reads hinge motion from the live
 * Bullet constraint held in state_. The setters never touch that constraint: they store the value
 * and raise version_ through MarkDirty.
 */
#include "engine/physics/Joint.h"

#include "engine/scene/Engine.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Defined here, like the destructor, because the header only declares JointState and unique_ptr
// needs the complete type to delete it.
Joint::Joint() = default;

Joint::~Joint() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::Awake() { PhysicsWorld3D::Of(Engine::Current()).AddJoint(*this); }

void Joint::OnDestroy() {
    if (world_) world_->JointDestroyed(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    if (connected_.get() == body) return;
    connected_ = body;
    MarkDirty();
}

void Joint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    MarkDirty();
}

void Joint::SetAxis(const Vector3& axis) {
    axis_ = axis;
    MarkDirty();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    connectedAnchor_ = anchor;
    autoConfigure_ = false;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    if (autoConfigure_ == autoConfigure) return;
    autoConfigure_ = autoConfigure;
    MarkDirty();
}

void Joint::SetEnableCollision(bool enable) {
    if (enableCollision_ == enable) return;
    enableCollision_ = enable;
    MarkDirty();
}

bool Joint::isBuilt() const { return state_ && state_->constraint; }

float HingeJoint::angle() const {
    if (!isBuilt()) return 0.0f;
    return static_cast<btHingeConstraint&>(*state_->constraint).getHingeAngle() * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
    if (!isBuilt() || !state_->own) return 0.0f;
    auto& c = static_cast<btHingeConstraint&>(*state_->constraint);
    const btRigidBody& own = c.getRigidBodyA();
    // Bullet's hinge axis is the z column of the constraint frame; the own body's rotation turns
    // it into world space, where the angular velocities are given.
    btVector3 axis = own.getWorldTransform().getBasis() * c.getFrameOffsetA().getBasis().getColumn(2);
    btVector3 relative = own.getAngularVelocity() - c.getRigidBodyB().getAngularVelocity();
    return relative.dot(axis) * Mathf::Rad2Deg;
}

}  // namespace engine
