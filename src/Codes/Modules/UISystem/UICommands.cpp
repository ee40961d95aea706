#include "Codes/Modules/UISystem/UICommands.h"

#include <stdexcept>
#include <string>

#include "Codes/Modules/Fidget/Core/FidgetSystem.h"
#include "Codes/Modules/QuerySystem/Gameplay/IQueryUISystem.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::UISystem {

void CloseFidgetToyCommand::OnExecute() { UISystemContainer::Instance()->GetModule<UISystemModule>()->CloseFidgetPanel(); }

void ReloadToyCommand::OnExecute() {
    if (auto* system = engine::FindObjectOfType<Fidget::Core::FidgetSystem>()) system->FindNextPlayableToy();
}

void ToggleFidgetSystemCommand::OnExecute() {
    if (auto* system = engine::FindObjectOfType<Fidget::Core::FidgetSystem>()) system->ToggleFidget(enabled);
}


using MorvLib::Core::Logger::D;

void PauseStickersCommand::OnExecute() {
    if (option != StickerOption::Debut && option != StickerOption::Close && option != StickerOption::DebutInTutorial)
        throw std::out_of_range("option: no sticker option " + std::to_string(static_cast<int>(option)));
}

void PausePanelPageCommand::OnExecute() {
    if (option != PageOption::Open && option != PageOption::Close && option != PageOption::Unlock &&
        option != PageOption::ForceInitialize)
        throw std::out_of_range("option: no page option " + std::to_string(static_cast<int>(option)));
}

void UpdateUICanvasRenderCameraCommand::OnExecute() {
    D::Log("UpdateUICanvasRenderCameraCommand");
    if (mode != ECanvasRenderMode::ScreenSpaceOverlay && mode != ECanvasRenderMode::ScreenSpaceCamera &&
        mode != ECanvasRenderMode::WorldSpace)
        throw std::out_of_range("mode: no canvas render mode " + std::to_string(static_cast<int>(mode)));
}

void NotifyUnlockAchievementCommand::OnExecute() {
    MorvLib::MVCContainer::ModelViewControllerExtension::SendEvent(*this, this, NotifyUnlockAchievementArg(key));
}

void ChangeStickerCollectingCommand::OnExecute() {
    MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<UISystemModel>(*this)->isStickerCollecting.SetValue(
        isCollecting);
}

void ConfirmQuerySelectionCommand::OnExecute() {
    D::Log("ConfirmQuerySelectionCommand");
    const int index = MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<UISystemModel>(*this)
                          ->queryOptionIndex.Value();
    if (auto* ui = QuerySystem::Gameplay::IQueryUISystem::Current()) ui->SetSelectedQueryOption(index < 0 ? 0 : index);
}

void QueryTimerCommand::OnExecute() {
    auto* ui = QuerySystem::Gameplay::IQueryUISystem::Current();
    if (!ui) return;
    if (operation == ETimerOperation::OpenTimerPanel) ui->OpenTimerPanel(value);
    else if (operation == ETimerOperation::CloseTimerPanel) ui->CloseTimerPanel();
}

}  // namespace Codes::Modules::UISystem
