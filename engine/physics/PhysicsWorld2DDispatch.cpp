// The 2D physics world's listener dispatch: contact events told to the receivers and listeners of each side.
#include "engine/physics/PhysicsWorld2D.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/scene/CallSafely.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// The receivers of one object, rebuilt when its components changed (unless a delivery is running
// over them; then `scratch` holds a fresh copy for this delivery). The cached object pointer is
// compared only while `structure` holds: the collider's own object, or its body's object while
// no body was made or destroyed and no parent changed (so it is still that live object).
template <class Receivers>
Receivers* FreshReceivers(Receivers& cache, GameObject& object, uint64_t structure, std::optional<Receivers>& scratch) {
    if (cache.structure == structure && cache.object == &object && cache.version == object.componentsVersion())
        return &cache;
    Receivers* out = cache.loops == 0 ? &cache : &scratch.emplace();
    out->object = &object;
    out->structure = structure;
    out->version = object.componentsVersion();
    out->calls = 0;
    out->entries.clear();
    for (Component* comp : object.components()) {
        if (comp == &object.transform() || comp->contactCalls() == 0) continue;
        bool whileDisabled = dynamic_cast<ContactsWhileDisabled*>(comp) != nullptr;
        out->entries.push_back({Ref<Component>(comp), comp->contactCalls(), whileDisabled});
        out->calls |= comp->contactCalls();
    }
    return out;
}

}  // namespace

// Whether a collision enter or stay may be told to the collider's side, with its receivers
// looked at again first when the hears stamp moved (unless a delivery runs over them).
bool PhysicsWorld2D::HearsCollisions(Collider2D& c) {
    uint64_t hearsStamp = HearsStamp();
    if (c.hearsStamp_ != hearsStamp && c.ownReceivers_.loops == 0 && c.bodyReceivers_.loops == 0) {
        Rigidbody2D* body = BodyOf(c);
        GameObject* own = &c.gameObject();
        GameObject* bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
        std::optional<Collider2D::ContactReceivers> unused;
        uint8_t calls = FreshReceivers(c.ownReceivers_, *own, 0, unused)->calls;
        if (bodyObject) calls |= FreshReceivers(c.bodyReceivers_, *bodyObject, StructureStamp(), unused)->calls;
        c.hears_ = calls;
        c.hearsStamp_ = hearsStamp;
    }
    return MayHearCollision(c);
}

