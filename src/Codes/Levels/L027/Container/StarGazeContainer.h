#pragma once
// Level L027 ("L027", star gazing with Jessi): its container, the model, the enumerations, the
// seven commands and five events through which the level's parts talk, and the base of its view
// controllers. This one file owns the types the level shares.
//
// The model: CurrentMiniGame (what the finger plays now: star linking in the sky or the
// lights-out puzzle on the building) and LightsOutLevelIndex (the puzzle shown, from 0). A new
// subscriber hears the current value at once; setting the value it already has notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model: star linking, the first puzzle. Components look the model up
// each time (StarGazeContainer::LiveModel), never keep it.
//
// Every command raises the event of its own name, or sets the model. Dispatch is synchronous:
// every listener has run when the send returns.
#include <memory>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L027 {

class SkyGraph;

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

namespace Container {

enum class EMiniGameType { LinkingStars = 0, LightsOut = 1 };
enum class EShape { None = 0, GreatDipper = 1, Triangle = 2, Heart = 3, TwoPointLine = 4, OverLink = 5, Song = 6 };
enum class ENote { Do = 0, Re = 1, Mi = 2, Fa = 3, Sol = 4, La = 5 };
enum class EResponse { Bored = 0, Confused = 1, Shy = 2, Admire = 3, Praise = 4, Exited = 5 };
enum class ECharacterType { Adam = 0, Jessi = 1 };
ENGINE_ENUM_NAMES(EMiniGameType, "LinkingStars", "LightsOut")
ENGINE_ENUM_NAMES(EShape, "None", "GreatDipper", "Triangle", "Heart", "TwoPointLine", "OverLink", "Song")
ENGINE_ENUM_NAMES(ENote, "Do", "Re", "Mi", "Fa", "Sol", "La")
ENGINE_ENUM_NAMES(EResponse, "Bored", "Confused", "Shy", "Admire", "Praise", "Exited")
ENGINE_ENUM_NAMES(ECharacterType, "Adam", "Jessi")

}  // namespace Container

namespace Container::Model {

class StarGazeModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EMiniGameType> CurrentMiniGame{EMiniGameType::LinkingStars};
    engine::ReactiveProperty<int> LightsOutLevelIndex{0};

protected:
    void OnInit() override {
        CurrentMiniGame.SetValue(EMiniGameType::LinkingStars);
        LightsOutLevelIndex.SetValue(0);
    }
};

}  // namespace Container::Model

namespace Container {

// Its LiveModel() is the model while the container lives, else null: looked up each time, never
// kept (the container and its model go with the level's flow). Its StartingModel() is the model
// at a component's start, making the container when none exists yet, so the order in which the
// level's components start does not matter.
using StarGazeContainer = Common::Kit::LevelContainer<Model::StarGazeModel>;
// What every component of the level shares: the level's container and its model.
using StarGazeContainerUser = Common::Kit::LevelContainerUser<StarGazeContainer>;
// The base of the level's view controllers (the locator and triggers, the sky effects, the
// lights-out grids and their sequence, the figure's animation).
using StarGazeViewController = Common::Kit::LevelViewController<StarGazeContainer>;

}  // namespace Container

namespace Container::ViewController {
class LightsOutUnit;
}

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// The graph travels shared: a bubble's pending hand-over keeps it while it waits.
class NotifyFinishStarLinkingEventArgs : public SimpleEventArgs {
public:
    explicit NotifyFinishStarLinkingEventArgs(std::shared_ptr<SkyGraph> g) : skyGraph(std::move(g)) {}
    std::shared_ptr<SkyGraph> skyGraph;
};
class NotifyShowJessiResponseEventArgs : public SimpleEventArgs {
public:
    explicit NotifyShowJessiResponseEventArgs(std::shared_ptr<SkyGraph> g) : skyGraph(std::move(g)) {}
    std::shared_ptr<SkyGraph> skyGraph;
};
class NotifyTalkingEndEventArgs : public SimpleEventArgs {};
class NotifySwitchLightEventArgs : public SimpleEventArgs {
public:
    explicit NotifySwitchLightEventArgs(ViewController::LightsOutUnit* u) : unit(u) {}
    ViewController::LightsOutUnit* unit;
};
class NotifyFinishAllLightsOutLevelsEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::StarGazeModel;

using ChangeMiniGameCommand = Kit::SetModelCommand<&StarGazeModel::CurrentMiniGame>;
// Moves LightsOutLevelIndex on by one.
using NextLightsOutLevelCommand = Kit::AddToModelCommand<&Model::StarGazeModel::LightsOutLevelIndex>;
using FinishStarLinkingCommand = Kit::RelayEventCommand<Event::NotifyFinishStarLinkingEventArgs>;
using ShowJessiResponseCommand = Kit::RelayEventCommand<Event::NotifyShowJessiResponseEventArgs>;
using SwitchLightCommand = Kit::RelayEventCommand<Event::NotifySwitchLightEventArgs>;
using FinishAllLightsOutLevelsCommand = Kit::RelayEventCommand<Event::NotifyFinishAllLightsOutLevelsEventArgs>;
using TalkingEndCommand = Kit::RelayEventCommand<Event::NotifyTalkingEndEventArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L027
