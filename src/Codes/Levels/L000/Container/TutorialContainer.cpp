#include "Codes/Levels/L000/Container/TutorialContainer.h"

#include <string>

#include "engine/core/Log.h"

namespace Codes::Levels::L000::Container::Command {

using Model::TutorialModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {
TutorialModel* ModelOf(MorvLib::MVCContainer::IModelGetter& command) {
    return ModelViewControllerExtension::GetModel<TutorialModel>(command);
}
}  // namespace

void ChangeInputStateCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->inputState.SetValue(inputState);
    engine::Log::Info(std::string("Current input state: ") + engine::ToText(inputState));
}

void EnableBasicInputCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyEnableBasicInputEventArgs());
}

void ChangeGameControlTypeCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->gameControlType.SetValue(gameControlType);
}

void EnableInputCommand::OnExecute() {
    auto* model = ModelOf(*this);
    if (!model) return;
    switch (tutorialKey) {
        case ETutorialKey::NoteBookKey: model->isNotebookInputEnabled.SetValue(true); break;
        case ETutorialKey::FidgetToyKey: model->isFidgetToyInputEnabled.SetValue(true); break;
    }
}

void HideInputGuideCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyHideInputGuideEventArgs(tutorialKey));
}

void ShowStickerCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyShowStickerEventArgs());
}

}  // namespace Codes::Levels::L000::Container::Command
