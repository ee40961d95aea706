#pragma once
// Private helpers shared by the 2D physics world's sources: the id-ordered lists, event bits, and
// the stamps and body lookup the step and the contact passes call for every pair (inline here, so
// the passes in their own files call them as cheaply as one file did).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Creation order: the registries and pair sets are sorted by instance id.
template <class T>
void InsertById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    if (at == list.end() || *at != item) list.insert(at, item);
}

// Drops from `list` the entries in `leaving` (compared as pointers only: they may be freed).
template <class T>
void SettleLeaving(std::vector<T*>& list, std::vector<T*>& leaving) {
    if (leaving.empty()) return;
    if (leaving.size() == 1) {
        auto it = std::find(list.rbegin(), list.rend(), leaving.front());
        if (it != list.rend()) list.erase(std::next(it).base());
    } else {
        std::sort(leaving.begin(), leaving.end(), std::less<T*>());
        std::erase_if(list, [&](T* x) { return std::binary_search(leaving.begin(), leaving.end(), x, std::less<T*>()); });
    }
    leaving.clear();
}

template <class T>
void EraseById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    if (at != list.end() && *at == item) list.erase(at);
}

// Loops over many objects that are each in memory of their own fetch the memory of those a few
// places ahead while the current one is worked on: in two steps, the objects kAheadFar ahead,
// then (read from them, in the cache by then) what they point to kAheadNear ahead.
constexpr size_t kAheadFar = 8, kAheadNear = 4;
inline void Prefetch(const void* p) { __builtin_prefetch(p); }

// A collider's first fixture and its shape (the collider's own memory fetched before).
inline void PhysicsWorld2D::PrefetchFixtures(const Collider2D& c) {
    if (c.fixtures_.empty()) return;
    const b2Fixture* f = c.fixtures_.front();
    Prefetch(f);
    Prefetch(f->GetShape());
}

// A body's own memory (kAheadFar), then its Box2D body (kAheadNear), for the loops over every body.
inline void PhysicsWorld2D::PrefetchBody(const std::vector<Rigidbody2D*>& list, size_t i) {
    if (i + kAheadFar < list.size()) {
        const Rigidbody2D* rb = list[i + kAheadFar];
        Prefetch(&rb->body_);
        Prefetch(&rb->hasMoveTarget_);
        Prefetch(&rb->attached_);
    }
    if (i + kAheadNear < list.size()) {
        const Rigidbody2D* rb = list[i + kAheadNear];
        if (const b2Body* body = rb->body_) {
            Prefetch(body);
            Prefetch(reinterpret_cast<const char*>(body) + 64);
        }
    }
}

// What tells whether a collider's side hears a contact, and (for a side that does, read from it
// by then) its object, its receivers and its body.
inline void PhysicsWorld2D::PrefetchHears(const Collider2D& c) {
    Prefetch(&c.hears_);
    Prefetch(&c.listeners_);
    Prefetch(&c.ownReceivers_);
}

inline void PhysicsWorld2D::PrefetchReceivers(const Collider2D& c) {
    if (!(c.hears_ & Component::kTriggerStay2D) && !(c.hears_ & Component::kCollisionStay2D)) return;
    Prefetch(&c.gameObject());
    Prefetch(c.ownReceivers_.entries.data());
    Prefetch(c.bodyOf_);
}

// What the report reads of a collider that was marked.
inline void PhysicsWorld2D::PrefetchMarked(const Collider2D& c) {
    Prefetch(&c.fixtures_);
    Prefetch(&c.builtTrigger_);
    Prefetch(&c.reportedInWorld_);
    Prefetch(&c.nearSlot_);
}

// What Refresh reads of a collider.
inline void PhysicsWorld2D::PrefetchSide(const Collider2D& c) {
    Prefetch(&c.body_);
    Prefetch(&c.builtLayer_);
    Prefetch(&c.reportedInWorld_);
}

// The shape of a view (read from the view, fetched by then), as the overlap test reads it.
inline void PhysicsWorld2D::PrefetchShape(const SlotView& v) {
    if (!v.shape) return;
    Prefetch(v.shape);
    if (v.polygon) {
        Prefetch(reinterpret_cast<const char*>(v.shape) + 64);
        Prefetch(reinterpret_cast<const char*>(v.shape) + 128);
    }
}

template <class T, class Far, class Near>
void PrefetchAhead(const std::vector<T*>& list, size_t i, Far&& far, Near&& near) {
    if (i + kAheadFar < list.size() && list[i + kAheadFar]) far(list[i + kAheadFar]);
    if (i + kAheadNear < list.size() && list[i + kAheadNear]) near(list[i + kAheadNear]);
}

inline uint8_t CallBit(ContactEvent2D event) {
    switch (event) {
        case ContactEvent2D::TriggerEnter: return Component::kTriggerEnter2D;
        case ContactEvent2D::TriggerStay: return Component::kTriggerStay2D;
        case ContactEvent2D::TriggerExit: return Component::kTriggerExit2D;
        case ContactEvent2D::CollisionEnter: return Component::kCollisionEnter2D;
        case ContactEvent2D::CollisionStay: return Component::kCollisionStay2D;
        case ContactEvent2D::CollisionExit: return Component::kCollisionExit2D;
    }
    return 0;
}

inline uint64_t PhysicsWorld2D::StructureStamp() { return Rigidbody2D::generation_ + Transform::parentChanges(); }

inline uint64_t PhysicsWorld2D::HearsStamp() { return StructureStamp() + GameObject::edits(); }

inline Rigidbody2D* PhysicsWorld2D::BodyOf(const Collider2D& c) {
    uint64_t stamp = StructureStamp();
    if (c.bodyOfStamp_ == stamp) return c.bodyOf_;
    Rigidbody2D* found = nullptr;
    for (const Transform* t = &c.transform(); t && !found; t = t->parent())
        found = t->gameObject().GetComponent<Rigidbody2D>();
    c.bodyOf_ = found;
    c.bodyOfStamp_ = stamp;
    return found;
}

}  // namespace engine
