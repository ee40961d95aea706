// The 3D physics world's step: before it, Bullet's step, and the poses written back after it.
#include "engine/physics/PhysicsWorld3D.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

// ---------------------------------------------------------------- step

void PhysicsWorld3D::Step(float dt) {
    if (dt <= 0.0f) return;
    Sync();
    PreStep(dt);
    stepping_ = true;
    world_->stepSimulation(dt, 0);
    stepping_ = false;
    PostStep();
    Report();
}

void PhysicsWorld3D::PreStep(float dt) {
    // Joints: limits, motors and springs as they are now.
    for (auto& [id, j] : joints_) {
        JointState& s = *j->state_;
        auto* hinge = dynamic_cast<HingeJoint*>(j);
        if (!s.constraint || !hinge) continue;
        auto& c = static_cast<btHingeConstraint&>(*s.constraint);
        if (hinge->useLimits_)
            c.setLimit(hinge->limits_.min * Mathf::Deg2Rad, hinge->limits_.max * Mathf::Deg2Rad, 0.9f, 0.3f, 0.0f);  // no bounce
        else
            c.setLimit(1.0f, -1.0f);
        btVector3 axis = s.own->state_->body->getWorldTransform().getBasis() * c.getFrameOffsetA().getBasis().getColumn(2);
        btVector3 relative = s.own->state_->body->getAngularVelocity();
        if (s.connected) relative -= s.connected->state_->body->getAngularVelocity();
        float speed = relative.dot(axis);
        bool drive = hinge->useMotor_;
        if (drive) {
            float target = hinge->motor_.targetVelocity * Mathf::Deg2Rad;
            if (hinge->motor_.freeSpin && (target >= 0.0f ? speed >= target : speed <= target)) drive = false;
            if (drive) c.enableAngularMotor(true, target, hinge->motor_.force * dt);
        }
        if (!drive) c.enableAngularMotor(false, 0.0f, 0.0f);
        if (hinge->useSpring_) {
            float error = hinge->spring_.targetPosition * Mathf::Deg2Rad - c.getHingeAngle();
            float torque = hinge->spring_.spring * error - hinge->spring_.damper * speed;
            Vector3 t = FromBt(axis * torque);
            s.own->torque_ += t;
            if (s.connected) s.connected->torque_ -= t;
        }
        if (hinge->useMotor_ || hinge->useSpring_) {
            WakeUp(*s.own);
            if (s.connected) WakeUp(*s.connected);
        }
    }
    for (Rigidbody* rb : writeOrder_) {
        if (!rb) continue;  // removed since the order was made
        BodyState& s = *rb->state_;
        bool hasForces = !IsZero(rb->force_) || !IsZero(rb->acceleration_) || !IsZero(rb->torque_) ||
                         !IsZero(rb->angularAcceleration_);
        auto clear = [&] {
            if (hasForces) rb->force_ = rb->acceleration_ = rb->torque_ = rb->angularAcceleration_ = Vector3();
            s.hasMovePosition = s.hasMoveRotation = false;
        };
        s.moving = false;
        s.preVelocity = s.preAngularVelocity = btVector3(0, 0, 0);
        if (!s.inWorld) {
            clear();
            continue;
        }
        btRigidBody& b = *s.body;
        if (s.hasMovePosition || s.hasMoveRotation) {
            btTransform pose = WorldPoseOf(rb->transform());
            if (s.hasMovePosition) pose.setOrigin(ToBt(s.movePosition));
            if (s.hasMoveRotation) pose.setRotation(ToBt(s.moveRotation));
            btTransform x = pose * s.com;
            b.setWorldTransform(x);
            if (!s.builtKinematic) {
                // A dynamic body is teleported.
                b.setInterpolationWorldTransform(x);
                b.activate(true);
            }
            b.updateInertiaTensor();
            s.moving = true;
            PlaceTriggers(*rb);
        }
        if (s.builtKinematic) {
            s.preVelocity = b.getLinearVelocity();
            clear();
            continue;
        }
        if (hasForces) b.activate(true);
        if (b.isActive()) rb->sleepRequested_ = false;
        if (!b.isActive()) {
            clear();
            continue;
        }
        btVector3 v = b.getLinearVelocity();
        btVector3 w = b.getAngularVelocity();
        float mass = std::max(rb->mass_, 1e-7f);
        btVector3 accel = ToBt(rb->force_ / mass + rb->acceleration_);
        if (rb->useGravity_) accel += ToBt(gravity);
        v += accel * dt;
        if (hasForces) w += (b.getInvInertiaTensorWorld() * ToBt(rb->torque_) + ToBt(rb->angularAcceleration_)) * dt;
        v /= 1.0f + rb->drag_ * dt;
        w /= 1.0f + rb->angularDrag_ * dt;
        v *= b.getLinearFactor();
        w *= b.getAngularFactor();
        float spin = w.length();
        if (spin > rb->maxAngularVelocity_ && spin > 0.0f) w *= rb->maxAngularVelocity_ / spin;
        b.setLinearVelocity(v);
        b.setAngularVelocity(w);
        s.preVelocity = v;
        s.preAngularVelocity = w;
        s.frozenOrigin = b.getWorldTransform().getOrigin();
        s.moving = true;  // active: written back after the step
        clear();
    }
}

void PhysicsWorld3D::PostStep() {
    for (Rigidbody* rb : writeOrder_) {
        if (!rb) continue;  // removed since the order was made
        BodyState& s = *rb->state_;
        if (!s.inWorld) continue;
        btRigidBody& b = *s.body;
        if (!s.builtKinematic && s.moving && (rb->constraints_ & RigidbodyConstraints::FreezePosition) != RigidbodyConstraints::None) {
            btTransform x = b.getWorldTransform();
            btVector3 p = x.getOrigin(), v = b.getLinearVelocity();
            btVector3 f = b.getLinearFactor();
            for (int i = 0; i < 3; ++i)
                if (f[i] == 0.0f) {
                    p[i] = s.frozenOrigin[i];
                    v[i] = 0.0f;
                }
            x.setOrigin(p);
            b.setWorldTransform(x);
            b.setLinearVelocity(v);
        }
        // Moved in the step, or carried off its pose by a parent body written before it.
        if (s.moving || rb->transform().hierarchyVersion() != s.syncedVersion) WriteBack(*rb);
        s.moving = false;
    }
    for (Rigidbody* rb : writeOrder_)
        if (rb && rb->state_->inWorld) rb->state_->syncedVersion = rb->transform().hierarchyVersion();
    // Queries between steps see the new places.
    world_->updateAabbs();
    // A body asleep keeps its place among the broadphase's moving proxies. Left alone, the
    // broadphase would move a proxy it has not heard of for two steps into its set of fixed ones,
    // and back when the body wakes: each move allocates tree nodes, in what is otherwise a
    // steady frame. Telling it the unchanged box keeps the proxy where it is and costs no node.
    for (Rigidbody* rb : writeOrder_) {
        if (!rb) continue;  // removed since the order was made
        BodyState& s = *rb->state_;
        if (!s.inWorld || s.builtKinematic || s.body->isActive()) continue;
        if (btBroadphaseProxy* proxy = s.body->getBroadphaseHandle())
            broadphase_->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, dispatcher_.get());
    }
}

void PhysicsWorld3D::WriteBack(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    btTransform x = s.body->getWorldTransform() * s.com.inverse();
    rb.transform().SetPositionAndRotation(FromBt(x.getOrigin()), FromBt(x.getRotation()));
    PlaceTriggers(rb);
}

}  // namespace engine
