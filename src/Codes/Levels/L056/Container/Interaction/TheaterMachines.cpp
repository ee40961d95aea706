/*
 * Turns a use of each theatre machine into a game state change, after the shared Accepts check has
 * let the actor through. The popcorn bucket flag in the model links two of them: the popcorn
 * machine sets it, and the butter machine does nothing until it is set.
 */
#include "Codes/Levels/L056/Container/Interaction/TheaterMachines.h"

#include "Codes/Levels/L056/TheaterGateMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L056::Container::Interaction {

using MorvLib::Core::Logger::D;
using Modules::InteractableSystem::Actors::InteractableActor;

bool TheaterMachine::Accepts(InteractableActor* actor) {
    return actor && !actor->gameObject().GetComponent<TheaterGateMainActorController>();
}

void PopcornMachine::InteractWith(const engine::RaycastHit2D&, InteractableActor* actor) {
    if (!Accepts(actor)) return;
    auto* model = WaitInTheaterDatingContainer::StartingModel();
    if (!model->HasPopcornBucket.Value()) {
        D::Info("L056: Adam takes an empty popcorn bucket");
        model->HasPopcornBucket.SetValue(true);
        // Returning here keeps the press that gives the bucket from also starting the catching
        // game.
        return;
    }
    Send<Command::GameStateChangeCommand>(GameState::TakePopcornGame, GameState::Normal);
}

void ButterMachine::InteractWith(const engine::RaycastHit2D&, InteractableActor* actor) {
    if (!Accepts(actor)) return;
    if (!WaitInTheaterDatingContainer::StartingModel()->HasPopcornBucket.Value()) return;
    Send<Command::GameStateChangeCommand>(GameState::PopcornGame, GameState::Normal);
}

void ClawMachine::InteractWith(const engine::RaycastHit2D&, InteractableActor* actor) {
    if (!Accepts(actor)) return;
    // The new state comes first and the one being left second; ClawGameController sends the same
    // pair reversed when its turn ends.
    Send<Command::GameStateChangeCommand>(GameState::ClawGame, GameState::Normal);
}

}  // namespace Codes::Levels::L056::Container::Interaction
