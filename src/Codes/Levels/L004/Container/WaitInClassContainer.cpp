#include "Codes/Levels/L004/Container/WaitInClassContainer.h"

#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"

namespace Codes::Levels::L004 {

using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    engine::Log::Info(std::string("Achievements: ") + key + " is unlocked!");
}

namespace Container::Command {

using Events::NotifyHandEventArgs;
using Model::WaitInClassModel;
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

void AnswerQuestionCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyAnswerConfirmedArgs(answerIndex, duration));
}

void EnterDrawingAreaCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyEnterDrawingAreaArgs(isEntering));
}

}  // namespace Container::Command


}  // namespace Codes::Levels::L004
