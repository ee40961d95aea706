#pragma once
// The pen holder on the counter. Touched by Adam's hand while the split view is closed, it runs
// the interactable's own handling and opens the split view (ChangeSplitScreenCommand(true));
// while the split view is open a touch does nothing at all.
#include "Codes/Levels/L073/Container/WaitClerkChattingContainer.h"

namespace Codes::Levels::L073::Interaction {

class PenHolderInteractable : public Common::Kit::LevelInteractable<Container::WaitClerkChattingContainer> {
public:
    ENGINE_TYPE_NAME(PenHolderInteractable)

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L073::Interaction
