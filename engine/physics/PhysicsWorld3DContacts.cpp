// The 3D physics world's contacts: the per-step report of trigger and solid pairs from Bullet's manifolds.
#include "engine/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/PhysicsWorld3DInternal.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Solid pairs are reported up to kContactOffset apart, trigger pairs only once they touch: a
// separation of 0.001 is no trigger contact, 0 or less is.
constexpr float kTriggerOverlap = 0.0f;  // trigger pairs overlap at or below this separation

}  // namespace

// ---------------------------------------------------------------- contacts

Vector3 PhysicsWorld3D::VelocityAt(const Rigidbody* rb, const btVector3& point) const {
    // A null body, or one outside the world, counts as standing still, so a static collider adds
    // no velocity.
    if (!rb || !rb->state_ || !rb->state_->inWorld) return Vector3();
    const BodyState& s = *rb->state_;
    // The lever arm starts at the centre of mass, since the spin turns about it. Spinning at (0,
    // 0, 2), a point at r = (1, 0, 0) moves at (0, 2, 0) on top of the linear velocity.
    btVector3 r = point - s.body->getCenterOfMassPosition();
    return FromBt(s.preVelocity + s.preAngularVelocity.cross(r));
}

// Merges Bullet's manifolds into one sorted pair per two colliders, compares these with the last
// step's sets to find enters, stays and exits, and only then calls out, when the new sets are in
// place.
void PhysicsWorld3D::Report() {
    // Dead pairs must go before the comparison, or they would show up there as exits.
    DropDeadPairs();
    entries_.clear();
    int count = dispatcher_->getNumManifolds();
    auto colliderAt = [&](int slot) -> Collider* {
        return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[static_cast<size_t>(slot)] : nullptr;
    };
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        // The first point's slots speak for the whole manifold.
        Collider* c0 = colliderAt(first.m_partId0);
        Collider* c1 = colliderAt(first.m_partId1);
        if (!c0 || !c1 || c0 == c1) continue;
        bool trigger = c0->state_->builtTrigger || c1->state_->builtTrigger;
        float nearest = Mathf::Infinity;
        for (int k = 0; k < n; ++k) nearest = std::min(nearest, m->getContactPoint(k).getDistance());
        // The nearest point decides for all: one point within the limit keeps the manifold's
        // farther points too.
        if (nearest > (trigger ? kTriggerOverlap : kContactOffset)) continue;
        // With the lower id as a, a pair has the same key whichever way round Bullet holds it.
        bool zeroFirst = c0->GetInstanceID() < c1->GetInstanceID();
        Collider* a = zeroFirst ? c0 : c1;
        Collider* b = zeroFirst ? c1 : c0;
        entries_.push_back({a->GetInstanceID(), b->GetInstanceID(), a, b, m, zeroFirst, trigger});
    }
    // Brings manifolds of the same pair together and leaves both new sets in id order, which the
    // comparison below relies on.
    std::sort(entries_.begin(), entries_.end(), [](const ManifoldEntry& x, const ManifoldEntry& y) {
        return std::tie(x.trigger, x.idA, x.idB) < std::tie(y.trigger, y.idA, y.idB);
    });
    nowTriggers_.clear();
    nowCollisions_.clear();
    points_.clear();
    for (size_t i = 0; i < entries_.size();) {
        size_t j = i;
        while (j < entries_.size() && entries_[j].trigger == entries_[i].trigger && entries_[j].idA == entries_[i].idA &&
               entries_[j].idB == entries_[i].idB)
            ++j;
        const ManifoldEntry& e = entries_[i];
        Pair pair;
        pair.idA = e.idA;
        pair.idB = e.idB;
        pair.a = e.a;
        pair.b = e.b;
        if (e.trigger) {
            nowTriggers_.push_back(pair);
            i = j;
            continue;
        }
        // Points of all pairs share one array; a pair keeps its range as indices, which stay right
        // when the array grows.
        pair.pointBegin = static_cast<int>(points_.size());
        const Rigidbody* bodyA = e.a->state_->body;
        const Rigidbody* bodyB = e.b->state_->body;
        for (size_t k = i; k < j; ++k) {
            const ManifoldEntry& me = entries_[k];
            for (int p = 0; p < me.manifold->getNumContacts(); ++p) {
                const btManifoldPoint& mp = me.manifold->getContactPoint(p);
                // Bullet's normal points towards body 0, so it is turned round when a is body 1.
                btVector3 normal = me.aIsBody0 ? mp.m_normalWorldOnB : -mp.m_normalWorldOnB;  // towards a
                btVector3 at = (mp.m_positionWorldOnA + mp.m_positionWorldOnB) * 0.5f;
                // True only until the pair's first point is pushed, so that point alone gives the
                // relative velocity.
                if (points_.size() == static_cast<size_t>(pair.pointBegin))
                    pair.relativeVelocity = VelocityAt(bodyB, at) - VelocityAt(bodyA, at);
                ContactPoint cp;
                cp.point = FromBt(at);
                cp.normal = FromBt(normal);
                cp.separation = mp.getDistance();
                cp.thisCollider = e.a;
                cp.otherCollider = e.b;
                points_.push_back(cp);
                // Normal impulses only, without friction: 2 and 3 along (0, 1, 0) add up to (0, 5,
                // 0).
                pair.impulse = pair.impulse + FromBt(normal * mp.getAppliedImpulse());
            }
        }
        pair.pointCount = static_cast<int>(points_.size()) - pair.pointBegin;
        nowCollisions_.push_back(pair);
        i = j;
    }

    // The differences with the last step, in the reporting order.
    events_.clear();
    auto less = [](const Pair& x, const Pair& y) { return std::tie(x.idA, x.idB) < std::tie(y.idA, y.idB); };
    auto same = [](const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; };
    // Walks two id-sorted sets side by side. Before {(1,2), (3,4)} and now {(3,4), (5,6)} give
    // exit (1,2), enter (5,6), stay (3,4), in that order.
    auto diff = [&](const std::vector<Pair>& before, const std::vector<Pair>& now, ContactEvent enter, ContactEvent stay,
                    ContactEvent exit, bool solid) {
        // Exits: before, not now.
        for (size_t i = 0, j = 0; i < before.size(); ++i) {
            while (j < now.size() && less(now[j], before[i])) ++j;
            if (j < now.size() && same(now[j], before[i])) continue;
            events_.push_back({exit, Ref<Collider>(before[i].a), Ref<Collider>(before[i].b), -1});
        }
        // Enters and stays: now, not before / both.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t j = 0, i = 0; j < now.size(); ++j) {
                while (i < before.size() && less(before[i], now[j])) ++i;
                bool was = i < before.size() && same(before[i], now[j]);
                if (was != (pass == 1)) continue;
                // The index is into the new set, which becomes collisions_ in the swap below.
                events_.push_back({pass == 0 ? enter : stay, Ref<Collider>(now[j].a), Ref<Collider>(now[j].b),
                                   solid ? static_cast<int>(j) : -1});
            }
        }
    };
    diff(triggers_, nowTriggers_, ContactEvent::TriggerEnter, ContactEvent::TriggerStay, ContactEvent::TriggerExit,
         false);
    diff(collisions_, nowCollisions_, ContactEvent::CollisionEnter, ContactEvent::CollisionStay,
         ContactEvent::CollisionExit, true);
    // Must come before the deliveries, whose pair indices are looked up in collisions_.
    std::swap(triggers_, nowTriggers_);
    std::swap(collisions_, nowCollisions_);
    DropDeadPairs();  // the sets changed: nothing is dead in them, where pairs are is not known

    for (size_t k = 0; k < events_.size(); ++k) {
        const Event& e = events_[k];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        const Pair* pair = e.pair >= 0 && e.pair < static_cast<int>(collisions_.size()) ? &collisions_[e.pair] : nullptr;
        Deliver(e.kind, *a, *b, pair, true, false);
        // The first delivery may have destroyed either collider or changed the set, so the
        // references and the pair are fetched again.
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        pair = e.pair >= 0 && e.pair < static_cast<int>(collisions_.size()) ? &collisions_[e.pair] : nullptr;
        Deliver(e.kind, *b, *a, pair, false, false);
    }
    events_.clear();
}

}  // namespace engine
