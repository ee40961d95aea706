#include "Codes/Levels/L004/Container/WaitInClassContainer.h"

#include <stdexcept>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L004 {

using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const std::string& key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::Log::Info("Achievements: " + key + " is unlocked!");
}

namespace Container::Command {

using Events::NotifyHandEventArgs;
using EHandState = WaitInClassModel::EHandState;

void MiddleViewHandCommand::OnExecute() {
    auto* model = ModelViewControllerExtension::GetModel<WaitInClassModel>(*this);
    if (model) {
        switch (commandType) {
            case ECommandType::EnterMiddleView: break;
            case ECommandType::ExitMiddleView: model->HandState = EHandState::Empty; break;
            case ECommandType::CoverInnerBook:
                if (!model->HasCoveredInnerBook) {
                    model->HasCoveredInnerBook = true;
                    model->QuestionIndex += 1;
                }
                model->IsInnerBookUpright = false;
                break;
            case ECommandType::StandUpInnerBook: model->IsInnerBookUpright = true; break;
            case ECommandType::PickUpPencil: model->HandState = EHandState::Pencil; break;
            case ECommandType::PutDownPencil: model->HandState = EHandState::Empty; break;
            case ECommandType::PickUpEraser: model->HandState = EHandState::Eraser; break;
            case ECommandType::PutDownEraser: model->HandState = EHandState::Empty; break;
            case ECommandType::ReplaceEraserWithPencil: model->HandState = EHandState::Pencil; break;
            case ECommandType::ReplacePencilWithEraser: model->HandState = EHandState::Eraser; break;
            case ECommandType::StartPokingEraser: model->HandState = EHandState::PokingEraser; break;
            case ECommandType::StopPokingEraser: model->HandState = EHandState::Pencil; break;
        }
    }
    ModelViewControllerExtension::SendEvent(*this, this, NotifyHandEventArgs(commandType));
}

void ChangeHandAreaCommand::OnExecute() {
    auto* model = ModelViewControllerExtension::GetModel<WaitInClassModel>(*this);
    if (!model) return;
    model->LastGameView = model->GameView.Value();
    model->GameView.SetValue(gameView);
}

void ChangeCinemachineBlendTimeCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyChangeCinemachineBlendTimeArgs(duration));
}

void EnterDrawingAreaCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyEnterDrawingAreaArgs(isEntering));
}

}  // namespace Container::Command

namespace Gameplay {

void DeskBookView::Start() {
    if (auto* phone = mobilePhone.get()) phone->gameObject().SetActive(false);
}

void DeskBookView::SetBookViewSprite(int index) {
    if (index < 0 || index >= static_cast<int>(bookViewSprites.size())) return;
    if (auto* renderer = bookViewRenderer.get()) renderer->SetSprite(bookViewSprites[static_cast<size_t>(index)]);
}

void DeskBookView::ShowPhone() {
    if (auto* renderer = bookViewRenderer.get()) renderer->gameObject().SetActive(false);
    if (auto* phone = mobilePhone.get()) phone->gameObject().SetActive(true);
}

}  // namespace Gameplay

}  // namespace Codes::Levels::L004
