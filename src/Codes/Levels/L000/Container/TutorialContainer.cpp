/*
 * Carries out two tutorial commands that write to the model found through the command itself;
 * without a model neither changes a value.
 */
#include "Codes/Levels/L000/Container/TutorialContainer.h"

#include <string>

#include "engine/core/Log.h"

namespace Codes::Levels::L000::Container::Command {

void ChangeInputStateCommand::OnExecute() {
    if (auto* model = Kit::ModelOf<TutorialModel>(*this)) model->inputState.SetValue(inputState);
    // Outside the model check, so the requested state is logged even when no model took it.
    engine::Log::Info(std::string("Current input state: ") + engine::ToText(inputState));
}

void EnableInputCommand::OnExecute() {
    auto* model = Kit::ModelOf<TutorialModel>(*this);
    if (!model) return;
    switch (tutorialKey) {
        case ETutorialKey::NoteBookKey: model->isNotebookInputEnabled.SetValue(true); break;
        case ETutorialKey::FidgetToyKey: model->isFidgetToyInputEnabled.SetValue(true); break;
    }
}

}  // namespace Codes::Levels::L000::Container::Command
