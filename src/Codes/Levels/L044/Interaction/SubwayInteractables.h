#pragma once
// What Adam can use in the cars: each runs the base interaction first (freeze, sound, the
// item's event), then its own step.
//
// MoneyBagInteractable: Adam's coins become the bag's value (set, not added); the bag hides.
// BuskerBoxInteractable: with coins, all go to the busker (0 left); with none, the level's shrug
// event. It stays usable.
// SeatInteractable: while Adam roams, walks him to the seat's move target (one completion
// listener per use) and sits him down there.
#include "Codes/Levels/L044/Container/WaitInSubwayContainer.h"

namespace Codes::Levels::L044::Interaction {

class MoneyBagInteractable : public Container::WaitInSubwayInteractable {
public:
    ENGINE_TYPE_NAME(MoneyBagInteractable)
    int value = 0;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class BuskerBoxInteractable : public Container::WaitInSubwayInteractable {
public:
    ENGINE_TYPE_NAME(BuskerBoxInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class SeatInteractable : public Container::WaitInSubwayInteractable {
public:
    ENGINE_TYPE_NAME(SeatInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L044::Interaction
