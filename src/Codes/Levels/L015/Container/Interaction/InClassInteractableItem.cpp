/*
 * Handles the classroom desks: touching one opens its close-up and reports to the model where Adam
 * is looking. Each item passes its row and column to its close-up desk, and a single shared
 * reference remembers which close-up is open.
 */
#include "Codes/Levels/L015/Container/Interaction/InClassInteractableItem.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L015::Container::Interaction {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void InClassSPCDesk::Initialize(int row, int col) {
    deskPosition = {row, col};
    // Found by name, so the child must be called "Paper" for ShowDesk to switch it.
    examPaper = transform().Find("Paper");
}

void InClassSPCDesk::ShowDesk(bool showPaper) {
    gameObject().SetActive(true);
    if (auto* paper = examPaper.get()) paper->gameObject().SetActive(showPaper);
}

void InClassSPCDesk::HideAll() { gameObject().SetActive(false); }

engine::Ref<InClassSPCDesk>& InClassInteractableItem::ShownCloseUp() {
    // One static for all items, which lets a desk close the view another desk opened.
    static engine::Ref<InClassSPCDesk> shown;
    return shown;
}

void InClassInteractableItem::Initialize(int row, int col, engine::Transform* closeUp) {
    closeUpDesk = closeUp ? closeUp->gameObject().GetComponent<InClassSPCDesk>() : nullptr;
    deskPosition = {row, col};
    if (auto* desk = closeUpDesk.get()) desk->Initialize(row, col);
}

std::string InClassInteractableItem::GetPathPoint() const {
    // Columns 0 to 2 are left and the rest right: row 2, column 1 gives "WP_2-L", column 3 gives
    // "WP_2-R".
    return "WP_" + std::to_string(deskPosition.first) + "-" + (deskPosition.second < 3 ? "L" : "R");
}

void InClassInteractableItem::GetPaperFromTeacher() {
    IsHavingPaper = true;
    if (auto* paper = paperOnTable.get()) paper->SetActive(true);
    const engine::Transform* parent = transform().parent();
    D::Log((parent ? parent->gameObject().name() : std::string()) + " have received paper in the desk");
}

void InClassInteractableItem::InteractWith(const engine::RaycastHit2D& hit,
                                           Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) {
        D::Log("actor is null. abort action");
        return;
    }
    auto& shown = ShownCloseUp();
    // Hiding comes first because the previous close-up may be this same desk; in the reverse order
    // a second touch would leave it hidden.
    if (auto* previous = shown.get()) previous->HideAll();
    shown = closeUpDesk;
    // The paper flag is read at the touch, so a paper received while the close-up is open appears
    // at the next one.
    if (auto* desk = closeUpDesk.get()) desk->ShowDesk(IsHavingPaper);
    ModelViewControllerExtension::SendCommand(
        *this, Command::ChangeAdamStateCommand(IsAdamDesk() ? EAdamState::Sit : EAdamState::SeeOtherTable));
}

}  // namespace Codes::Levels::L015::Container::Interaction
