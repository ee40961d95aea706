#pragma once
// Level L093 ("L093", mahjong and dominoes): the container, its model, the level's enumerations,
// commands and events, the bases of its view controllers and interactables and the two markers
// of the ways between the mahjong table and the dominoes.
//
// WaitForMahjongModel holds AdamState (which game Adam's hand plays, PlayingMahjong at first) and
// AdamWaitingTile (the tile Adam keeps and waits for, (Dragon, 3) at first: the tile he holds when
// the level starts). A tile is the pair (suit, value): the number for the three numbered suits,
// the honour's enumeration value + 1 for Wind, Dragon and Bonus, so (Dragon, 3) is the white
// dragon. Setting a value equal to the current one reaches nobody.
//
// The container is cleared with the level's flow, so a later visit starts again at
// PlayingMahjong and (Dragon, 3), the tile the hand holds again.
#include <utility>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L093 {

namespace Container {

enum class EAdamState { PlayingMahjong = 0, PlayingDominoes = 1 };
ENGINE_ENUM_NAMES(EAdamState, "PlayingMahjong", "PlayingDominoes")
enum class EPlayer { Adam = 0, Peter = 1, Jessi = 2 };
ENGINE_ENUM_NAMES(EPlayer, "Adam", "Peter", "Jessi")
enum class ETileSuit { Circle = 0, Bamboo = 1, Character = 2, Wind = 3, Dragon = 4, Bonus = 5 };
ENGINE_ENUM_NAMES(ETileSuit, "Circle", "Bamboo", "Character", "Wind", "Dragon", "Bonus")
enum class ETileState { LayingFaceDown = 0, LayingFaceUp = 1, Standing = 2 };
ENGINE_ENUM_NAMES(ETileState, "LayingFaceDown", "LayingFaceUp", "Standing")
enum class ETileWind { East = 0, South = 1, West = 2, North = 3 };
ENGINE_ENUM_NAMES(ETileWind, "East", "South", "West", "North")
enum class ETileDragon { Red = 0, Green = 1, White = 2 };
ENGINE_ENUM_NAMES(ETileDragon, "Red", "Green", "White")
enum class ETileBonus { Spring = 0, Summer = 1, Autumn = 2, Winder = 3, Plum = 4, Orchid = 5, Chrysanthemum = 6, Bamboo = 7 };
ENGINE_ENUM_NAMES(ETileBonus, "Spring", "Summer", "Autumn", "Winder", "Plum", "Orchid", "Chrysanthemum", "Bamboo")

// A tile's identity in the level: (suit, 1-based value).
using TileValues = std::pair<ETileSuit, int>;

}  // namespace Container

namespace Container::Model {

class WaitForMahjongModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::PlayingMahjong};
    engine::ReactiveProperty<TileValues> AdamWaitingTile{TileValues{ETileSuit::Dragon, 3}};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::PlayingMahjong);
        AdamWaitingTile.SetValue(TileValues{ETileSuit::Dragon, 3});
    }
};

}  // namespace Container::Model

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// The wall hands a tile to a player.
class NotifyDrawTileArgs : public SimpleEventArgs {
public:
    NotifyDrawTileArgs() = default;
    NotifyDrawTileArgs(EPlayer player, engine::Transform* tile) : Player(player), Tile(tile) {}
    EPlayer Player = EPlayer::Adam;
    engine::Ref<engine::Transform> Tile;
};
// Adam's turn timer starts.
class NotifyStartAdamTurnArgs : public SimpleEventArgs {};
// The player who is thinking lays the tile on this discard place.
class NotifyDiscardTileArgs : public SimpleEventArgs {
public:
    NotifyDiscardTileArgs() = default;
    explicit NotifyDiscardTileArgs(engine::Transform* slot) : DiscardSlot(slot) {}
    engine::Ref<engine::Transform> DiscardSlot;
};
// A player (or Adam's turn timer) has finished thinking.
class NotifyDoneThinkingArgs : public SimpleEventArgs {};
// Adam carried his discard to the dominoes instead of the table.
class NotifySpecialTakeDominoArgs : public SimpleEventArgs {};
// A domino was taken from the pile.
class NotifyTakeDominoArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container {

namespace Kit = Common::Kit;

using WaitForMahjongContainer = Kit::LevelContainer<Model::WaitForMahjongModel>;
using WaitForMahjongContainerUser = Kit::LevelContainerUser<WaitForMahjongContainer>;

}  // namespace Container

namespace Container::Command {

using SwitchAdamStateCommand = Kit::SetModelCommand<&Model::WaitForMahjongModel::AdamState>;
using SwitchAdamWaitingTileCommand = Kit::SetModelCommand<&Model::WaitForMahjongModel::AdamWaitingTile>;
using DrawTileCommand = Kit::RelayEventCommand<Event::NotifyDrawTileArgs>;
using DiscardTileCommand = Kit::RelayEventCommand<Event::NotifyDiscardTileArgs>;
using StartAdamTurnCommand = Kit::RelayEventCommand<Event::NotifyStartAdamTurnArgs>;
using DoneThinkingCommand = Kit::RelayEventCommand<Event::NotifyDoneThinkingArgs>;
using SpecialTakeDominoCommand = Kit::RelayEventCommand<Event::NotifySpecialTakeDominoArgs>;
using TakeDominoCommand = Kit::RelayEventCommand<Event::NotifyTakeDominoArgs>;

}  // namespace Container::Command

namespace Container::ViewController {

// The base of the level's view controllers.
class WaitForMahjongViewController : public Kit::LevelViewController<WaitForMahjongContainer> {
protected:
    WaitForMahjongViewController() = default;
};

}  // namespace Container::ViewController

namespace Interaction {

// The base of the level's interactables.
class WaitForMahjongInteractable : public Container::Kit::LevelInteractable<Container::WaitForMahjongContainer> {
protected:
    WaitForMahjongInteractable() = default;
};

}  // namespace Interaction

namespace Gameplay {

// Marks the trigger through which the domino hand goes back to the mahjong table.
class ToMahjongGameTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ToMahjongGameTriggerLocator)
};
// Marks the trigger through which Adam's mahjong hand goes over to the dominoes.
class ToDominoGameTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ToDominoGameTriggerLocator)
};

}  // namespace Gameplay

}  // namespace Codes::Levels::L093
