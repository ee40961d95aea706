/*
 * Translates small command objects into calls on the UI manager, the UI model, the query system's
 * face, the fidget system or a pause menu controller. The receiver is looked up when a command
 * runs, not when it is built, except for the controller that the common pause operation carries.
 * Commands that touch the model go through one helper that picks the container, and two others
 * raise events instead of calling a receiver. Where an option is checked up front, a bad value
 * throws even if there is no receiver.
 */
#include "Codes/Modules/UISystem/UICommands.h"

#include <stdexcept>
#include <string>

#include "Codes/Modules/Fidget/Core/FidgetSystem.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/QuerySystem/Gameplay/IQueryUISystem.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;
namespace MVC = MorvLib::MVCContainer;

namespace {

// The UI model of the container the command runs in; the UI container's when that one has none.
UISystemModel& ModelOf(MVC::AbstractCommand& command) {
    if (auto* container = command.Container()) {
        if (auto* model = container->GetModel<UISystemModel>()) return *model;
    }
    return *UISystemContainer::Instance()->GetModel<UISystemModel>();
}

}  // namespace

// Takes the module from the UI container rather than from the command's own, so it makes no
// difference which container the command is sent through.
void CloseFidgetToyCommand::OnExecute() { UISystemContainer::Instance()->GetModule<UISystemModule>()->CloseFidgetPanel(); }

void ReloadToyCommand::OnExecute() {
    // The search is repeated on each run and nothing is cached, so a fidget system loaded or
    // unloaded between two sends is noticed.
    if (auto* system = engine::FindObjectOfType<Fidget::Core::FidgetSystem>()) system->FindNextPlayableToy();
}

void ToggleFidgetSystemCommand::OnExecute() {
    if (auto* system = engine::FindObjectOfType<Fidget::Core::FidgetSystem>()) system->ToggleFidget(enabled);
}

void PauseStickersCommand::OnExecute() {
    // Checked before the manager is fetched, so a value such as 3 throws even when there is no
    // manager. It also means the switch below needs no default. A new option must be added both
    // here and there.
    if (option != StickerOption::Debut && option != StickerOption::Close && option != StickerOption::DebutInTutorial)
        throw std::out_of_range("option: no sticker option " + std::to_string(static_cast<int>(option)));
    auto* manager = UISystemManager::Instance();
    if (!manager) return;
    switch (option) {
        case StickerOption::Debut: manager->DebutPauseStickers(); break;
        case StickerOption::Close: manager->ClosePauseStickers(); break;
        case StickerOption::DebutInTutorial: manager->DebutPauseStickersInTutorial(); break;
    }
}

void PausePanelPageCommand::OnExecute() {
    // Same order as for the stickers: a value outside the four pages, such as 4, throws before the
    // missing-manager return can hide it.
    if (option != PageOption::Open && option != PageOption::Close && option != PageOption::Unlock &&
        option != PageOption::ForceInitialize)
        throw std::out_of_range("option: no page option " + std::to_string(static_cast<int>(option)));
    auto* manager = UISystemManager::Instance();
    if (!manager) return;
    switch (option) {
        case PageOption::Open: manager->OpenPauseMenu(); break;
        case PageOption::Close: manager->ClosePauseMenu(); break;
        case PageOption::Unlock: manager->UnlockAchievementInPauseMenu(); break;
        case PageOption::ForceInitialize: manager->ForceInitializePauseMenu(); break;
    }
}

void PauseMenuDebutedCommand::OnExecute() {
    if (auto* manager = UISystemManager::Instance()) manager->DebutedPauseMenu();
}

void ClickMenuRightOptionCommand::OnExecute() {
    if (auto* manager = UISystemManager::Instance()) manager->CallMenuRightOption(index);
}

void ConfigSettingShowCommand::OnExecute() { ModelOf(*this).isConfigSettingOpen.SetValue(isShow); }

void LevelChoosePanelShowCommand::OnExecute() { ModelOf(*this).isLevelChooseOpen.SetValue(isShow); }

