/*
 * Looks rings up by type in a list, passing over unset entries, and lets a pillow ring fall back
 * to the data on its own object when it wakes.
 */
#include "Codes/Levels/L070/Gameplay/Interactable/RingItemData.h"

#include "engine/scene/GameObject.h"

namespace Codes::Levels::L070::Gameplay::Interactable {

RingItemData* FirstRingOfType(const std::vector<engine::Ref<RingItemData>>& rings, RingType type) {
    for (const auto& ring : rings)
        if (auto* r = ring.get(); r && r->GetRingType() == type) return r;
    return nullptr;
}

void RingInteractItem::Awake() {
    if (!ringItemData) ringItemData = gameObject().GetComponent<RingItemData>();
    InteractableItemStatic::Awake();
}

}  // namespace Codes::Levels::L070::Gameplay::Interactable