void PhysicsWorld2D::Deliver(ContactEvent2D event, Collider2D& self, Collider2D& other, CollisionData* data,
                             bool selfIsA, bool duringDestroy) {
    uint8_t bit = CallBit(event);
    bool solid = event == ContactEvent2D::CollisionEnter || event == ContactEvent2D::CollisionStay ||
                 event == ContactEvent2D::CollisionExit;
    Rigidbody2D* selfBody = BodyOf(self);
    GameObject* own = &self.gameObject();
    GameObject* bodyObject = selfBody && &selfBody->gameObject() != own ? &selfBody->gameObject() : nullptr;
    // The receivers of the two objects (a cache that must change while a delivery runs over it
    // is copied instead). The body object's are looked at again when its turn comes, after the
    // collider object's handlers.
    // While no component was attached or removed anywhere and the body stayed (the hears stamp
    // holds), the caches checked last time stand.
    uint64_t hearsStamp = HearsStamp();
    std::optional<Collider2D::ContactReceivers> ownScratch, bodyScratch;
    Collider2D::ContactReceivers* receivers[2] = {&self.ownReceivers_, bodyObject ? &self.bodyReceivers_ : nullptr};
    if (self.hearsStamp_ != hearsStamp) {
        receivers[0] = FreshReceivers(self.ownReceivers_, *own, 0, ownScratch);
        if (bodyObject) receivers[1] = FreshReceivers(self.bodyReceivers_, *bodyObject, StructureStamp(), bodyScratch);
        if (!ownScratch && !bodyScratch) {
            self.hears_ = receivers[0]->calls | (receivers[1] ? receivers[1]->calls : 0);
            self.hearsStamp_ = hearsStamp;
        }
    }
    uint8_t hears = receivers[0]->calls | (receivers[1] ? receivers[1]->calls : 0);
    if (!(hears & bit) && self.listeners_.empty()) return;

    // The collision as seen from this side, in storage of the delivery depth.
    struct Depth {
        size_t* depth = nullptr;
        ~Depth() {
            if (depth) --*depth;
        }
    } depth;
    Collision2D* collisionSlot = nullptr;
    if (solid) {
        if (deliverDepth_ == collisionPool_.size()) collisionPool_.push_back(std::make_unique<Collision2D>());
        collisionSlot = collisionPool_[deliverDepth_].get();
        ++deliverDepth_;
        depth.depth = &deliverDepth_;
        Collision2D& collision = *collisionSlot;
        Rigidbody2D* otherBody = BodyOf(other);
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = otherBody;
        collision.otherRigidbody = selfBody;
        collision.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
        collision.transform = &collision.gameObject->transform();
        collision.relativeVelocity = Vector2();
        if (data && !data->ready) ComputePoints(*data);
        collision.contacts.resize(data ? data->count : 0);
        collision.enabled = true;
        if (data) {
            // Stored as seen from a: normals from a to b, velocities b minus a.
            float sign = selfIsA ? -1.0f : 1.0f;
            collision.relativeVelocity = data->relativeVelocity * (selfIsA ? 1.0f : -1.0f);
            for (uint32_t i = 0; i < data->count; ++i) {
                ContactPoint2D& cp = collision.contacts[i];
                cp = points_[data->first + i];
                cp.normal = cp.normal * sign;
                cp.relativeVelocity = cp.relativeVelocity * (selfIsA ? 1.0f : -1.0f);
            }
        }
    }
    auto call = [&](Component& comp) {
        switch (event) {
            case ContactEvent2D::TriggerEnter:
                CallSafely(comp, "OnTriggerEnter2D", [&] { comp.OnTriggerEnter2D(other); });
                break;
            case ContactEvent2D::TriggerStay:
                CallSafely(comp, "OnTriggerStay2D", [&] { comp.OnTriggerStay2D(other); });
                break;
            case ContactEvent2D::TriggerExit:
                CallSafely(comp, "OnTriggerExit2D", [&] { comp.OnTriggerExit2D(other); });
                break;
            case ContactEvent2D::CollisionEnter:
                CallSafely(comp, "OnCollisionEnter2D", [&] { comp.OnCollisionEnter2D(*collisionSlot); });
                break;
            case ContactEvent2D::CollisionStay:
                CallSafely(comp, "OnCollisionStay2D", [&] { comp.OnCollisionStay2D(*collisionSlot); });
                break;
            case ContactEvent2D::CollisionExit:
                CallSafely(comp, "OnCollisionExit2D", [&] { comp.OnCollisionExit2D(*collisionSlot); });
                break;
        }
    };
    // Both colliders live while no collider was removed since the start (a destroyed object takes
    // its colliders, and the body object is the collider object or one of its ancestors).
    uint64_t removals = colliderRemovals_;
    int selfId = self.GetInstanceID(), otherId = other.GetInstanceID();
    auto selfAlive = [&] { return removals == colliderRemovals_ || Registered(selfId); };
    auto otherAlive = [&] { return removals == colliderRemovals_ || Registered(otherId); };
    GameObject* targets[2] = {own, bodyObject};
    for (int t = 0; t < 2; ++t) {
        GameObject* go = targets[t];
        if (!go) continue;
        // The body object's turn: its components may have changed during the collider object's calls.
        Collider2D::ContactReceivers* r =
            t == 0 || HearsStamp() == hearsStamp ? receivers[t]
                                                 : FreshReceivers(self.bodyReceivers_, *go, StructureStamp(), bodyScratch);
        if (!(r->calls & bit)) continue;
        if (!go->activeInHierarchy() || (duringDestroy && go->IsDestroyRequested())) continue;
        // The entries stay in place while loops > 0: a change of components meanwhile is seen by
        // the next delivery.
        ++r->loops;
        size_t n = r->entries.size();
        for (size_t i = 0; i < n; ++i) {
            const auto& entry = r->entries[i];
            if (!(entry.calls & bit)) continue;
            Component* comp = entry.component.get();
            if (!comp || !comp->awoken()) continue;
            if (!go->activeInHierarchy()) break;
            if (!comp->enabled() && !entry.whileDisabled) continue;
            call(*comp);
            if (removals != colliderRemovals_ && (!selfAlive() || !otherAlive())) {
                // Destroyed meanwhile: nothing more is told (and the caches went with `self`).
                if (selfAlive()) --r->loops;
                return;
            }
        }
        --r->loops;
    }
    if (self.listeners_.empty()) return;
    // Listeners present when the delivery starts hear it, also if removed meanwhile.
    uint64_t start = ++self.listenerClock_;
    ++self.listenerLoops_;
    size_t n = self.listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Collider2D::Listener> l = self.listeners_[i];  // alive through its call
        if (l->removedAt != 0 && l->removedAt < start) continue;
        try {
            l->fn(event, other, collisionSlot);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("contact listener: unknown exception");
        }
        if (removals != colliderRemovals_ && (!selfAlive() || !otherAlive())) {
            if (!selfAlive()) return;
            break;
        }
    }
    if (--self.listenerLoops_ == 0)
        std::erase_if(self.listeners_, [](const auto& l) { return l->removedAt != 0; });
}

}  // namespace engine
