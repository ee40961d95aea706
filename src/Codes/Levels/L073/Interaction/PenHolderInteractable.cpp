/*
 * Lets a touch on the pen holder open the close-up, at most once while the split is shut.
 */
#include "Codes/Levels/L073/Interaction/PenHolderInteractable.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L073::Interaction {

using MorvLib::Core::Logger::D;

void PenHolderInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    // With no live model or with the split open, this returns before the base handling as well.
    if (!model || model->isSplitScreen.Value()) return;
    Common::Kit::LevelInteractable<Container::WaitClerkChattingContainer>::InteractWith(hit, actor);
    D::Info("L073: a pen is taken from the holder");
    Send<Container::Command::ChangeSplitScreenCommand>(true);
}

}  // namespace Codes::Levels::L073::Interaction
