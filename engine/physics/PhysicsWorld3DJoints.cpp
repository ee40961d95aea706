// The 3D physics world's joints: Bullet's constraints built, rebuilt and dropped with their bodies.
#include "engine/physics/PhysicsWorld3D.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// ---------------------------------------------------------------- joints

void PhysicsWorld3D::RemoveConstraint(Joint& j) {
    JointState& s = *j.state_;
    // Without a constraint there is nothing to undo, so callers need not check first.
    if (!s.constraint) return;
    // Bullet's world keeps a plain pointer to the constraint, so it has to let go before the
    // constraint is freed.
    world_->removeConstraint(s.constraint.get());
    s.constraint.reset();
    Rigidbody* sides[2] = {s.own, s.connected};
    s.own = s.connected = nullptr;
    // With enableCollision_ set, the joint never kept its bodies from colliding, so their
    // broadphase pairs need no refresh.
    if (j.enableCollision_) return;
    // The two bodies may collide again.
    for (Rigidbody* rb : sides)
        if (rb && rb->state_ && rb->state_->inWorld) world_->refreshBroadphaseProxy(rb->state_->body.get());
}

// Only the constraints go. The joints stay in joints_, which also keeps this loop's iteration
// valid, and SyncJoint can build them again later.
void PhysicsWorld3D::DropJointsOf(Rigidbody& rb) {
    for (auto& [id, j] : joints_) {
        JointState& s = *j->state_;
        if (s.constraint && (s.own == &rb || s.connected == &rb)) RemoveConstraint(*j);
    }
}

// Works out the joint's frame as seen from each body, from the poses they have now, and records
// what it was based on so that SyncJoint can tell when it is out of date. The frames are relative
// to the transforms, not to the centres of mass.
void PhysicsWorld3D::ComputeFrames(Joint& j, Rigidbody& own, Rigidbody* connected) {
    JointState& s = *j.state_;
    Transform& ot = own.transform();
    btTransform ownPose = WorldPoseOf(ot);
    Vector3 worldAnchor = ot.TransformPoint(j.anchor_);
    Vector3 worldAxis = ot.TransformDirection(j.axis_);
    // An axis of no length cannot be normalized, so the body's local X stands in.
    if (worldAxis.sqrMagnitude() < 1e-12f) worldAxis = ot.TransformDirection(Vector3(1, 0, 0));
    btVector3 axis = ownPose.getBasis().transpose() * ToBt(worldAxis.normalized());
    axis.normalize();
    btVector3 p1, p2;
    btPlaneSpace1(axis, p1, p2);
    // The matrix is given row by row, so p1, p2 and the axis become its columns. The axis must be
    // the third, Z: Bullet's hinge turns about it, and PreStep reads it back as column 2.
    btMatrix3x3 basis(p1.x(), p2.x(), axis.x(), p1.y(), p2.y(), axis.y(), p1.z(), p2.z(), axis.z());
    s.frameOwn = btTransform(basis, ownPose.inverse() * ToBt(worldAnchor));
    btTransform worldFrame = ownPose * s.frameOwn;
    Vector3 worldConnected;
    if (j.autoConfigure_) {
        worldConnected = worldAnchor;
        // The derived anchor is written back to the joint: local to the connected body, or in
        // world space when there is none.
        j.connectedAnchor_ = connected ? connected->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
    } else {
        worldConnected = connected ? connected->transform().TransformPoint(j.connectedAnchor_) : j.connectedAnchor_;
    }
    // Both frames share one world rotation, so the pose the bodies have now counts as the joint's
    // rest angle.
    btTransform connectedFrame(worldFrame.getBasis(), ToBt(worldConnected));
    s.frameConnected = connected ? WorldPoseOf(connected->transform()).inverse() * connectedFrame : connectedFrame;
    s.haveFrames = true;
    s.framesVersion = j.version_;
    s.framesOwn = &own;
    s.framesConnected = connected;
}

void PhysicsWorld3D::BuildConstraint(Joint& j, Rigidbody& own, Rigidbody* connected) {
    JointState& s = *j.state_;
    BodyState& os = *own.state_;
    // Bullet places a body by its centre of mass, so the frame is moved from the transform to
    // there. Without rotation, a centre at (0, 1, 0) and a frame at (0, 3, 0) give (0, 2, 0).
    btTransform frameA = os.com.inverse() * s.frameOwn;
    // A joint without a connected body is tied to Bullet's fixed body, whose frame is the world's.
    btRigidBody& bodyB = connected ? *connected->state_->body : btTypedConstraint::getFixedBody();
    btTransform frameB = connected ? connected->state_->com.inverse() * s.frameConnected : s.frameConnected;
    if (dynamic_cast<HingeJoint*>(&j))
        s.constraint = std::make_unique<btHingeConstraint>(*os.body, bodyB, frameA, frameB, false);
    else
        s.constraint = std::make_unique<btFixedConstraint>(*os.body, bodyB, frameA, frameB);
    world_->addConstraint(s.constraint.get(), !j.enableCollision_);
    s.own = &own;
    s.connected = connected;
    // SyncJoint compares these stamps with the bodies' current ones and rebuilds the constraint
    // when they differ.
    s.ownStamp = os.stamp;
    s.connectedStamp = connected ? connected->state_->stamp : 0;
    if (!j.enableCollision_) {
        // Pairs the two bodies already had end.
        world_->refreshBroadphaseProxy(os.body.get());
        if (connected) world_->refreshBroadphaseProxy(connected->state_->body.get());
    }
    WakeUp(own);
    if (connected) WakeUp(*connected);
}

// Brings the constraint in line with the joint's settings and bodies: keeps it, drops it or builds
// it anew.
void PhysicsWorld3D::SyncJoint(Joint& j) {
    JointState& s = *j.state_;
    Rigidbody* own = s.leaving ? nullptr : j.gameObject().GetComponent<Rigidbody>();
    Rigidbody* connected = j.connected_.get();
    auto ready = [](Rigidbody* rb) { return rb && rb->state_ && rb->state_->inWorld && !rb->state_->leaving; };
    // No connected body is fine, as the joint then holds to the world, but a body cannot be joined
    // to itself.
    bool want = j.awoken() && j.isActiveAndEnabled() && ready(own) && (!connected || ready(connected)) && connected != own;
    bool framesStale = !s.haveFrames || s.framesVersion != j.version_ || s.framesOwn != own || s.framesConnected != connected;
    if (s.constraint) {
        // `!want` has to come first: past it, own and any connected body are known to have a
        // state, which the stamp checks read.
        bool stale = !want || framesStale || s.own != own || s.connected != connected ||
                     s.ownStamp != own->state_->stamp || (connected && s.connectedStamp != connected->state_->stamp);
        if (!stale) return;
        RemoveConstraint(j);
    }
    if (!want) return;
    // Settings or bodies changed: the rest pose is the pose the bodies have now.
    if (framesStale) ComputeFrames(j, *own, connected);
    // When only a stamp changed, the stored frames are used again, so a joint under strain does
    // not take its strained pose as the new rest pose.
    BuildConstraint(j, *own, connected);
}

}  // namespace engine
