// The 2D physics world's registration of bodies, colliders and joints, and their removal.
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::SettleRegistry() const {
    SettleLeaving(bodies_, leavingBodies_);
    SettleLeaving(colliders_, leavingColliders_);
}

template <class Each>
void PhysicsWorld2D::TakePairsOf(const Collider2D& c, Each&& each) {
    std::vector<Pair>* sets[2] = {&triggers_, &collisions_};
    auto take = [&](uint32_t set, Pair& p) {
        each(set == 0, p);
        p.a = p.b = nullptr;
        ++deadPairs_;
    };
    if (removalsSinceReport_++ == 0) {
        for (uint32_t s = 0; s < 2; ++s)
            for (Pair& p : *sets[s])
                if (p.a == &c || p.b == &c) take(s, p);
        return;
    }
    auto before = [](const PairPlace& x, const PairPlace& y) {
        if (x.collider != y.collider) return std::less<const Collider2D*>()(x.collider, y.collider);
        return x.set != y.set ? x.set < y.set : x.index < y.index;
    };
    if (!pairPlacesValid_) {
        pairPlacesValid_ = true;
        pairPlaces_.clear();
        for (uint32_t s = 0; s < 2; ++s) {
            const std::vector<Pair>& set = *sets[s];
            for (uint32_t i = 0; i < set.size(); ++i) {
                if (!set[i].a) continue;
                pairPlaces_.push_back({set[i].a, s, i});
                pairPlaces_.push_back({set[i].b, s, i});
            }
        }
        std::sort(pairPlaces_.begin(), pairPlaces_.end(), before);
    }
    auto from = std::lower_bound(pairPlaces_.begin(), pairPlaces_.end(), PairPlace{&c, 0, 0}, before);
    for (auto it = from; it != pairPlaces_.end() && it->collider == &c; ++it) {
        Pair& p = (*sets[it->set])[it->index];
        if (p.a) take(it->set, p);  // a pair with itself is listed twice
    }
}

