// The 3D physics world's listener dispatch: contact events told to the components and listeners of each side.
#include "engine/physics/PhysicsWorld3D.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"  // ContactsWhileDisabled
#include "engine/scene/CallSafely.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Runs one listener and turns whatever it throws into a log entry, so a listener that fails does
// not keep the later ones in Deliver's loop from being told.
template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("contact listener: unknown exception");
    }
}

}  // namespace

// Tells one side, `self`, about its contact with `other`; the other side needs a call of its own.
// The components on the collider's object come first, then those on its body's object, then the
// collider's own listeners. `pair` may be null, as it is from ColliderDestroyed: a collision then
// carries no contact points.
void PhysicsWorld3D::Deliver(ContactEvent event, Collider& self, Collider& other, const Pair* pair, bool selfIsA,
                             bool duringDestroy) {
    // A callback can lead to another Deliver, for instance through ColliderDestroyed, so each
    // nesting level has its own scratch: the outermost uses entry 0, one nested in it entry 1. The
    // entries are held by pointer, so growing the vector leaves the outer level's reference valid.
    if (static_cast<size_t>(depth_) >= scratch_.size()) scratch_.push_back(std::make_unique<Scratch>());
    Scratch& scratch = *scratch_[static_cast<size_t>(depth_)];
    struct DepthGuard {
        int& d;
        explicit DepthGuard(int& depth) : d(depth) { ++d; }
        ~DepthGuard() { --d; }
    } guard(depth_);

    bool solid = event == ContactEvent::CollisionEnter || event == ContactEvent::CollisionStay ||
                 event == ContactEvent::CollisionExit;
    // Child and Trigger colliders have their body on record and Static ones have none; any other
    // place is looked up through BodyOf.
    auto bodyOf = [](const Collider& c) -> Rigidbody* {
        const ColliderState& s = *c.state_;
        if (s.place == ColliderState::Place::Child || s.place == ColliderState::Place::Trigger) return s.body;
        if (s.place == ColliderState::Place::Static) return nullptr;
        return BodyOf(c);
    };
    Rigidbody* selfBody = bodyOf(self);
    Collision collision;
    if (solid) {
        Rigidbody* otherBody = bodyOf(other);
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.transform = otherBody ? &otherBody->transform() : &other.transform();
        collision.gameObject = &collision.transform->gameObject();
        scratch.points.clear();
        if (pair) {
            // The pair is stored as side A sees it. Side B gets it mirrored: an impulse of (0, 3,
            // 0) for A reaches B as (0, -3, 0), and below each normal is turned and the two
            // colliders swap roles.
            float sign = selfIsA ? 1.0f : -1.0f;
            collision.relativeVelocity = pair->relativeVelocity * sign;
            collision.impulse = pair->impulse * sign;
            for (int k = 0; k < pair->pointCount; ++k) {
                // Copied, because the mirroring must not alter the shared points_.
                ContactPoint cp = points_[static_cast<size_t>(pair->pointBegin + k)];
                if (!selfIsA) {
                    cp.normal = cp.normal * -1.0f;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
                scratch.points.push_back(cp);
            }
        }
        // The contacts only view the scratch points, and the next solid delivery at this depth
        // clears them: a listener that wants them later must copy them.
        collision.contacts = std::span<const ContactPoint>(scratch.points.data(), scratch.points.size());
    }
    // A callback may destroy either collider, so both are checked again before each further call.
    Ref<Collider> selfRef(&self), otherRef(&other);
    auto call = [&](Component& comp) {
        switch (event) {
            case ContactEvent::TriggerEnter: CallSafely(comp, "OnTriggerEnter", [&] { comp.OnTriggerEnter(other); }); break;
            case ContactEvent::TriggerStay: CallSafely(comp, "OnTriggerStay", [&] { comp.OnTriggerStay(other); }); break;
            case ContactEvent::TriggerExit: CallSafely(comp, "OnTriggerExit", [&] { comp.OnTriggerExit(other); }); break;
            case ContactEvent::CollisionEnter:
                CallSafely(comp, "OnCollisionEnter", [&] { comp.OnCollisionEnter(collision); });
                break;
            case ContactEvent::CollisionStay:
                CallSafely(comp, "OnCollisionStay", [&] { comp.OnCollisionStay(collision); });
                break;
            case ContactEvent::CollisionExit:
                CallSafely(comp, "OnCollisionExit", [&] { comp.OnCollisionExit(collision); });
                break;
        }
    };
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    // With the body on the collider's own object the second target stays null, so its components
    // are not told twice.
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) targets[1] = &selfBody->gameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        Ref<GameObject> targetRef(target);
        if (!target->activeInHierarchy() || (duringDestroy && target->IsDestroyRequested())) continue;
        scratch.components.clear();
        const Transform* own = &target->transform();
        // The components are listed as Refs first, since a callback may add or remove some while
        // the loop below runs.
        for (Component* comp : target->components())
            if (comp != own) scratch.components.emplace_back(comp);
        for (size_t k = 0; k < scratch.components.size(); ++k) {
            Component* comp = scratch.components[k].get();
            if (!comp || !comp->awoken() || !selfRef || !otherRef) continue;
            // A callback may have deactivated or destroyed the target; the rest of its components
            // are then not told.
            if (!targetRef || !target->activeInHierarchy()) break;
            if (!comp->enabled() && !dynamic_cast<ContactsWhileDisabled*>(comp)) continue;
            call(*comp);
        }
        scratch.components.clear();
    }
    // The collider's own listeners, as they were when the delivery began.
    if (!selfRef || !otherRef || self.listeners_.empty()) return;
    // This relies on listeners_ being sorted by id, with ids above 0. With ids 1, 2 and 4 and
    // nextListener_ at 5, newest is 4: a listener added meanwhile gets 5 and is left out, and if 2
    // is removed during 1's call, the next search goes on to 4.
    Collider::ListenerId last = 0, newest = self.nextListener_ - 1;
    while (selfRef && otherRef) {
        auto it = std::upper_bound(self.listeners_.begin(), self.listeners_.end(), last,
                                   [](Collider::ListenerId id, const Collider::Listener& l) { return id < l.id; });
        if (it == self.listeners_.end() || it->id > newest) break;
        last = it->id;
        // Holding the function keeps it alive even if the listener removes itself while it runs.
        std::shared_ptr<const Collider::ContactListener> fn = it->fn;
        Guarded([&] { (*fn)(event, other, solid ? &collision : nullptr); });
    }
}

}  // namespace engine
