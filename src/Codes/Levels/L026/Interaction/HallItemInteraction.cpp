/*
 * Runs the shared touch handling first, then sends the item's kind through the container, keeping
 * no state between touches.
 */
#include "Codes/Levels/L026/Interaction/HallItemInteraction.h"

namespace Codes::Levels::L026::Interaction {

void HallItemInteraction::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    SendWhileLive(Container::Command::InteractHallItemCommand(hallItemType));
}

}  // namespace Codes::Levels::L026::Interaction
