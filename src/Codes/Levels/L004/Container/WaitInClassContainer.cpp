/*
 * Holds the commands through which the level's state is changed and announced. A hand command
 * updates the model and then sends one event with its type, a view command moves GameView, and a
 * teacher command only turns its type into an event. Controllers listen to those events or to the
 * model instead of calling each other.
 */
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"

#include <stdexcept>
#include <string>

namespace Codes::Levels::L004 {

namespace Kit = Common::Kit;
using Container::Model::WaitInClassModel;

namespace Container::Command {

void MiddleViewHandCommand::OnExecute() {
    using E = ECommandType;
    using H = WaitInClassModel::EHandState;
    // A missing model skips the state change only; the event below is still sent.
    if (auto* model = Kit::ModelOf<WaitInClassModel>(*this)) {
        switch (commandType) {
            case E::EnterMiddleView: break;
            case E::ExitMiddleView: model->HandState = H::Empty; break;
            case E::CoverInnerBook:
                // Only the first cover moves on to the next question; covering again after
                // standing the book up leaves QuestionIndex alone.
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
            // Poking is done with the pencil, so stopping returns to Pencil and not to Empty.
            case E::StopPokingEraser: model->HandState = H::Pencil; break;
        }
    }
    // Sent after the switch, so listeners that read the model see the new hand state.
    Kit::SendEvent(*this, Events::NotifyHandEventArgs(commandType));
}

void ChangeHandAreaCommand::OnExecute() {
    if (auto* model = Kit::ModelOf<WaitInClassModel>(*this)) {
        // The old view is saved first, because setting GameView notifies its subscribers and
        // replaces the value.
        model->LastGameView = model->GameView.Value();
        model->GameView.SetValue(gameView);
    }
}

void TeacherCommand::OnExecute() {
    switch (commandType) {
        case ECommandType::StartObjection:
            Kit::SendEvent(*this, Events::NotifyTeacherObjection());
            return;
        case ECommandType::StartScolding:
            // Only this case uses duration; the others ignore it.
            Kit::SendEvent(*this, Events::NotifyTeacherScoldingArgs(true, duration));
            return;
        case ECommandType::EndScolding:
            Kit::SendEvent(*this, Events::NotifyTeacherScoldingArgs(false, 0.0f));
            return;
        case ECommandType::NextQuestion:
            Kit::SendEvent(*this, Events::NotifyQuestionNextStepArgs(true));
            return;
        case ECommandType::SitDown:
            Kit::SendEvent(*this, Events::NotifyQuestionNextStepArgs(false));
            return;
    }
    // Each case returns, so this is reached only by a value that none of them handles.
    throw std::out_of_range("commandType: " + std::to_string(static_cast<int>(commandType)));
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L004
