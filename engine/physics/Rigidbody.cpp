/*
 * Passes reads and writes of a body's state between engine values and the Bullet body behind them.
 * Velocities and constraints go straight to Bullet, while a change of mass, kinematic state,
 * centre of mass or inertia only sets a flag that PhysicsWorld3D acts on in its next sync. As long
 * as there is no Bullet body, the setters keep their values in the fields and the getters answer
 * from them. Forces pile up in world space for the next step, whereas impulses and velocity
 * changes act at once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

Vector3 Mask(const Vector3& v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
             RigidbodyConstraints z) {
    return Vector3(HasFlag(c, x) ? 0.0f : v.x, HasFlag(c, y) ? 0.0f : v.y, HasFlag(c, z) ? 0.0f : v.z);
}

Vector3 MaskLinear(const Vector3& v, RigidbodyConstraints c) {
    return Mask(v, c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                RigidbodyConstraints::FreezePositionZ);
}

Vector3 MaskAngular(const Vector3& v, RigidbodyConstraints c) {
    return Mask(v, c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                RigidbodyConstraints::FreezeRotationZ);
}

bool IsZeroVector(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // A body that never joined a world has none to leave.
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::Awake() { PhysicsWorld3D::Of(Engine::Current()).AddBody(*this); }

// Null until the body has its state. It can be set while the body is out of the world, so code
// that needs a live pose tests inWorld as well.
btRigidBody* Rigidbody::body() const { return state_ ? state_->body.get() : nullptr; }

void Rigidbody::SetMass(float mass) {
    // The floor keeps the division in AddForce finite and stops Bullet from taking a mass of 0 as
    // static.
    mass_ = std::max(mass, 1e-7f);
    if (state_) state_->massDirty = true;
}

void Rigidbody::SetDrag(float drag) { drag_ = std::max(drag, 0.0f); }

void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(drag, 0.0f); }

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    // A sleeping body would otherwise not notice that gravity has changed.
    if (world_) world_->WakeUp(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // The Bullet body keeps its old kind until the next sync, while isKinematic_ already governs
    // the calls below.
    if (state_) state_->rebuild = true;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Drops bits that name no axis: a value of 3 becomes 2, which is FreezePositionX.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    if (btRigidBody* b = body()) {
        b->setLinearFactor(btVector3(HasFlag(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                     HasFlag(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                     HasFlag(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
        b->setAngularFactor(btVector3(HasFlag(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                      HasFlag(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                      HasFlag(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
        // The factors only hold back later pushes, so speed already present along a frozen axis is
        // removed here, or the body would drift on.
        b->setLinearVelocity(ToBt(MaskLinear(FromBt(b->getLinearVelocity()), constraints_)));
        b->setAngularVelocity(ToBt(MaskAngular(FromBt(b->getAngularVelocity()), constraints_)));
        if (world_) world_->WakeUp(*this);
    }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Only the rotation bits change. From 18 (position X and rotation X), unfreezing leaves 18 &
    // 14 = 2.
    SetConstraints(freeze ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                          : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = body()) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    Vector3 masked = MaskLinear(v, constraints_);
    velocity_ = masked;
    if (btRigidBody* b = body()) {
        if (isKinematic_) return;  // a kinematic body moves only by its moves
        b->setLinearVelocity(ToBt(masked));
        // Setting a zero velocity does not wake a sleeping body.
        if (!IsZeroVector(masked) && world_) world_->WakeUp(*this);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = body()) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    // Masked before the limit is applied, so a frozen axis does not use up part of the allowed
    // speed.
    Vector3 masked = MaskAngular(w, constraints_);
    float speed = masked.magnitude();
    // Scales the whole vector and so keeps the axis: (0, 14, 0) with a limit of 7 becomes (0, 7,
    // 0).
    if (speed > maxAngularVelocity_ && speed > 0.0f) masked = masked * (maxAngularVelocity_ / speed);
    angularVelocity_ = masked;
    if (btRigidBody* b = body()) {
        if (isKinematic_) return;
        b->setAngularVelocity(ToBt(masked));
        if (!IsZeroVector(masked) && world_) world_->WakeUp(*this);
    }
}

void Rigidbody::SetMaxAngularVelocity(float w) { maxAngularVelocity_ = std::max(w, 0.0f); }

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::SetPosition(const Vector3& p) {
    // The transform must be written first, because TeleportNow takes the pose from it.
    transform().SetPosition(p);
    if (world_) world_->TeleportNow(*this);
}

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetRotation(const Quaternion& q) {
    transform().SetRotation(Quaternion::Normalize(q));
    if (world_) world_->TeleportNow(*this);
}

// With a state the target is only stored, and a later call before it is used replaces it. Without
// one there is no step to wait for, so the transform is written directly.
void Rigidbody::MovePosition(const Vector3& p) {
    if (!state_) {
        transform().SetPosition(p);
        return;
    }
    state_->hasMovePosition = true;
    state_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!state_) {
        transform().SetRotation(Quaternion::Normalize(q));
        return;
    }
    state_->hasMoveRotation = true;
    state_->moveRotation = Quaternion::Normalize(q);
}

// Takes changes of velocity, not momentum: callers have already divided by mass or inertia. Frozen
// axes are masked out, and a kinematic body ignores the call.
void Rigidbody::ApplyImpulse(const Vector3& linear, const Vector3& angular) {
    if (isKinematic_) return;
    Vector3 dv = MaskLinear(linear, constraints_), dw = MaskAngular(angular, constraints_);
    if (btRigidBody* b = body()) {
        b->setLinearVelocity(b->getLinearVelocity() + ToBt(dv));
        b->setAngularVelocity(b->getAngularVelocity() + ToBt(dw));
        if (world_) world_->WakeUp(*this);
    } else {
        velocity_ = velocity_ + dv;
        angularVelocity_ = angularVelocity_ + dw;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    // Withdraws an earlier Sleep, so that a body not built yet does not enter the world asleep.
    sleepRequested_ = false;
    switch (mode) {
        case ForceMode::Force: force_ = force_ + force; break;
        case ForceMode::Acceleration: acceleration_ = acceleration_ + force; break;
        // An impulse of 10 on a mass of 2 changes the velocity by 5.
        case ForceMode::Impulse: ApplyImpulse(force / mass_, Vector3()); return;
        case ForceMode::VelocityChange: ApplyImpulse(force, Vector3()); return;
    }
    if (world_ && !IsZeroVector(force)) world_->WakeUp(*this);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm starts at the centre of mass. A force of (0, 10, 0) applied 2 along x from it
    // gives a torque of (0, 0, 20).
    AddTorque(Vector3::Cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    sleepRequested_ = false;
    switch (mode) {
        case ForceMode::Force: torque_ = torque_ + torque; break;
        case ForceMode::Acceleration: angularAcceleration_ = angularAcceleration_ + torque; break;
        case ForceMode::Impulse: {
            btRigidBody* b = body();
            if (!b) return;
            // The inverse inertia in world axes turns angular momentum into a change of angular
            // velocity. It comes from the Bullet body, so without one the call has no effect.
            ApplyImpulse(Vector3(), FromBt(b->getInvInertiaTensorWorld() * ToBt(torque)));
            return;
        }
        case ForceMode::VelocityChange: ApplyImpulse(Vector3(), torque); return;
    }
    if (world_ && !IsZeroVector(torque)) world_->WakeUp(*this);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Turning at (0, 2, 0), a point 1 along x from the centre of mass gains (0, 0, -2).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (state_ && state_->inWorld) return FromBt(state_->body->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::centerOfMass() const {
    if (state_ && state_->inWorld) return transform().InverseTransformPoint(worldCenterOfMass());
    return centerOfMass_;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    hasCenterOfMass_ = true;
    centerOfMass_ = local;
    // The mass frame depends on the centre, so the body is rebuilt; until then a body in the world
    // still reports the old one.
    if (state_) state_->rebuild = true;
}

Vector3 Rigidbody::inertiaTensor() const {
    // Uses the current mass, even before a sync has passed it to Bullet.
    if (state_ && state_->inWorld) return FromBt(state_->unitInertia * mass_);
    return inertia_;
}

void Rigidbody::SetInertiaTensor(const Vector3& tensor) {
    hasInertia_ = true;
    inertia_ = Vector3(std::max(tensor.x, 0.0f), std::max(tensor.y, 0.0f), std::max(tensor.z, 0.0f));
    if (state_) state_->rebuild = true;
}

bool Rigidbody::IsSleeping() const {
    if (state_ && state_->inWorld) return state_->body->getActivationState() == ISLAND_SLEEPING;
    return sleepRequested_;
}

void Rigidbody::Sleep() {
    sleepRequested_ = true;
    // Forces already gathered are dropped too, or the next step would still apply them to the
    // resting body.
    force_ = acceleration_ = torque_ = angularAcceleration_ = Vector3();
    if (btRigidBody* b = body(); b && !isKinematic_) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // A body outside the world is put to sleep by RebuildBody, which looks at sleepRequested_.
        if (state_->inWorld) b->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    if (world_) world_->WakeUp(*this);
}

}  // namespace engine
