// The 3D physics world's registration of bodies, colliders and joints, and their removal.
#include "engine/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/PhysicsWorld3DInternal.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Bullet lets a body fall asleep only while its speed and its spin both stay under these
// thresholds.
constexpr float kSleepLinear = 0.2f;   // metres per second, held for 2 s   // metres per second   // metres per second   // metres per second   // metres per second   // metres per second
constexpr float kSleepAngular = 0.2f;  // radians per second  // radians per second  // radians per second  // radians per second  // radians per second  // radians per second

}  // namespace

// ---------------------------------------------------------------- registration

void PhysicsWorld3D::AddBody(Rigidbody& rb) {
    rb.world_ = this;
    // RemoveBody leaves the state in place, so a body that is added again keeps its Bullet body.
    if (!rb.state_) rb.state_ = std::make_unique<BodyState>();
    BodyState& s = *rb.state_;
    s.tag.kind = ObjectTag::Body;
    s.tag.body = &rb;
    if (!s.body) {
        // Mass, inertia and the empty shape are only starting values, and the body does not enter
        // Bullet's world here; the rebuild flag set below marks it as still to be built.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &s.empty, btVector3(1, 1, 1));
        info.m_friction = kFriction;
        info.m_restitution = 0.0f;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        s.body = std::make_unique<btRigidBody>(info);
        // The ray and overlap queries get from a Bullet object back to its Rigidbody through this
        // tag.
        s.body->setUserPointer(&s.tag);
        // PreStep adds gravity itself, for bodies that use it; Bullet's own would count it twice.
        s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        s.body->setGravity(btVector3(0, 0, 0));
        s.body->setLinearVelocity(ToBt(rb.velocity_));
        s.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    bodies_[rb.GetInstanceID()] = &rb;
    ++bodiesVersion_;
    s.rebuild = true;
    // Set to the highest value so that it does not match the transform's version and the pose
    // counts as not yet synced.
    s.syncedVersion = ~0ull;
    orderDirty_ = true;
}

void PhysicsWorld3D::RemoveBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    // Set before anything else, since SyncJoint does not build a constraint on a body that is
    // leaving.
    s.leaving = true;
    RemoveFromWorld(rb);
    DropJointsOf(rb);
    for (Collider* c : s.triggers) RemoveOwnObject(*c);
    // Solids have no Bullet object of their own to remove here, unlike the triggers above; they
    // only lose their link to the body.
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
    // (The colliders that found this body find theirs again: the bodies' version changes below.)
    for (auto& [id, j] : joints_) {
        JointState& js = *j->state_;
        // The frames were made for this body. Dropping the pointers also keeps a later body at the
        // same address from passing for it.
        if (js.framesConnected == &rb || js.framesOwn == &rb) {
            js.haveFrames = false;
            js.framesOwn = js.framesConnected = nullptr;
        }
    }
    bodies_.erase(rb.GetInstanceID());
    // The entry is nulled, not erased: the step's loops skip nulls, and the slots of the other
    // bodies stay right until the order is made again.
    if (s.orderSlot >= 0 && static_cast<size_t>(s.orderSlot) < writeOrder_.size() && writeOrder_[static_cast<size_t>(s.orderSlot)] == &rb)
        writeOrder_[static_cast<size_t>(s.orderSlot)] = nullptr;
    s.orderSlot = -1;
    orderDirty_ = true;
    ++bodiesVersion_;
    rb.world_ = nullptr;
}