void PhysicsWorld2D::DropDeadPairs() {
    if (deadPairs_ > 0) {
        auto dead = [](const Pair& p) { return p.a == nullptr; };
        std::erase_if(triggers_, dead);
        std::erase_if(collisions_, dead);
        deadPairs_ = 0;
    }
    pairPlacesValid_ = false;
    removalsSinceReport_ = 0;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    SettleRegistry();
    rb.world_ = this;
    InsertById(bodies_, &rb);
    constexpr size_t kAttachedRoom = 4;  // the colliders it carries, listed at their first build
    rb.attached_.reserve(kAttachedRoom);
    writeOrder_.reserve(bodies_.size());  // a step writes back at most every body
    if (rb.body_) return;
    ++Rigidbody2D::generation_;  // colliders waiting for this body can be built now
    Pose2D pose = PoseOf(rb.transform());
    b2BodyDef def;
    def.type = rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation();
    def.bullet = rb.detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb.simulated_ && rb.gameObject().activeInHierarchy();
    Touched();
    rb.body_ = world_->CreateBody(&def);
    rb.syncedVersion_ = rb.transform().hierarchyVersion();
    rb.syncedAngle_ = pose.angle;
    rb.syncedPosition_ = FromB2(rb.body_->GetPosition());
    ApplyMass(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    ++Rigidbody2D::generation_;
    leavingBodies_.push_back(&rb);
    for (Collider2D* c : rb.attached_) {
        c->rigidbody_ = nullptr;
        Unsynced(*c);
        MarkPairs(*c);
    }
    rb.attached_.clear();
    if (rb.body_) {
        WakeContacts(rb.body_);
        Touched();
        world_->DestroyBody(rb.body_);  // its fixtures and joints say goodbye
        rb.body_ = nullptr;
    }
    rb.world_ = nullptr;
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    SettleRegistry();
    c.world_ = this;
    InsertById(colliders_, &c);
    // Room for what the collider's first build fills (its fixtures, its shapes, which trade places
    // with the world's scratch list, and its object's contact receivers), taken now, when it is
    // made, so that a collider made up front and switched on later builds without allocating.
    constexpr size_t kBuildRoom = 4;
    c.fixtures_.reserve(kBuildRoom);
    c.shapes_.reserve(kBuildRoom);
    c.ownReceivers_.entries.reserve(std::max(kBuildRoom, c.gameObject().components().size()));
    c.nearBoxes_.reserve(kBuildRoom);
    // A report looks again at every collider that moved: room for all of them at once, and for
    // near pairs of each with two others. (Grown by doubling: many colliders made in a row
    // move each list a few times, not once each.)
    const size_t n = colliders_.size();
    auto room = [](auto& list, size_t size) {
        if (size > list.capacity()) list.reserve(std::max(size, list.capacity() * 2));
    };
    room(marked_, n);
    room(changed_, n);
    near_.Reserve(n * 2);
    room(meets_, n * 2);
    triggerIndex_.Reserve(n);
    room(setSlots_, n);
    room(changedSlots_, n / 64 + 1);
    room(slotViews_, n);
    Unsynced(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    leavingColliders_.push_back(&c);
    if (c.inNearPairs_) {
        nearGone_.push_back(&c);
        if (c.nearSlot_ != ~0u) goneSlots_.push_back(c.nearSlot_);
    }
    ++colliderRemovals_;
    if (c.materialSlot_ >= 0) {
        LeaveMaterialList(c);
        materialsSeenValid_ = false;  // its material may go with it
    }
    Touched();
    if (c.reportedInWorld_ && c.reportedTrigger_) --triggersInWorld_;
    triggerIndex_.Remove(c.triggerItem_);
    c.triggerItem_ = TriggerIndex2D::kNone;
    c.reportedInWorld_ = false;
    if (delivering_) {
        for (Event& e : events_) {
            if (e.a == &c) e.a = nullptr;
            if (e.b == &c) e.b = nullptr;
        }
        for (std::vector<Pair>* told : {&nextTriggers_, &nextCollisions_}) {
            for (Pair& p : *told) {
                if (p.a == &c) p.a = nullptr;
                if (p.b == &c) p.b = nullptr;
            }
        }
    }
    TakePairsOf(c, [](bool, const Pair&) {});
    DestroyFixtures(c);
    DestroyOwnBody(c);
    Attach(c, nullptr);
    // Out of the next report (taking its fixtures away marked it, if nothing had before): the
    // report passes over the empty place, and the mark, kept, lets nothing put it back.
    if (c.changedInReport_ == reportSerial_ + 1 && c.markedSlot_ < marked_.size() && marked_[c.markedSlot_] == &c)
        marked_[c.markedSlot_] = nullptr;
    c.world_ = nullptr;
}

void PhysicsWorld2D::AddJoint(Joint2D& j) {
    j.world_ = this;
    InsertById(joints_, &j);
}

void PhysicsWorld2D::RemoveJoint(Joint2D& j) {
    EraseById(joints_, &j);
    if (j.joint_) {
        Touched();
        world_->DestroyJoint(j.joint_);
    }
    j.joint_ = nullptr;
    j.world_ = nullptr;
}

void PhysicsWorld2D::JointDestroyed(Joint2D& j) {
    j.leaving_ = true;
    if (j.joint_) {
        Touched();
        world_->DestroyJoint(j.joint_);
    }
    j.joint_ = nullptr;
}

void PhysicsWorld2D::ColliderDestroyed(Collider2D& c) {
    c.leaving_ = true;
    Touched();
    Unsynced(c);
    bool quiet = engine_->quitRequested() || engine_->isShutDown();
    struct Gone {
        bool trigger;
        Ref<Collider2D> other;
    };
    std::vector<Gone> gone;
    TakePairsOf(c, [&](bool trigger, const Pair& p) { gone.push_back({trigger, Ref<Collider2D>(p.a == &c ? p.b : p.a)}); });
    DestroyFixtures(c);
    DestroyOwnBody(c);
    if (quiet) return;
    CollisionData empty;
    Ref<Collider2D> self(&c);
    for (auto& g : gone) {
        Collider2D* other = g.other.get();
        if (!other || !self) continue;
        bool otherIsA = other->GetInstanceID() < c.GetInstanceID();
        Deliver(g.trigger ? ContactEvent2D::TriggerExit : ContactEvent2D::CollisionExit, *other, c,
                g.trigger ? nullptr : &empty, otherIsA, true);
    }
}

}  // namespace engine
