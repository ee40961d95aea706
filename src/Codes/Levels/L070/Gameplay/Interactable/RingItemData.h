#pragma once
// The wedding rings. Every ring exists as several scene objects shown and hidden in turn: the
// ring on the pillow, the ring drawn in the player's hand, a falling copy built from a template
// when a ring is dropped, and the ring drawn in the vicar's hand. Each carries a RingItemData
// with its type; lookups by type take the first ring of a list with that type.
//
// A falling ring's template is a builder (an engine::Prefab): the copy is built at the scene's
// top and placed at the hand ring's pose. The template's root carries the copy's RingItemData,
// its body and its collider.
#include <memory>
#include <vector>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L070::Gameplay::Interactable {

enum class RingType { Small = 0, Big = 1, Special = 2 };
ENGINE_ENUM_NAMES(RingType, "Small", "Big", "Special")

class RingItemData : public engine::Component {
public:
    ENGINE_TYPE_NAME(RingItemData)

    // Scene data.
    RingType ringType = RingType::Small;

    RingType GetRingType() const { return ringType; }
};

// The first ring of the list with the type, or null.
RingItemData* FirstRingOfType(const std::vector<engine::Ref<RingItemData>>& rings, RingType type);

// A ring of the pillow as an interactable of the interactable system, with whatever hint the
// scene gives it; the hand takes rings by its own point query, not through this interaction.
class RingInteractItem : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(RingInteractItem)

    // Scene data: the ring's data; the one on the same object when unset.
    engine::Ref<RingItemData> ringItemData;

    void Awake() override;
};

// One falling-ring template: the type it is for and its builder.
struct DroppingRingTemplate {
    RingType ringType = RingType::Small;
    std::shared_ptr<engine::Prefab> prefab;
};

}  // namespace Codes::Levels::L070::Gameplay::Interactable
