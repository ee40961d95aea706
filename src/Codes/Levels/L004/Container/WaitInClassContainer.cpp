#include "Codes/Levels/L004/Container/WaitInClassContainer.h"

#include <stdexcept>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L004 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using Container::Model::WaitInClassModel;

void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    // The line tells the player the unlock is kept: it is written once the store has it on disk.
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievements: ") + key + " is unlocked!");
}

namespace Container::Command {

void MiddleViewHandCommand::OnExecute() {
    using E = ECommandType;
    using H = WaitInClassModel::EHandState;
    if (auto* model = ModelViewControllerExtension::GetModel<WaitInClassModel>(*this)) {
        switch (commandType) {
            case E::EnterMiddleView: break;
            case E::ExitMiddleView: model->HandState = H::Empty; break;
            case E::CoverInnerBook:
                if (!model->HasCoveredInnerBook) {
                    model->HasCoveredInnerBook = true;
                    ++model->QuestionIndex;
                }
                model->IsInnerBookUpright = false;
                break;
            case E::StandUpInnerBook: model->IsInnerBookUpright = true; break;
            case E::PickUpPencil: model->HandState = H::Pencil; break;
            case E::PutDownPencil: model->HandState = H::Empty; break;
            case E::PickUpEraser: model->HandState = H::Eraser; break;
            case E::PutDownEraser: model->HandState = H::Empty; break;
            case E::ReplaceEraserWithPencil: model->HandState = H::Pencil; break;
            case E::ReplacePencilWithEraser: model->HandState = H::Eraser; break;
            case E::StartPokingEraser: model->HandState = H::PokingEraser; break;
            case E::StopPokingEraser: model->HandState = H::Pencil; break;
        }
    }
    ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyHandEventArgs(commandType));
}

void ChangeHandAreaCommand::OnExecute() {
    if (auto* model = ModelViewControllerExtension::GetModel<WaitInClassModel>(*this)) {
        model->LastGameView = model->GameView.Value();
        model->GameView.SetValue(gameView);
    }
}

void ChangeCinemachineBlendTimeCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyChangeCinemachineBlendTimeArgs(duration));
}

void AnswerQuestionCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyAnswerConfirmedArgs(answerIndex, duration));
}

void TeacherCommand::OnExecute() {
    switch (commandType) {
        case ECommandType::StartObjection:
            ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyTeacherObjection());
            return;
        case ECommandType::StartScolding:
            ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyTeacherScoldingArgs(true, duration));
            return;
        case ECommandType::EndScolding:
            ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyTeacherScoldingArgs(false, 0.0f));
            return;
        case ECommandType::NextQuestion:
            ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyQuestionNextStepArgs(true));
            return;
        case ECommandType::SitDown:
            ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyQuestionNextStepArgs(false));
            return;
    }
    throw std::out_of_range("commandType: " + std::to_string(static_cast<int>(commandType)));
}

void EnterDrawingAreaCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Events::NotifyEnterDrawingAreaArgs(isEntering));
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L004
