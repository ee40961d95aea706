#pragma once
// Level L004 ("L004", in class at the school desk): its container, model, enumerations,
// commands, events and the base of its view controllers.
//
// Three views, one camera each: Middle (the desk top, at the start), Down (inside the desk) and
// Top (the raised hand before the teacher). The current view is the model's GameView, written
// only by ChangeHandAreaCommand (which first keeps the view it replaces in LastGameView).
// MiddleViewHandCommand changes the hand's state in the model first and tells
// NotifyHandEventArgs after, for every command type. The teacher's commands only send events.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L004 {

namespace Container::Model {

enum class EGameView { Top = 0, Down = 1, Middle = 2 };
ENGINE_ENUM_NAMES(EGameView, "Top", "Down", "Middle")

class WaitInClassModel : public MorvLib::MVCContainer::AbstractModel {
public:
    enum class EHandState { Empty = 0, Pencil = 1, Eraser = 2, PokingEraser = 3 };

    // The current view (Middle after set-up).
    engine::ReactiveProperty<EGameView> GameView;
    // The view before the latest ChangeHandAreaCommand.
    EGameView LastGameView = EGameView::Middle;
    // Seconds of the introduction's camera blend and of the introduction itself.
    float IntroBlendTime = 4.0f;
    EHandState HandState = EHandState::Empty;
    bool HasCoveredInnerBook = false;
    bool IsInnerBookUpright = true;
    // The teacher's current question.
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

using WaitInClassContainer = Common::Kit::LevelContainer<Model::WaitInClassModel>;
// What every component of the level shares: the level's container and its model.
using WaitInClassContainerUser = Common::Kit::LevelContainerUser<WaitInClassContainer>;
// The base of the level's view controllers: it hands out the level's container.
using WaitInClassViewController = Common::Kit::LevelViewController<WaitInClassContainer>;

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

class TeacherCommand : public AbstractCommand {
public:
    enum class ECommandType { StartObjection = 0, StartScolding = 1, EndScolding = 2, NextQuestion = 3, SitDown = 4 };
    explicit TeacherCommand(ECommandType type) : commandType(type) {}
    TeacherCommand(ECommandType type, float seconds) : commandType(type), duration(seconds) {}
    ECommandType commandType;
    float duration = 0.0f;

protected:
    // Throws std::out_of_range for a type outside the five.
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
    explicit NotifyChangeCinemachineBlendTimeArgs(float seconds) : duration(seconds) {}
    float duration;
};
// The teacher objects to a wrong answer.
class NotifyTeacherObjection : public SimpleEventArgs {};
class NotifyAnswerConfirmedArgs : public SimpleEventArgs {
public:
    NotifyAnswerConfirmedArgs(int index, float seconds) : answerIndex(index), duration(seconds) {}
    int answerIndex;
    float duration;
};
class NotifyTeacherScoldingArgs : public SimpleEventArgs {
public:
    NotifyTeacherScoldingArgs(bool scolding, float seconds) : isScolding(scolding), duration(seconds) {}
    bool isScolding;
    float duration;
};
class NotifyQuestionNextStepArgs : public SimpleEventArgs {
public:
    explicit NotifyQuestionNextStepArgs(bool next) : hasNextQuestion(next) {}
    bool hasNextQuestion;
};
class NotifyEnterDrawingAreaArgs : public SimpleEventArgs {
public:
    explicit NotifyEnterDrawingAreaArgs(bool entering) : isEntering(entering) {}
    bool isEntering;
};

}  // namespace Container::Events

namespace Container::Command {

using ChangeCinemachineBlendTimeCommand = Common::Kit::RelayEventCommand<Events::NotifyChangeCinemachineBlendTimeArgs>;
using AnswerQuestionCommand = Common::Kit::RelayEventCommand<Events::NotifyAnswerConfirmedArgs>;
using EnterDrawingAreaCommand = Common::Kit::RelayEventCommand<Events::NotifyEnterDrawingAreaArgs>;

}  // namespace Container::Command

// The level's unlocks: unlock, then the line, on every call, which this level words
// "Achievements: <key> is unlocked!".
inline constexpr Common::Kit::UnlockRule kUnlockRule{.prefix = "Achievements: "};
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L004
