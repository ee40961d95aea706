#pragma once
// Level L004 ("L004", a lesson seen from the pupil's desk): the level's container and model, the
// view and hand vocabulary, the commands and events that the hand, the books, the desk objects
// and the teacher exchange, and the marker components of its triggers.
//
// MiddleViewHandCommand changes the model first and then sends NotifyHandEventArgs for every
// kind (EnterMiddleView included), so listeners already see the new HandState.
// ChangeHandAreaCommand overwrites LastGameView even when the view does not change; GameView
// itself notifies only on a change.
#include <memory>
#include <string>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/text/Format.h"

namespace Codes::Levels::L004 {

namespace Container::Model {

enum class EGameView { Top = 0, Down = 1, Middle = 2 };
ENGINE_ENUM_NAMES(EGameView, "Top", "Down", "Middle")

class WaitInClassModel : public MorvLib::MVCContainer::AbstractModel {
public:
    enum class EHandState { Empty = 0, Pencil = 1, Eraser = 2, PokingEraser = 3 };

    engine::ReactiveProperty<EGameView> GameView{EGameView::Middle};
    EGameView LastGameView = EGameView::Middle;
    float IntroBlendTime = 4.0f;
    EHandState HandState = EHandState::Empty;
    bool HasCoveredInnerBook = false;
    bool IsInnerBookUpright = true;
    int QuestionIndex = 0;
    bool AreQuestionsFinished = false;
    bool IsClassOver = false;

protected:
    void OnInit() override {
        GameView.SetValue(EGameView::Middle);
        LastGameView = EGameView::Middle;
        HandState = EHandState::Empty;
        QuestionIndex = 0;
        HasCoveredInnerBook = false;
        IsInnerBookUpright = true;
        AreQuestionsFinished = false;
        IsClassOver = false;
    }
};

}  // namespace Container::Model

namespace Container {

class WaitInClassContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitInClassContainer> {
public:
    void Init() override { AttachModel(std::make_shared<Model::WaitInClassModel>()); }
};

// The base of the level's view controllers: it hands out the level's container.
class WaitInClassViewController : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitInClassViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitInClassContainer::Container(); }
    Model::WaitInClassModel* GetClassModel() {
        return MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<Model::WaitInClassModel>(*this);
    }

protected:
    WaitInClassViewController() = default;
};

}  // namespace Container


namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

class MiddleViewHandCommand : public AbstractCommand {
public:
    enum class ECommandType {
        EnterMiddleView = 0,
        ExitMiddleView = 1,
        CoverInnerBook = 2,
        StandUpInnerBook = 3,
        PickUpPencil = 4,
        PutDownPencil = 5,
        PickUpEraser = 6,
        PutDownEraser = 7,
        ReplaceEraserWithPencil = 8,
        ReplacePencilWithEraser = 9,
        StartPokingEraser = 10,
        StopPokingEraser = 11,
    };
    explicit MiddleViewHandCommand(ECommandType type) : commandType(type) {}
    ECommandType commandType;

protected:
    void OnExecute() override;
};
class ChangeHandAreaCommand : public AbstractCommand {
public:
    explicit ChangeHandAreaCommand(Model::EGameView view) : gameView(view) {}
    Model::EGameView gameView;

protected:
    void OnExecute() override;
};
class ChangeCinemachineBlendTimeCommand : public AbstractCommand {
public:
    explicit ChangeCinemachineBlendTimeCommand(float d) : duration(d) {}
    float duration;

protected:
    void OnExecute() override;
};
class AnswerQuestionCommand : public AbstractCommand {
public:
    AnswerQuestionCommand(int index, float seconds) : answerIndex(index), duration(seconds) {}
    int answerIndex;
    float duration;

protected:
    void OnExecute() override;
};
class EnterDrawingAreaCommand : public AbstractCommand {
public:
    explicit EnterDrawingAreaCommand(bool entering) : isEntering(entering) {}
    bool isEntering;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

namespace Container::Events {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyHandEventArgs : public SimpleEventArgs {
public:
    explicit NotifyHandEventArgs(Command::MiddleViewHandCommand::ECommandType type) : commandType(type) {}
    Command::MiddleViewHandCommand::ECommandType commandType;
};
class NotifyChangeCinemachineBlendTimeArgs : public SimpleEventArgs {
public:
    explicit NotifyChangeCinemachineBlendTimeArgs(float d) : duration(d) {}
    float duration;
};
// The pencil tip enters (true) or leaves (false) the drawing area.
class NotifyEnterDrawingAreaArgs : public SimpleEventArgs {
public:
    explicit NotifyEnterDrawingAreaArgs(bool entering) : isEntering(entering) {}
    bool isEntering;
};
// The answer chooser confirmed an answer; the raised hand jumps for `duration`.
class NotifyAnswerConfirmedArgs : public SimpleEventArgs {
public:
    NotifyAnswerConfirmedArgs(int index, float d) : answerIndex(index), duration(d) {}
    int answerIndex;
    float duration;
};

}  // namespace Container::Events


// Unlocks the achievement through the achievement manager (when there is one), then logs
// "Achievements: <key> is unlocked!".
void UnlockAchievement(const char* key);

}  // namespace Codes::Levels::L004
