#pragma once
// Level L057 ("L057", the zombie dream): its container, the model with its one game state, the
// level's enumerations and tuning constants, its commands and events and the bases of its
// components.
//
// The model: CurrentState (Normal). A new subscriber hears the current value at once; setting the
// value it already holds notifies nobody. Writers: the flow (a view change: Busy, then the target),
// the spawner and the noise controller (Busy on a catch, Normal after its reset).
//
// The container is cleared with the level's flow, so a second play of the level starts from a
// fresh model in Normal, whatever state the first play left.
#include <vector>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L057 {

namespace Container {

enum class GameState { Normal = 0, FPS = 1, Busy = 2 };
ENGINE_ENUM_NAMES(GameState, "Normal", "FPS", "Busy")
enum class FPSDirection { None = 0, Left = 1, Right = 2 };
enum class NoiseType { Woodpile = 0, Hamburger = 1 };
ENGINE_ENUM_NAMES(NoiseType, "Woodpile", "Hamburger")

// The level's tuning constants.
struct Define {
    static constexpr float NightDuration = 120.0f;
    static constexpr float WaveInterval = 5.0f;
    static constexpr int WaveSize = 3;
    static constexpr float TurnSpeed = 45.0f;
    static constexpr float ShakeDuration = 0.5f;
    static constexpr float Recoil = 30.0f;
    static constexpr float ShakeStrength = 0.5f;
    static constexpr float FireCooldown = 0.5f;
    static constexpr float BulletSpeed = 55.0f;
};

}  // namespace Container

namespace Container::Model {

class ZombieDreamModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<GameState> CurrentState{GameState::Normal};

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container::Interaction {
class HamburgerInteractable;
}

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class GameStateChangeEventArgs : public SimpleEventArgs {
public:
    GameStateChangeEventArgs() = default;
    explicit GameStateChangeEventArgs(GameState state) : State(state) {}
    GameState State = GameState::Normal;
};

class CaughtAdamEventArgs : public SimpleEventArgs {
public:
    CaughtAdamEventArgs() = default;
    explicit CaughtAdamEventArgs(int catchType) : catchType(catchType) {}
    int catchType = 0;
};

class EatHamburgerEventArgs : public SimpleEventArgs {
public:
    EatHamburgerEventArgs() = default;
    explicit EatHamburgerEventArgs(Interaction::HamburgerInteractable* hamburger) : hamburger(hamburger) {}
    Interaction::HamburgerInteractable* hamburger = nullptr;
};

class MakeNoiseEventArgs : public SimpleEventArgs {
public:
    MakeNoiseEventArgs() = default;
    explicit MakeNoiseEventArgs(NoiseType noiseType) : noiseType(noiseType) {}
    NoiseType noiseType = NoiseType::Woodpile;
};

class GameResetEventArgs : public SimpleEventArgs {};

// The renderers of a newly made zombie, which the night clock tints from then on. The array is
// the sender's own (shared, not copied).
class ChangeRendererColorEventArgs : public SimpleEventArgs {
public:
    using Renderers = std::vector<engine::Ref<engine::Renderer>>;
    ChangeRendererColorEventArgs() = default;
    explicit ChangeRendererColorEventArgs(const Renderers* renderers) : renderers(renderers) {}
    const Renderers* renderers = nullptr;
};

class WaitTillDawnEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container {

using ZombieDreamContainer = Common::Kit::LevelContainer<Model::ZombieDreamModel>;
// The flow and the main actor share the level's container through it.
using ZombieDreamContainerUser = Common::Kit::LevelContainerUser<ZombieDreamContainer>;
// The base of the level's view controllers.
class ZombieDreamViewController : public Common::Kit::LevelViewController<ZombieDreamContainer> {};
// The base of the level's interactables.
using ZombieDreamInteractable = Common::Kit::LevelInteractable<ZombieDreamContainer>;

// The model's game state, or Normal once the container is gone.
inline GameState CurrentGameState() {
    auto* model = ZombieDreamContainer::LiveModel();
    return model ? model->CurrentState.Value() : GameState::Normal;
}
// Writes the game state while the container lives, with one line a change.
void SetGameState(GameState state);

}  // namespace Container

namespace Container::Command {

namespace Kit = Common::Kit;
using GameStateChangeCommand = Kit::RelayEventCommand<Event::GameStateChangeEventArgs>;
using CaughtAdamCommand = Kit::RelayEventCommand<Event::CaughtAdamEventArgs>;
using EatHamburgerCommand = Kit::RelayEventCommand<Event::EatHamburgerEventArgs>;
using MakeNoiseCommand = Kit::RelayEventCommand<Event::MakeNoiseEventArgs>;
using GameResetCommand = Kit::RelayEventCommand<Event::GameResetEventArgs>;
using ChangeRendererColorCommand = Kit::RelayEventCommand<Event::ChangeRendererColorEventArgs>;
using WaitTillDawnCommand = Kit::RelayEventCommand<Event::WaitTillDawnEventArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L057
