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
