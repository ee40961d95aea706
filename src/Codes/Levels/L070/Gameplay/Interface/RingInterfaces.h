#pragma once
// How the ring commands reach the rings of the level: through the game's current level flow,
// taken as the interface each needs (the wedding's flow implements all three). A command whose
// current flow lacks the interface does nothing.
#include "Codes/Levels/L070/Gameplay/Interactable/RingItemData.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L070::Gameplay::Interface {

using Interactable::DroppingRingTemplate;
using Interactable::RingItemData;
using Interactable::RingType;

class IPillowRingDataGetter {
public:
    virtual ~IPillowRingDataGetter() = default;
    // The first ring on the pillow with the type, or null.
    virtual RingItemData* GetPillowRingItemData(RingType type) = 0;
};

class IPillowChecker {
public:
    virtual ~IPillowChecker() = default;
    // Whether the pillow's polygon holds the x and y of the collider's object's world position.
    virtual bool IsOnPillow(const engine::Collider2D* collider) = 0;
};

class IDroppingRingDataGetter {
public:
    virtual ~IDroppingRingDataGetter() = default;
    // The first falling-ring template of the type, or null.
    virtual const DroppingRingTemplate* GetDroppingRingItemData(RingType type) = 0;
};

}  // namespace Codes::Levels::L070::Gameplay::Interface
