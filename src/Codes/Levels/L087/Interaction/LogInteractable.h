#pragma once
// The log at the bus stop. Used while the screen is not split it walks Adam to its walk-to
// target (interactableMoveTarget, his body and input frozen for the walk), and on arrival
// (OnArrivedAtLog) splits the screen for the fire-making. Used while the screen is split it ends
// the fire-making. Once the fire burns the log is hidden.
#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"

namespace Codes::Levels::L087::Interaction {

class LogInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                        public Container::WaitingForBusContainerUser {
public:
    ENGINE_TYPE_NAME(LogInteractable)

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnArrivedAtLog();
};

}  // namespace Codes::Levels::L087::Interaction
