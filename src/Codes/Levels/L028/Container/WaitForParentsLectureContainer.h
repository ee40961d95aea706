#pragma once
// Level L028 ("L028", the parents' lecture): its container, the model, the enumerations, the four
// commands and three events through which the level's parts talk, and the base of its view
// controllers. This one file owns the types the level shares.
//
// The model holds GameState (Default: Adam sits at the table; Phone: his phone is out and the
// hand taps its music player; Rpg: the lecture has turned into the battle against Mom) and the
// characters of the mock-swearing texts. A new subscriber hears the current value at once;
// setting the value it already has notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model in Default. Components look the model up each time (LiveModel),
// never keep it.
//
// ChangeGameStateCommand sets GameState; every other command raises the event of its own name.
// Dispatch is synchronous: every listener has run when the send returns.
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L028 {

// The level's unlocks with their line follow the plain rule.
using Common::Kit::UnlockAchievement;

enum class EGameState { Default = 0, Phone = 1, Rpg = 2 };
enum class EActionType { Attack = 0, Defend = 1, Inventory = 2, Flee = 3 };
ENGINE_ENUM_NAMES(EGameState, "Default", "Phone", "Rpg")
ENGINE_ENUM_NAMES(EActionType, "Attack", "Defend", "Inventory", "Flee")

namespace Container::Model {

class WaitForParentsLectureModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EGameState> GameState{EGameState::Default};
    std::string ScoldingSymbols = "!@#$%^&*?<>";

protected:
    void OnInit() override { GameState.SetValue(EGameState::Default); }
};

}  // namespace Container::Model

namespace Container {

// Its LiveModel() is the model while the container lives, else null (looked up each time, never
// kept); its StartingModel() the model at a component's start, making the container when none
// exists yet, so the order in which the level's components start does not matter.
using WaitForParentsLectureContainer = Common::Kit::LevelContainer<Model::WaitForParentsLectureModel>;
// GameState now (Default when the container is gone).
EGameState CurrentGameState();
// A random text of 25 to 34 characters, each drawn from the model's ScoldingSymbols.
std::string GenerateScoldingText();

// What every component of the level shares: the level's container and its model.
using WaitForParentsLectureUser = Common::Kit::LevelContainerUser<WaitForParentsLectureContainer>;
// The base of the level's view controllers (the parents, the fighters, the hit feedback).
using WaitForParentsLectureViewController = Common::Kit::LevelViewController<WaitForParentsLectureContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyHurtEffectArgs : public SimpleEventArgs {
public:
    explicit NotifyHurtEffectArgs(bool hurt) : IsAdamHurt(hurt) {}
    bool IsAdamHurt;
};
class NotifyLoseFightArgs : public SimpleEventArgs {};
class NotifyEndLevelSequenceArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using ChangeGameStateCommand = Kit::SetModelCommand<&Model::WaitForParentsLectureModel::GameState>;
using EndLevelSequenceCommand = Kit::RelayEventCommand<Event::NotifyEndLevelSequenceArgs>;
using HurtEffectCommand = Kit::RelayEventCommand<Event::NotifyHurtEffectArgs>;
using LoseFightCommand = Kit::RelayEventCommand<Event::NotifyLoseFightArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L028