void PhysicsWorld3D::AddCollider(Collider& c) {
    c.world_ = this;
    if (!c.state_) c.state_ = std::make_unique<ColliderState>();
    ColliderState& s = *c.state_;
    if (s.slot < 0) {
        // Freed slots are used again, the latest first: with slots 0 to 3 taken and 1 given back,
        // the next collider gets 1 and slots_ does not grow.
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
    // The pairs point at the collider, so they are marked dead while it still exists. No exit
    // event is sent from here.
    ForgetPairsOf(c);
    // Comes before the shape is freed, as a Bullet object may still be using it.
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

// Only registers the joint; its constraint is built by SyncJoint once both sides are ready.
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
    // SyncJoint takes a leaving joint to have no body of its own, so the constraint is not built
    // again while the joint waits in joints_ for RemoveJoint.
    j.state_->leaving = true;
    RemoveConstraint(j);
}

// Hands each live pair of `c` to `each` and marks it dead. Pairs are not erased here, so positions
// in the two sets hold until DropDeadPairs. Both sets must be sorted by idA, then idB.
template <class Each>
void PhysicsWorld3D::TakePairsOf(const Collider& c, Each&& each) {
    std::vector<Pair>* sets[2] = {&triggers_, &collisions_};
    const int id = c.GetInstanceID();
    auto take = [&](uint32_t set, Pair& p) {
        // A pair whose other side was removed earlier has already been handed out and must not be
        // reported twice.
        if (p.dead) return;
        each(set == 0, p);
        p.dead = true;
        ++deadPairs_;
    };
    // The first removal since the last DropDeadPairs just scans both sets, which is cheaper than
    // sorting an index for a single collider. Later ones share the index built below.
    if (removalsSinceReport_++ == 0) {
        for (uint32_t s = 0; s < 2; ++s)
            for (Pair& p : *sets[s])
                if (p.idA == id || p.idB == id) take(s, p);
        return;
    }
    auto before = [](const SecondSide& x, const SecondSide& y) {
        return std::tie(x.id, x.set, x.index) < std::tie(y.id, y.set, y.index);
    };
    // The sets can only be searched by first side, so this index finds pairs by their second. It
    // may list dead pairs, which `take` skips.
    if (!secondSidesValid_) {
        secondSidesValid_ = true;
        secondSides_.clear();
        for (uint32_t s = 0; s < 2; ++s)
            for (uint32_t i = 0; i < sets[s]->size(); ++i) secondSides_.push_back({(*sets[s])[i].idB, s, i});
        std::sort(secondSides_.begin(), secondSides_.end(), before);
    }
    // Set 0 and index 0 make the lowest key for this id, so the search lands on its first entry.
    // For id 5 with pairs (2, 5) and (5, 9), the index finds the first and the search by idA below
    // the second.
    auto second = std::lower_bound(secondSides_.begin(), secondSides_.end(), SecondSide{id, 0, 0}, before);
    for (uint32_t s = 0; s < 2; ++s) {
        // In a set's order, the pairs where `c` is the second side (their first sides' ids are
        // lower) come before those where it is the first.
        for (; second != secondSides_.end() && second->id == id && second->set == s; ++second)
            take(s, (*sets[s])[second->index]);
        std::vector<Pair>& set = *sets[s];
        auto first = std::lower_bound(set.begin(), set.end(), id, [](const Pair& p, int v) { return p.idA < v; });
        for (; first != set.end() && first->idA == id; ++first) take(s, *first);
    }
}

void PhysicsWorld3D::DropDeadPairs() {
    if (deadPairs_ > 0) {
        auto dead = [](const Pair& p) { return p.dead; };
        std::erase_if(triggers_, dead);
        std::erase_if(collisions_, dead);
        deadPairs_ = 0;
    }
    // The index holds positions in the sets, which erasing shifts, so it cannot outlive this call.
    secondSidesValid_ = false;
    removalsSinceReport_ = 0;
}

void PhysicsWorld3D::ForgetPairsOf(const Collider& c) {
    TakePairsOf(c, [](bool, const Pair&) {});
}

// Ends the collider's contacts and tells the surviving sides. The collider itself gets no event.
void PhysicsWorld3D::ColliderDestroyed(Collider& c) {
    c.state_->leaving = true;
    // While the engine quits or is shut down, the pairs are still taken and the collider detached,
    // but nobody is told.
    bool quiet = engine_->quitRequested() || engine_->isShutDown();
    struct Gone {
        bool trigger;
        Ref<Collider> other;
    };
    std::vector<Gone> gone;
    // All pairs are gathered before the first callback, because a callback may destroy further
    // colliders and come back into TakePairsOf. The other side is kept as a Ref, since it may be
    // gone by its turn.
    TakePairsOf(c, [&](bool trigger, const Pair& p) { gone.push_back({trigger, Ref<Collider>(p.a == &c ? p.b : p.a)}); });
    Detach(c);
    if (quiet) return;
    Ref<Collider> self(&c);
    for (auto& g : gone) {
        Collider* other = g.other.get();
        if (!other || !self) continue;
        // The side with the lower id is A: with ids 3 and 7, 3 is.
        bool otherIsA = other->GetInstanceID() < c.GetInstanceID();
        Deliver(g.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit, *other, c, nullptr, otherIsA, true);
    }
}

}  // namespace engine
