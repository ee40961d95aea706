#pragma once
// A hall item Adam can touch (the box, the flower pot): the shared interaction (freeze, sound,
// the item's interact event, as the scene configures them), then InteractHallItemCommand with
// its kind, every time. Whether anything happens is the box's or the pot's decision.
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"

namespace Codes::Levels::L026::Interaction {

class HallItemInteraction : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                            public Container::SneakOutContainerUser {
public:
    ENGINE_TYPE_NAME(HallItemInteraction)

    // Scene data.
    Container::EHallItemType hallItemType = Container::EHallItemType::Box;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L026::Interaction
