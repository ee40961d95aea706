#pragma once
// The waiting room's interactables. Each walks Adam to its move target (frozen, no actor) and acts
// when he is there: the door sets him Looking through it; a seat sets him Meditating (the
// meditation seat) or Sitting and then tells the couch its side (the couch's two places).
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"

namespace Codes::Levels::L080::Interaction {

class DoorInteractable : public Container::WaitInHospitalInteractable {
public:
    ENGINE_TYPE_NAME(DoorInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnDoorReached();
};

class SeatInteractable : public Container::WaitInHospitalInteractable {
public:
    ENGINE_TYPE_NAME(SeatInteractable)
    enum class ESeatType { Meditation = 0, LeftNormal = 1, RightNormal = 2 };

    ESeatType seatType = ESeatType::LeftNormal;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnSeatReached();
};

}  // namespace Codes::Levels::L080::Interaction
