#pragma once
// Level L059 ("L059", the conveyor-belt sushi bar): its container, the model, the enumerations,
// the three commands and two events through which Adam, Vickey's questions and the flow talk.
//
// The model: AdamState (Intro after the model's init; which way Adam faces, the one piece of
// shared state) and the constant QuestionDelay (1 s). A new subscriber hears the current value at
// once; setting the value a property already holds notifies nobody. The model records nothing
// else: no answers, no plates, no time.
//
// The belt, the plate piles and the diners do not use the container: they work through trigger
// contacts and direct calls (Gameplay/SushiBelt.h).
//
// The container is cleared with the level's flow, so a later visit starts from a fresh model
// (AdamState Intro again).
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L059 {

namespace Container {

enum class EAdamState { Intro = 0, FaceSushi = 1, FaceVickey = 2 };
ENGINE_ENUM_NAMES(EAdamState, "Intro", "FaceSushi", "FaceVickey")
enum class EQuestionType { Animal = 0, Friend = 1, Dream = 2, Hobby = 3, Movie = 4, Sports = 5 };
ENGINE_ENUM_NAMES(EQuestionType, "Animal", "Friend", "Dream", "Hobby", "Movie", "Sports")
enum class EAnswerType { Correct = 0, Weird = 1, Normal = 2 };
ENGINE_ENUM_NAMES(EAnswerType, "Correct", "Weird", "Normal")

}  // namespace Container

namespace Container::Model {

class WaitSushiModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Intro};
    const float QuestionDelay = 1.0f;

protected:
    void OnInit() override { AdamState.SetValue(EAdamState::Intro); }
};

}  // namespace Container::Model

namespace Container::Event {

class NotifyVickeyQuestionAdamArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    NotifyVickeyQuestionAdamArgs() = default;
    explicit NotifyVickeyQuestionAdamArgs(EQuestionType type) : questionType(type) {}
    EQuestionType questionType = EQuestionType::Animal;
};
class NotifyAdamAnswerQuestionArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    NotifyAdamAnswerQuestionArgs() = default;
    explicit NotifyAdamAnswerQuestionArgs(EAnswerType type) : answerType(type) {}
    EAnswerType answerType = EAnswerType::Correct;
};

}  // namespace Container::Event

namespace Container {

using WaitSushiContainer = Common::Kit::LevelContainer<Model::WaitSushiModel>;
// The flow and the main actor share the level's container through it.
using WaitSushiContainerUser = Common::Kit::LevelContainerUser<WaitSushiContainer>;
// The base of the level's view controllers (Vickey's questions).
using WaitSushiViewController = Common::Kit::LevelViewController<WaitSushiContainer>;

// The model's AdamState, or Intro once the container is gone.
inline EAdamState CurrentAdamState() {
    auto* model = WaitSushiContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::Intro;
}

}  // namespace Container

namespace Container::Command {

// Sets AdamState (its listeners hear a change only).
using ChangeWaitSushiAdamStateCommand = Common::Kit::SetModelCommand<&Model::WaitSushiModel::AdamState>;
// Dispatch their event with the command as the sender; they write nothing.
using VickeyQuestionAdamCommand = Common::Kit::RelayEventCommand<Event::NotifyVickeyQuestionAdamArgs>;
using AdamAnswerQuestionCommand = Common::Kit::RelayEventCommand<Event::NotifyAdamAnswerQuestionArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L059
