/*
 * Carries out the title's commands on its shared model, which they look up on execution; without a
 * model they do nothing. The option and the start flag change here through SetValue, and the
 * confirm command only reads the option and sends it on as an event.
 */
#include "Codes/Levels/L000Title/GameTitleContainer.h"

namespace Codes::Levels::L000Title {

namespace {

EOptionType Next(EOptionType option) {
    switch (option) {
        case EOptionType::Settings: return EOptionType::Exit;
        case EOptionType::Exit: return EOptionType::Start;
        case EOptionType::Start: return EOptionType::Settings;
    }
    return EOptionType::Settings;
}

}  // namespace

void ChangeOptionCommand::OnExecute() {
    GameTitleModel* model = Common::Kit::ModelOf<GameTitleModel>(*this);
    if (!model) return;
    const bool active = model->isStartButtonActive_.Value();
    const EOptionType current = model->selectedOption_.Value();
    EOptionType option;
    // A command built from an option keeps the default direction (0, 0) and so lands here.
    if (moveDirection.sqrMagnitude() < 1e-10f) {
        option = targetOption;
    } else if (moveDirection.x > 0 || moveDirection.y < 0) {
        option = Next(current);
    } else if (moveDirection.x < 0 || moveDirection.y > 0) {
        if (current == EOptionType::Settings) {
            // Moving back from Settings does not skip over an inactive Start to Exit.
            if (!active) return;
            option = EOptionType::Start;
        } else {
            option = current == EOptionType::Start ? EOptionType::Exit : EOptionType::Settings;
        }
    } else {
        return;  // no direction at all (a NaN component): nothing to move by
    }
    // Covers both a direct request for Start and the step forward from Exit, which then stays on
    // Exit instead of wrapping to Settings.
    if (option == EOptionType::Start && !active) return;
    model->selectedOption_.SetValue(option);
}

void ConfirmSelectedCommand::OnExecute() {
    GameTitleModel* model = Common::Kit::ModelOf<GameTitleModel>(*this);
    if (!model) return;
    Common::Kit::SendEvent(*this, NotifySelectOptionArgs(model->SelectedOption().Value()));
}

void ActivateStartButtonCommand::OnExecute() {
    if (GameTitleModel* model = Common::Kit::ModelOf<GameTitleModel>(*this))
        model->isStartButtonActive_.SetValue(true);
}

}  // namespace Codes::Levels::L000Title
