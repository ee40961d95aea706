/*
 * Turns a click on a title button into commands for the title's model. ChangeOptionCommand writes
 * the option and ConfirmSelectedCommand then announces whatever the model holds, so the selection
 * has to be sent before the confirmation.
 */
#include "Codes/Levels/L000Title/GameTitleClickableItem.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"

namespace Codes::Levels::L000Title {


void GameTitleClickableItem::OnAppButtonClicked(const engine::RaycastHit2D&,
                                                Modules::InteractableSystem::Actors::InteractableActor*) {
    const int index = ButtonIndex();
    switch (index) {
        case 2: {
            Send<ChangeOptionCommand>(EOptionType::Start);
            GameTitleModel* model = Model();
            // A refused Start leaves the earlier option in the model, so it is read back here;
            // confirming regardless would announce that one, for example Exit.
            if (!model || model->SelectedOption().Value() != EOptionType::Start) return;
            Send<ConfirmSelectedCommand>();
            return;
        }
        case 0:
        case 1:
            Send<ChangeOptionCommand>(index == 0 ? EOptionType::Settings : EOptionType::Exit);
            Send<ConfirmSelectedCommand>();
            return;
        default:
            throw std::out_of_range("[" + gameObject().name() + "] no title button has the index " + std::to_string(index));
    }
}

void GameTitleClickableItem::OnPointerClick(engine::PointerEvent&) { InteractWith(engine::RaycastHit2D{}, nullptr); }

}  // namespace Codes::Levels::L000Title
