#pragma once
// Level L047 ("L047", the pool party): its model, enumerations, events and commands, the
// container and the bases of its view controllers and interactables.
//
// The model holds what Adam does (AdamState: walking about the garden, swimming in the pool or
// grilling at the barbecue) and the kebabs handed in at the grill (NumCompletedKebabs). Every
// property notifies only changed values; a new subscriber hears the current value at once. The
// container is cleared with the level's flow, so a replay starts from a fresh model (no kebab
// count of the visit before, which would end the grill game at once).
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L047::Container {

enum class EAdamState { Walking = 0, Swimming = 1, Grilling = 2 };
enum class EPartyGoerSide { Left = 0, Right = 1 };
ENGINE_ENUM_NAMES(EAdamState, "Walking", "Swimming", "Grilling")
ENGINE_ENUM_NAMES(EPartyGoerSide, "Left", "Right")

class InSwimPartyModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Walking};
    engine::ReactiveProperty<int> NumCompletedKebabs{0};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::Walking);
        NumCompletedKebabs.SetValue(0);
    }
};

using InSwimPartyContainer = Common::Kit::LevelContainer<InSwimPartyModel>;
using InSwimPartyContainerUser = Common::Kit::LevelContainerUser<InSwimPartyContainer>;
// The base of the level's view controllers.
using InSwimPartyViewController = Common::Kit::LevelViewController<InSwimPartyContainer>;
// The base of the level's interactables.
using InSwimPartyInteractable = Common::Kit::LevelInteractable<InSwimPartyContainer>;

// Whether a value is one of EAdamState's three (a cast from elsewhere may be none of them).
constexpr bool IsKnownAdamState(EAdamState s) {
    return s == EAdamState::Walking || s == EAdamState::Swimming || s == EAdamState::Grilling;
}

}  // namespace Codes::Levels::L047::Container

namespace Codes::Levels::L047::Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// A move input for the kebab on the grill.
class NotifyMoveKebabArgs : public SimpleEventArgs {
public:
    NotifyMoveKebabArgs() = default;
    explicit NotifyMoveKebabArgs(engine::Vector2 d) : Direction(d) {}
    engine::Vector2 Direction;
};
// A kebab's step on the grid has ended.
class NotifyFinishMoveKebabArgs : public SimpleEventArgs {
public:
    NotifyFinishMoveKebabArgs() = default;
    explicit NotifyFinishMoveKebabArgs(engine::Vector2 d) : Direction(d) {}
    engine::Vector2 Direction;
};
// The kebab moved: the hand turns with it.
class NotifyMoveHandArgs : public SimpleEventArgs {
public:
    NotifyMoveHandArgs() = default;
    explicit NotifyMoveHandArgs(engine::Vector2 d) : Direction(d) {}
    engine::Vector2 Direction;
};
// A burning grill cell cooks what lies on it.
class NotifyCookMeatArgs : public SimpleEventArgs {
public:
    NotifyCookMeatArgs() = default;
    NotifyCookMeatArgs(int x, int y) : GridX(x), GridY(y) {}
    int GridX = 0;
    int GridY = 0;
};
// The hand takes the kebab off the grid: handed in (true) or thrown away (false).
class NotifyDropKebabArgs : public SimpleEventArgs {
public:
    NotifyDropKebabArgs() = default;
    explicit NotifyDropKebabArgs(bool turnIn) : TurnIn(turnIn) {}
    bool TurnIn = false;
};
class NotifyBurnKebabArgs : public SimpleEventArgs {};
class NotifyShowKebabArgs : public SimpleEventArgs {};
// Where Adam's fall meets the water.
class NotifySplashArgs : public SimpleEventArgs {
public:
    NotifySplashArgs() = default;
    explicit NotifySplashArgs(engine::Vector3 p) : SplashPosition(p) {}
    engine::Vector3 SplashPosition;
};
class NotifyStartLadderClimbNotification : public SimpleEventArgs {};
// Vickey sets off towards Adam.
class NotifyMoveVickeyArgs : public SimpleEventArgs {};
// A newcomer at a table opens a conversation.
class NotifyStartConversationArgs : public SimpleEventArgs {};

}  // namespace Codes::Levels::L047::Container::Event

namespace Codes::Levels::L047::Container::Command {

namespace Kit = Common::Kit;

using SwitchAdamStateCommand = Kit::SetModelCommand<&InSwimPartyModel::AdamState>;
using IncrementNumCompletedKebabs = Kit::AddToModelCommand<&InSwimPartyModel::NumCompletedKebabs>;
using MoveKebabCommand = Kit::RelayEventCommand<Event::NotifyMoveKebabArgs>;
using FinishMoveKebabCommand = Kit::RelayEventCommand<Event::NotifyFinishMoveKebabArgs>;
using MoveHandCommand = Kit::RelayEventCommand<Event::NotifyMoveHandArgs>;
using CookMeatCommand = Kit::RelayEventCommand<Event::NotifyCookMeatArgs>;
using DropKebabCommand = Kit::RelayEventCommand<Event::NotifyDropKebabArgs>;
using BurnKebabCommand = Kit::RelayEventCommand<Event::NotifyBurnKebabArgs>;
using ShowKebabCommand = Kit::RelayEventCommand<Event::NotifyShowKebabArgs>;
using SplashCommand = Kit::RelayEventCommand<Event::NotifySplashArgs>;
using StartLadderClimbCommand = Kit::RelayEventCommand<Event::NotifyStartLadderClimbNotification>;
using MoveVickeyCommand = Kit::RelayEventCommand<Event::NotifyMoveVickeyArgs>;
using StartConversationCommand = Kit::RelayEventCommand<Event::NotifyStartConversationArgs>;

}  // namespace Codes::Levels::L047::Container::Command
