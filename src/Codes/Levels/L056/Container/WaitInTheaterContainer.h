#pragma once
// Level L056 ("L056", the theatre date): its container, the model, the game-state enumeration,
// the one command and event through which every part of the level asks for a change of screen,
// and the bases of its components.
//
// The model: CurrentGameState (Normal), HasPopcornBucket (false), IsVickeyArrived and
// IsAdamArrived (false), PopcornCount (0). A new subscriber hears the current value at once;
// setting the value a property already holds notifies nobody. Only the flow writes the game
// state: Busy when a switch starts, the target 1 s later.
//
// The container is cleared with the level's flow, so a replay starts from a fresh model.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L056 {

namespace Container {

enum class GameState { Normal = 0, Busy = 1, ClawGame = 2, PopcornGame = 3, TakePopcornGame = 4 };
ENGINE_ENUM_NAMES(GameState, "Normal", "Busy", "ClawGame", "PopcornGame", "TakePopcornGame")

}  // namespace Container

namespace Container::Model {

class WaitInTheaterModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<GameState> CurrentGameState{GameState::Normal};
    engine::ReactiveProperty<bool> HasPopcornBucket{false};
    engine::ReactiveProperty<bool> IsVickeyArrived{false};
    engine::ReactiveProperty<bool> IsAdamArrived{false};
    engine::ReactiveProperty<int> PopcornCount{0};

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container::Event {

class GameStateChangeArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    GameStateChangeArgs() = default;
    GameStateChangeArgs(GameState target, GameState previous) : TargetState(target), PreviousState(previous) {}
    GameState TargetState = GameState::Normal;
    GameState PreviousState = GameState::Normal;
};

}  // namespace Container::Event

namespace Container {

using WaitInTheaterDatingContainer = Common::Kit::LevelContainer<Model::WaitInTheaterModel>;
// The flow and the main actor share the level's container through it.
using WaitInTheaterContainerUser = Common::Kit::LevelContainerUser<WaitInTheaterDatingContainer>;
// The base of the level's view controllers.
using WaitInTheaterDatingController = Common::Kit::LevelViewController<WaitInTheaterDatingContainer>;
// The base of the level's machines.
using WaitInTheaterInteractable = Common::Kit::LevelInteractable<WaitInTheaterDatingContainer>;

// The model's game state, or Normal once the container is gone.
inline GameState CurrentGameState() {
    auto* model = WaitInTheaterDatingContainer::LiveModel();
    return model ? model->CurrentGameState.Value() : GameState::Normal;
}

}  // namespace Container

namespace Container::Command {

// (target, previous): dispatches GameStateChangeArgs with the same two states; writes nothing.
using GameStateChangeCommand = Common::Kit::RelayEventCommand<Event::GameStateChangeArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L056
