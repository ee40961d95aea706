#pragma once
// The physical buttons below the seat-back screen of L033. The hand shows its pointing picture
// while it touches one (BelowScreenButtonInteractable marks them).
//
// HomeInteractable: a touch sends OpenHomeCommand; the screen goes back to its Home page while
// the Home button is unlocked.
//
// CallAttendantInteractable: a touch calls the flight attendant by the cup's state: with water
// a peek (CallAttendantCommand false), empty a refill (true); while Adam drinks it logs the
// error "Call button interacted while in close up drink!", during a refill "Call button
// interacted while in refill sequence!", and sends nothing. From the bucket on (CupState
// IsBucket, also a state the level starts with) the button is hidden for good.
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"

namespace Codes::Levels::L033::Interaction::BelowScreenButtons {

class BelowScreenButtonInteractable : public Container::WaitInPlaneInteractable {
public:
    ENGINE_TYPE_NAME(BelowScreenButtonInteractable)
};

class HomeInteractable : public BelowScreenButtonInteractable {
public:
    ENGINE_TYPE_NAME(HomeInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class CallAttendantInteractable : public BelowScreenButtonInteractable {
public:
    ENGINE_TYPE_NAME(CallAttendantInteractable)
    static constexpr const char* kDrinkingError = "Call button interacted while in close up drink!";
    static constexpr const char* kRefillError = "Call button interacted while in refill sequence!";

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnCupStateChanged(Container::ECupState state);
};

}  // namespace Codes::Levels::L033::Interaction::BelowScreenButtons
