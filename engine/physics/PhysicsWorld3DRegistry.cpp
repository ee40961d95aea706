// The 3D physics world's registration of bodies, colliders and joints, and their removal.
#include "engine/physics/PhysicsWorld3D.h"

#include "engine/physics/PhysicsWorld3DInternal.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kSleepLinear = 0.2f;   // metres per second, held for 2 s   // metres per second   // metres per second   // metres per second   // metres per second   // metres per second
constexpr float kSleepAngular = 0.2f;  // radians per second  // radians per second  // radians per second  // radians per second  // radians per second  // radians per second

}  // namespace

// ---------------------------------------------------------------- registration

void PhysicsWorld3D::AddBody(Rigidbody& rb) {
    rb.world_ = this;
    if (!rb.state_) rb.state_ = std::make_unique<BodyState>();
    BodyState& s = *rb.state_;
    s.tag.kind = ObjectTag::Body;
    s.tag.body = &rb;
    if (!s.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &s.empty, btVector3(1, 1, 1));
        info.m_friction = kFriction;
        info.m_restitution = 0.0f;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        s.body = std::make_unique<btRigidBody>(info);
        s.body->setUserPointer(&s.tag);
        s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        s.body->setGravity(btVector3(0, 0, 0));
        s.body->setLinearVelocity(ToBt(rb.velocity_));
        s.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    bodies_[rb.GetInstanceID()] = &rb;
    ++bodiesVersion_;
    s.rebuild = true;
    s.syncedVersion = ~0ull;
    orderDirty_ = true;
}

void PhysicsWorld3D::RemoveBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    s.leaving = true;
    RemoveFromWorld(rb);
    DropJointsOf(rb);
    for (Collider* c : s.triggers) RemoveOwnObject(*c);
    for (Collider* c : s.solids) {
        c->state_->place = ColliderState::Place::None;
        c->state_->body = nullptr;
    }
    for (Collider* c : s.triggers) {
        c->state_->place = ColliderState::Place::None;
        c->state_->body = nullptr;
    }
    s.solids.clear();
    s.triggers.clear();
    for (auto& [id, c] : colliders_)
        if (c->state_->resolved == &rb) {
            c->state_->resolved = nullptr;
            c->state_->bodiesVersion = ~0ull;
        }
    for (auto& [id, j] : joints_) {
        JointState& js = *j->state_;
        if (js.framesConnected == &rb || js.framesOwn == &rb) {
            js.haveFrames = false;
            js.framesOwn = js.framesConnected = nullptr;
        }
    }
    bodies_.erase(rb.GetInstanceID());
    std::erase(writeOrder_, &rb);
    ++bodiesVersion_;
    rb.world_ = nullptr;
}

void PhysicsWorld3D::AddCollider(Collider& c) {
    c.world_ = this;
    if (!c.state_) c.state_ = std::make_unique<ColliderState>();
    ColliderState& s = *c.state_;
    if (s.slot < 0) {
        if (!freeSlots_.empty()) {
            s.slot = freeSlots_.back();
            freeSlots_.pop_back();
            slots_[static_cast<size_t>(s.slot)] = &c;
        } else {
            s.slot = static_cast<int>(slots_.size());
            slots_.push_back(&c);
        }
    }
    s.tag.collider = &c;
    colliders_[c.GetInstanceID()] = &c;
}

void PhysicsWorld3D::RemoveCollider(Collider& c) {
    ColliderState& s = *c.state_;
    s.leaving = true;
    ForgetPairsOf(c);
    Detach(c);
    if (s.shape) {
        s.shape.reset();
        s.builtShapeVersion = ~0ull;
    }
    s.shapeSource.reset();
    if (s.slot >= 0) {
        slots_[static_cast<size_t>(s.slot)] = nullptr;
        freeSlots_.push_back(s.slot);
        s.slot = -1;
    }
    colliders_.erase(c.GetInstanceID());
    c.world_ = nullptr;
}

void PhysicsWorld3D::AddJoint(Joint& j) {
    j.world_ = this;
    if (!j.state_) j.state_ = std::make_unique<JointState>();
    joints_[j.GetInstanceID()] = &j;
}

void PhysicsWorld3D::RemoveJoint(Joint& j) {
    RemoveConstraint(j);
    joints_.erase(j.GetInstanceID());
    j.world_ = nullptr;
}

void PhysicsWorld3D::JointDestroyed(Joint& j) {
    j.state_->leaving = true;
    RemoveConstraint(j);
}

void PhysicsWorld3D::ForgetPairsOf(const Collider& c) {
    auto involves = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    std::erase_if(triggers_, involves);
    std::erase_if(collisions_, involves);
}

void PhysicsWorld3D::ColliderDestroyed(Collider& c) {
    c.state_->leaving = true;
    bool quiet = engine_->quitRequested() || engine_->isShutDown();
    struct Gone {
        bool trigger;
        Ref<Collider> other;
    };
    std::vector<Gone> gone;
    for (const Pair& p : triggers_)
        if (p.a == &c || p.b == &c) gone.push_back({true, Ref<Collider>(p.a == &c ? p.b : p.a)});
    for (const Pair& p : collisions_)
        if (p.a == &c || p.b == &c) gone.push_back({false, Ref<Collider>(p.a == &c ? p.b : p.a)});
    ForgetPairsOf(c);
    Detach(c);
    if (quiet) return;
    Ref<Collider> self(&c);
    for (auto& g : gone) {
        Collider* other = g.other.get();
        if (!other || !self) continue;
        bool otherIsA = other->GetInstanceID() < c.GetInstanceID();
        Deliver(g.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit, *other, c, nullptr, otherIsA, true);
    }
}

}  // namespace engine
