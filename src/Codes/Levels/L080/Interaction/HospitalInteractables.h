#pragma once
// The waiting room's interactables. Each walks Adam to its move target (frozen, no actor) and acts
// when he is there: the door sets him Looking through it; a seat sets him Meditating (the
// meditation seat) or Sitting and then tells the couch its side (the couch's two places).
//
// HiddenPhoneInteractable: the ringing hidden phone (shown only while it rings). Touching it
// silences it; the first answer unlocks "L080_A0" (its line first) and counts a noise source;
// then Adam turns his back to the view until he next walks.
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

class HiddenPhoneInteractable : public Container::WaitInHospitalInteractable {
public:
    ENGINE_TYPE_NAME(HiddenPhoneInteractable)
    bool achievementUnlocked = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void UnlockPhoneAchievement();
};

}  // namespace Codes::Levels::L080::Interaction
