#pragma once
// Level L084 ("L084", a midlife crisis: Adam awake in bed at night): the enums, the model, the
// commands and events through which the flow, Adam, the bedroom and the four thought-bubble
// minigames talk, and the bases through which the level's components reach the container.
//
// The model's five properties are made holding InBed and On (On is the zero value) and set to
// InBed and Off when the container attaches the model, before any component can reach it. A
// minigame is switched only through SwitchMiniGameStateCommand; a repeat of a value reaches
// nobody. The container is cleared with the level's flow, so a later visit starts with Adam in
// bed and every minigame Off again (a visit that ended with Adam walking would otherwise leave
// him unable to get up, and minigames left On would keep his head from waking).
#include <stdexcept>
#include <string>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L084 {

enum class EAdamState { InBed = 0, Walking = 1, Working = 2 };
ENGINE_ENUM_NAMES(EAdamState, "InBed", "Walking", "Working")
enum class EMiniGame { Sheep = 0, Tightrope = 1, Snail = 2, Baby = 3 };
ENGINE_ENUM_NAMES(EMiniGame, "Sheep", "Tightrope", "Snail", "Baby")
enum class EMiniGameState { On = 0, Off = 1 };
ENGINE_ENUM_NAMES(EMiniGameState, "On", "Off")

namespace Container::Model {

class MidlifeCrisisModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> adamState{EAdamState::InBed};
    engine::ReactiveProperty<EMiniGameState> sheepGameState{EMiniGameState::On};
    engine::ReactiveProperty<EMiniGameState> tightropeGameState{EMiniGameState::On};
    engine::ReactiveProperty<EMiniGameState> snailGameState{EMiniGameState::On};
    engine::ReactiveProperty<EMiniGameState> babyGameState{EMiniGameState::On};

    // The property of a minigame; null for a value outside EMiniGame.
    engine::ReactiveProperty<EMiniGameState>* StateOf(EMiniGame game) {
        switch (game) {
            case EMiniGame::Sheep: return &sheepGameState;
            case EMiniGame::Tightrope: return &tightropeGameState;
            case EMiniGame::Snail: return &snailGameState;
            case EMiniGame::Baby: return &babyGameState;
        }
        return nullptr;
    }

protected:
    void OnInit() override {
        adamState.SetValue(EAdamState::InBed);
        sheepGameState.SetValue(EMiniGameState::Off);
        tightropeGameState.SetValue(EMiniGameState::Off);
        snailGameState.SetValue(EMiniGameState::Off);
        babyGameState.SetValue(EMiniGameState::Off);
    }
};

}  // namespace Container::Model

namespace Container {

using MidlifeCrisisContainer = Common::Kit::LevelContainer<Model::MidlifeCrisisModel>;
using MidlifeCrisisContainerUser = Common::Kit::LevelContainerUser<MidlifeCrisisContainer>;
// The base of the level's scene components.
using MidlifeCrisisViewController = Common::Kit::LevelViewController<MidlifeCrisisContainer>;
// The base of the bedroom's bed, curtain and desk.
using MidlifeCrisisInteractable = Common::Kit::LevelInteractable<MidlifeCrisisContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyStartMiniGameArgs : public SimpleEventArgs {};
class NotifyTryEndLevelArgs : public SimpleEventArgs {};
class NotifySkipTimeArgs : public SimpleEventArgs {};
class NotifyToggleMainSpineInputArgs : public SimpleEventArgs {
public:
    NotifyToggleMainSpineInputArgs() = default;
    explicit NotifyToggleMainSpineInputArgs(bool enabled) : enabled(enabled) {}
    bool enabled = false;
};
class NotifyChangeSnailHealthArgs : public SimpleEventArgs {
public:
    NotifyChangeSnailHealthArgs() = default;
    explicit NotifyChangeSnailHealthArgs(bool isDamage) : isDamage(isDamage) {}
    bool isDamage = false;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

// Logs "Adam state became: <state>" (also for a repeat), then sets adamState.
class SwitchAdamStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchAdamStateCommand(EAdamState state) : state(state) {}
    EAdamState state;

protected:
    void OnExecute() override {
        MorvLib::Core::Logger::D::Log(std::string("Adam state became: ") + engine::Format("{0}", state));
        if (auto* model = Kit::ModelOf<Model::MidlifeCrisisModel>(*this)) model->adamState.SetValue(state);
    }
};

// Sets the property of one minigame; a value outside EMiniGame is an argument-out-of-range error
// and sets nothing.
class SwitchMiniGameStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    SwitchMiniGameStateCommand(EMiniGame miniGame, EMiniGameState state) : miniGame(miniGame), state(state) {}
    EMiniGame miniGame;
    EMiniGameState state;

protected:
    void OnExecute() override {
        auto* model = Kit::ModelOf<Model::MidlifeCrisisModel>(*this);
        if (!model) return;
        auto* property = model->StateOf(miniGame);
        if (!property) throw std::out_of_range("miniGame");
        property->SetValue(state);
    }
};

using StartMiniGameCommand = Kit::RelayEventCommand<Event::NotifyStartMiniGameArgs>;
using SkipTimeCommand = Kit::RelayEventCommand<Event::NotifySkipTimeArgs>;
using TryEndLevelCommand = Kit::RelayEventCommand<Event::NotifyTryEndLevelArgs>;
using ToggleMainSpineInputCommand = Kit::RelayEventCommand<Event::NotifyToggleMainSpineInputArgs>;
using ChangeSnailHealthCommand = Kit::RelayEventCommand<Event::NotifyChangeSnailHealthArgs>;

}  // namespace Container::Command

namespace Container::ViewController {

// The base of the four minigame actors in the thought bubbles. Each is registered with its input
// component (Adam's, in the scene: one move input drives every minigame that runs) and is never
// the level's main actor.
class MidlifeCrisisActor : public Common::Characters::Base::LevelMainActorController,
                           public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                           public MidlifeCrisisContainerUser {
public:
    MidlifeCrisisActor() { isSetMainActor = false; }

    void OnPerformMove(engine::Vector2) override {}
    void OnCancelMove(engine::Vector2) override {}
    virtual void Reset() {}

protected:
    void InitActor() override;
};

}  // namespace Container::ViewController

// "Achievement: <key> is unlocked!" before every unlock, repeats included.
void UnlockL084Achievement(const std::string& key);

}  // namespace Codes::Levels::L084