void UpdateUICanvasRenderCameraCommand::OnExecute() {
    D::Log("UpdateUICanvasRenderCameraCommand");
    switch (mode) {
        // The handled modes return instead of breaking, because leaving the switch leads to the
        // throw at the end.
        case ECanvasRenderMode::WorldSpace: return;
        case ECanvasRenderMode::ScreenSpaceCamera: {
            engine::Camera* levelCamera = nullptr;
            for (engine::Camera* camera : engine::Camera::allCameras()) {
                // The first match ends the search, so if two cameras share the name, the order of
                // allCameras decides. With no match the manager is still called, with a null
                // camera.
                if (camera->gameObject().name() == kLevelCameraName) {
                    levelCamera = camera;
                    break;
                }
            }
            if (auto* manager = UISystemManager::Instance()) manager->SetCanvasRenderModeToScreenSpaceCamera(levelCamera);
            return;
        }
        case ECanvasRenderMode::ScreenSpaceOverlay:
            if (auto* manager = UISystemManager::Instance()) manager->SetCanvasRenderModeToScreenSpaceOverlay();
            return;
    }
    // Reached only by a value outside the enumeration, such as 3 cast to the mode.
    throw std::out_of_range("mode: no canvas render mode " + std::to_string(static_cast<int>(mode)));
}

void ConfirmQuerySelectionCommand::OnExecute() {
    D::Log("ConfirmQuerySelectionCommand");
    const int index = ModelOf(*this).queryOptionIndex.Value();
    // A negative index means nothing is highlighted and becomes the first option: -1 gives 0,
    // while 2 stays 2.
    const int chosen = index < 0 ? 0 : index;
    // The query system's face (the running query's service) is what the executor reads.
    if (auto* ui = QuerySystem::Gameplay::IQueryUISystem::Current()) ui->SetSelectedQueryOption(chosen);
    // The manager is told as well as the face, not instead of it; either one may be absent without
    // stopping the other.
    if (auto* manager = UISystemManager::Instance()) manager->SetSelectedQueryOption(chosen);
}

void QueryTimerCommand::OnExecute() {
    auto* ui = QuerySystem::Gameplay::IQueryUISystem::Current();
    auto* manager = UISystemManager::Instance();
    switch (operation) {
        case ETimerOperation::OpenTimerPanel:
            // The manager is only a fallback here. With a face registered it is not called, so the
            // panel is opened through one receiver, and closing follows the same rule.
            if (ui) ui->OpenTimerPanel(value);
            else if (manager) manager->OpenTimerPanel(value);
            break;
        case ETimerOperation::CloseTimerPanel:
            if (ui) ui->CloseTimerPanel();
            else if (manager) manager->CloseTimerPanel();
            break;
        default: break;
    }
}

void QueryServiceCommand::OnExecute() {
    auto* manager = UISystemManager::Instance();
    switch (operation) {
        case EQueryServiceOperation::CreateQueryQuestion:
            if (manager) manager->LoadQuery();
            return;
        case EQueryServiceOperation::CreateOptions:
            if (manager) manager->CloseQueryPanel();
            return;
    }
    // Both known operations return above even without a manager, so a missing manager never ends
    // in this throw.
    throw std::out_of_range("operation: no query service operation " + std::to_string(static_cast<int>(operation)));
}

void NotifyUnlockAchievementCommand::OnExecute() {
    // The argument takes a copy of the key, so the command keeps its own and can run again with
    // the same result.
    MorvLib::MVCContainer::ModelViewControllerExtension::SendEvent(*this, this, NotifyUnlockAchievementArg(key));
}

void ChangeStickerCollectingCommand::OnExecute() { ModelOf(*this).isStickerCollecting.SetValue(isCollecting); }

void UnlockStickerCommand::OnExecute() {
    MorvLib::MVCContainer::ModelViewControllerExtension::SendEvent(*this, this, NotifyStickerUnlockAnimationArg(key));
}

void CommonOperationCommand::OnExecute() {
    // Logged ahead of the check, so an operation that is about to be refused still leaves a trace.
    D::ToDo(engine::Format("pause menu common operation {0}", operation));
    if (operation != EPauseCommonOperation::Resume && operation != EPauseCommonOperation::ToTitle &&
        operation != EPauseCommonOperation::Settings)
        throw std::out_of_range("operation: no pause-menu operation " + std::to_string(static_cast<int>(operation)));
    // Tested after the operation, so a bad operation throws even with a null controller. The
    // pointer is not owned: a controller that is given must still exist when the command runs.
    if (!controller) return;
    switch (operation) {
        case EPauseCommonOperation::Resume: controller->Resume(); break;
        case EPauseCommonOperation::ToTitle: controller->BackToTitle(); break;
        case EPauseCommonOperation::Settings: controller->OpenSettings(); break;
    }
}

}  // namespace Codes::Modules::UISystem
