#pragma once
// Private helpers shared by the 2D physics world's sources: the id-ordered lists and event bits.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

// Creation order: the registries and pair sets are sorted by instance id.
template <class T>
void InsertById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    if (at == list.end() || *at != item) list.insert(at, item);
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

}  // namespace engine
