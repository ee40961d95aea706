#pragma once
// The memories of L098 hidden over the city: touched by the hand for the first time (by a
// present actor), a memory speaks once through OnMemoryActivated. A place sends
// PointOutLocationCommand; a person first pops its bubble (bubblePivot from scale 0 to 1 over
// scaleTime, OutBack) and sends PointOutPersonCommand. Later touches only run the base
// interaction.
#include "Codes/Levels/L098/Container/WaitForSunsetContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L098::Interaction {

class MemoryInteractable : public Container::WaitForSunsetInteractable {
public:
    ENGINE_TYPE_NAME(MemoryInteractable)
    bool activated = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

protected:
    virtual void OnMemoryActivated() {}
};

class LocationMemoryInteractable : public MemoryInteractable {
public:
    ENGINE_TYPE_NAME(LocationMemoryInteractable)
    Container::ELocationMemory locationMemory = Container::ELocationMemory::Amusement;

protected:
    void OnMemoryActivated() override;
};

class PersonMemoryInteractable : public MemoryInteractable {
public:
    ENGINE_TYPE_NAME(PersonMemoryInteractable)
    engine::Ref<engine::Transform> bubblePivot;
    Container::EPersonMemory personMemory = Container::EPersonMemory::Peter;
    float scaleTime = 0.7f;

    void OnInitialize() override;
    void PopBubble();

protected:
    void OnMemoryActivated() override;
};

}  // namespace Codes::Levels::L098::Interaction
