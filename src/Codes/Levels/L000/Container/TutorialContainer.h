#pragma once
// The tutorial "L000": its container, model, enumerations, commands, events and the base of its
// view controllers.
//
// The lessons. TutorialFlowController runs them: each is a public operation that the scene's
// authored timeline calls. A lesson fades its text lines in and, 0.5 s later, shows its guide
// picture and writes the lesson's keys into the model's inputState; the on-screen key pictures
// follow the real keys only while inputState names their lesson. Showing a guide grants the
// lesson's permission for good: the fidget toy and the notebook of the UI system, or movement
// and interaction of the hand (NotifyEnableBasicInputEventArgs).
//
// The container is cleared with the level's flow, as every level's is, so each visit of the
// tutorial starts from the model's set-up values; the UI system's permissions live in the UI
// model and stay granted.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L000 {

namespace Container {

// Which kind of controls the guide pictures show.
enum class EGameControlType { Keyboard = 0, Gamepad = 1, Touchscreen = 2 };
// Which keys the running lesson is about.
enum class EInputState { None = 0, FidgetToy = 1, FidgetToyAndNotebook = 2, BasicKeys = 3 };
// The two keys whose permission a lesson grants.
enum class ETutorialKey { FidgetToyKey = 0, NoteBookKey = 1 };
ENGINE_ENUM_NAMES(EGameControlType, "Keyboard", "Gamepad", "Touchscreen")
ENGINE_ENUM_NAMES(EInputState, "None", "FidgetToy", "FidgetToyAndNotebook", "BasicKeys")
ENGINE_ENUM_NAMES(ETutorialKey, "FidgetToyKey", "NoteBookKey")

}  // namespace Container

namespace Container::Model {

class TutorialModel : public MorvLib::MVCContainer::AbstractModel {
public:
    // The fidget-toy input was allowed; nothing in the level reacts to it.
    engine::ReactiveProperty<bool> isFidgetToyInputEnabled{false};
    // The notebook input was allowed; nothing in the level reacts to it.
    engine::ReactiveProperty<bool> isNotebookInputEnabled{false};
    // Which version of the guide pictures shows (the enumeration's first value until OnInit).
    engine::ReactiveProperty<EGameControlType> gameControlType{EGameControlType::Keyboard};
    // The running lesson's keys.
    engine::ReactiveProperty<EInputState> inputState{EInputState::None};

protected:
    // Runs once, when the container attaches the model.
    void OnInit() override {
        isFidgetToyInputEnabled.SetValue(false);
        isNotebookInputEnabled.SetValue(false);
        gameControlType.SetValue(EGameControlType::Touchscreen);
        inputState.SetValue(EInputState::None);
    }
};

}  // namespace Container::Model

namespace Container {

using TutorialContainer = Common::Kit::LevelContainer<Model::TutorialModel>;
// What every component of the level shares: the level's container and its model.
using TutorialContainerUser = Common::Kit::LevelContainerUser<TutorialContainer>;

}  // namespace Container

namespace Container::ViewController {

// The base of the level's view controllers: its container is the tutorial's.
using TutorialViewController = Common::Kit::LevelViewController<TutorialContainer>;

}  // namespace Container::ViewController

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// Movement and interaction may reach the hand.
class NotifyEnableBasicInputEventArgs : public SimpleEventArgs {};
// A lesson's guide is to hide; nothing in the level listens to it.
class NotifyHideInputGuideEventArgs : public SimpleEventArgs {
public:
    explicit NotifyHideInputGuideEventArgs(ETutorialKey key) : tutorialKey(key) {}
    ETutorialKey tutorialKey;
};
// The stickers are to show; nothing in the level listens to it.
class NotifyShowStickerEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using MorvLib::MVCContainer::AbstractCommand;
using Model::TutorialModel;

// Sets the model's inputState, then logs "Current input state: <name>" (also when the value did
// not change).
class ChangeInputStateCommand : public AbstractCommand {
public:
    explicit ChangeInputStateCommand(EInputState state) : inputState(state) {}
    EInputState inputState;

protected:
    void OnExecute() override;
};

// NoteBookKey sets isNotebookInputEnabled, FidgetToyKey isFidgetToyInputEnabled (to true).
class EnableInputCommand : public AbstractCommand {
public:
    explicit EnableInputCommand(ETutorialKey key) : tutorialKey(key) {}
    ETutorialKey tutorialKey;

protected:
    void OnExecute() override;
};

using ChangeGameControlTypeCommand = Kit::SetModelCommand<&TutorialModel::gameControlType>;
using EnableBasicInputCommand = Kit::RelayEventCommand<Event::NotifyEnableBasicInputEventArgs>;
using HideInputGuideCommand = Kit::RelayEventCommand<Event::NotifyHideInputGuideEventArgs>;
using ShowStickerCommand = Kit::RelayEventCommand<Event::NotifyShowStickerEventArgs>;

}  // namespace Container::Command

// The tutorial's achievement, unlocked by the flow on "End".
namespace Achievements {
inline constexpr const char* kFinishTutorial = "L000_A0";
}

}  // namespace Codes::Levels::L000
