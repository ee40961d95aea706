#pragma once
// The three machines at the theatre gate. Each turns away a missing actor and one that sits on
// the main actor's own object, and skips the base interaction (no freeze, no sound, no event).
//
// PopcornMachine: the first use gives Adam his empty bucket; each later use starts the catching
// game (TakePopcornGame). ButterMachine: with the bucket, the butter game (PopcornGame).
// ClawMachine: the claw game. None looks at the current game state.
#include "Codes/Levels/L056/Container/WaitInTheaterContainer.h"

namespace Codes::Levels::L056::Container::Interaction {

class TheaterMachine : public WaitInTheaterInteractable {
public:
    void OnInitialize() override {}

protected:
    // True when `actor` may use the machine.
    static bool Accepts(Modules::InteractableSystem::Actors::InteractableActor* actor);
};

class PopcornMachine : public TheaterMachine {
public:
    ENGINE_TYPE_NAME(PopcornMachine)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class ButterMachine : public TheaterMachine {
public:
    ENGINE_TYPE_NAME(ButterMachine)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class ClawMachine : public TheaterMachine {
public:
    ENGINE_TYPE_NAME(ClawMachine)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L056::Container::Interaction
