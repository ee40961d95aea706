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
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Codes::Levels::L004 {

enum class EGameView { Top = 0, Down = 1, Middle = 2 };
ENGINE_ENUM_NAMES(EGameView, "Top", "Down", "Middle")

namespace Container {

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
ENGINE_ENUM_NAMES(WaitInClassModel::EHandState, "Empty", "Pencil", "Eraser", "PokingEraser")

class WaitInClassContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitInClassContainer> {
public:
    void Init() override { AttachModel(std::make_shared<WaitInClassModel>()); }
};

// The base of the level's view controllers: it hands out the level's container.
class WaitInClassViewController : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitInClassViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitInClassContainer::Container(); }

protected:
    WaitInClassViewController() = default;
};

// The level's model, through its container.
inline WaitInClassModel* Model() { return WaitInClassContainer::Container()->GetModel<WaitInClassModel>(); }

}  // namespace Container

namespace Container::Events {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class MiddleViewHandCommandType {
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
};

class NotifyHandEventArgs : public SimpleEventArgs {
public:
    explicit NotifyHandEventArgs(MiddleViewHandCommandType::ECommandType type) : commandType(type) {}
    MiddleViewHandCommandType::ECommandType commandType;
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

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

class MiddleViewHandCommand : public AbstractCommand {
public:
    using ECommandType = Events::MiddleViewHandCommandType::ECommandType;
    explicit MiddleViewHandCommand(ECommandType type) : commandType(type) {}
    ECommandType commandType;

protected:
    void OnExecute() override;
};
class ChangeHandAreaCommand : public AbstractCommand {
public:
    explicit ChangeHandAreaCommand(EGameView view) : gameView(view) {}
    EGameView gameView;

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
class EnterDrawingAreaCommand : public AbstractCommand {
public:
    explicit EnterDrawingAreaCommand(bool entering) : isEntering(entering) {}
    bool isEntering;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

namespace Gameplay {

// Marks a hand-area trigger: the view the hand asks for when it touches it.
class HandAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(HandAreaDetector)
    EGameView gameView = EGameView::Middle;
    EGameView GetHandArea() const { return gameView; }
};
// Marks the trigger inside the desk that sends the desk hand back to the middle view.
class GridHandHeightDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(GridHandHeightDetector)
};
// Marks the trigger collider at the pencil's tip.
class PencilTipDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PencilTipDetector)
};

// The picture of the books lying in the desk, replaced in the end by the phone.
class DeskBookView : public engine::Component {
public:
    ENGINE_TYPE_NAME(DeskBookView)
    engine::Ref<engine::Transform> mobilePhone;
    engine::Ref<engine::SpriteRenderer> bookViewRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> bookViewSprites;

    void Start() override;
    // Shows the sprite at `index`; an index past the sprites changes nothing.
    void SetBookViewSprite(int index);
    void ShowPhone();
};

}  // namespace Gameplay

// Unlocks the achievement through the achievement manager (when there is one), then logs
// "Achievements: <key> is unlocked!".
void UnlockAchievement(const std::string& key);

}  // namespace Codes::Levels::L004
