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
// (The helpers that only fetch are always inlined: a function that does nothing but fetch has
// no effect the compiler can see, and a call to one that is not inlined early is dropped.)
constexpr size_t kAheadFar = 8, kAheadNear = 4;
// The loops that fetch in three stages (the contacts told, the bodies written back): each stage
// loads only what the one before it fetched.
constexpr size_t kStagedFar = 12, kStagedMid = 8, kStagedNear = 4;
[[gnu::always_inline]] inline void Prefetch(const void* p) { __builtin_prefetch(p); }
// Every cache line of the `bytes` from `p` on (an object read in several places).
[[gnu::always_inline]] inline void PrefetchSpan(const void* p, size_t bytes) {
    const char* at = static_cast<const char*>(p);
    for (size_t i = 0; i < bytes; i += 64) Prefetch(at + i);
    Prefetch(at + bytes - 1);
}

// A body's own memory (kAheadFar), then its Box2D body (kAheadNear), for the loops over every body.
[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchBody(const std::vector<Rigidbody2D*>& list, size_t i) {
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

// What tells whether a collider's side hears a contact, and what a delivery reads first (its id
// and object at its head, the body it found); then, for a side that hears the call (read from
// it by then), its object, receivers and body; last the components a delivery calls.
[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchHears(const Collider2D& c) {
    Prefetch(&c);
    Prefetch(&c.hears_);
    Prefetch(&c.listeners_);
    PrefetchSpan(&c.ownReceivers_, sizeof(c.ownReceivers_));
    Prefetch(&c.bodyOf_);
}

[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchReceivers(const Collider2D& c, uint8_t bit) {
    if (!(c.hears_ & bit)) return;
    // Its object's head (whether it is active, its components), and the head of its body (the
    // object the body is on: the component part, at the start of the body).
    c.gameObject().PrefetchHead();
    Prefetch(c.ownReceivers_.entries.data());
    if (c.bodyOf_) PrefetchSpan(c.bodyOf_, 64);
}

// The components a delivery to the side calls (a few), and what tells whether each still lives.
[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchCalled(const Collider2D& c, uint8_t bit) {
    if (!(c.hears_ & bit)) return;
    const auto& entries = c.ownReceivers_.entries;
    for (size_t i = 0; i < entries.size() && i < 2; ++i) entries[i].component.Prefetch();
}

// What the report reads of a collider that was marked.
[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchMarked(const Collider2D& c) {
    Prefetch(&c.body_);
    Prefetch(&c.fixtures_);
    Prefetch(&c.builtTrigger_);
    Prefetch(&c.reportedInWorld_);
    Prefetch(&c.nearSlot_);
    Prefetch(&c.nearBoxes_);
}

// What Refresh reads of a collider.
[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchSide(const Collider2D& c) {
    Prefetch(&c.body_);
    Prefetch(&c.builtLayer_);
    Prefetch(&c.reportedInWorld_);
}

// The shape of a view (read from the view, fetched by then), as the overlap test reads it.
[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchShape(const SlotView& v) {
    if (!v.shape) return;
    Prefetch(v.shape);
    if (v.polygon) {
        Prefetch(reinterpret_cast<const char*>(v.shape) + 64);
        Prefetch(reinterpret_cast<const char*>(v.shape) + 128);
    }
}

template <class T, class Far, class Near>
[[gnu::always_inline]] inline void PrefetchAhead(const std::vector<T*>& list, size_t i, Far&& far, Near&& near) {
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
