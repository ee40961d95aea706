#pragma once
// Level L023 ("L023", a card game with friends): its container, the four enumerations, the six
// commands with their events and the base of its view controllers. The level has no model: its
// state lives in its components, which talk only through these commands.
//
// Every command keeps its arguments and, when run, sends the matching event through the
// container at once, so every listener has run when the send returns. Listeners that concern
// one friend compare the event's Friend with their own and ignore the others.
//
// The container is cleared with the level's flow (the flow's OnDestroy); nothing keeps state in
// it, so a later play of the level starts as the first.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L023 {

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

namespace Container {

enum class EFriend : int { Jessi = 0, Dylan = 1, Peter = 2 };
enum class EFriendState : int { Idle = 0, Thinking = 1, Confident = 2, Questioning = 3, Busted = 4 };
enum class EHandState : int { Default = 0, Gather = 1, Drag = 2 };
enum class EFriendHandState : int { Wait = 0, Deal = 1, Back = 2, Hit = 3 };
ENGINE_ENUM_NAMES(EFriend, "Jessi", "Dylan", "Peter")
ENGINE_ENUM_NAMES(EFriendState, "Idle", "Thinking", "Confident", "Questioning", "Busted")
ENGINE_ENUM_NAMES(EHandState, "Default", "Gather", "Drag")
ENGINE_ENUM_NAMES(EFriendHandState, "Wait", "Deal", "Back", "Hit")

// The level has no model, so its container is not the kit's (whose first type is the model).
// The level has no model: its container attaches nothing.
using PlayCardsContainer = Common::Kit::LevelContainer<Common::Kit::NoModel<struct PlayCardsLevel>>;

// What every component of the level shares: the level's container and sending through it.
using PlayCardsContainerUser = Common::Kit::LevelContainerUser<PlayCardsContainer>;
// The base of the level's view controllers (the table, the friends' hands and figures, Adam's
// cards, the panner and the close-up camera).
using PlayCardsViewController = Common::Kit::LevelViewController<PlayCardsContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyDealCardEventArgs : public SimpleEventArgs {
public:
    NotifyDealCardEventArgs(EFriend f, std::shared_ptr<engine::Sprite> s) : Friend(f), CardSprite(std::move(s)) {}
    EFriend Friend;
    std::shared_ptr<engine::Sprite> CardSprite;
};
class NotifyChangeFriendStateEventArgs : public SimpleEventArgs {
public:
    NotifyChangeFriendStateEventArgs(EFriend f, EFriendState s, bool c) : Friend(f), State(s), IsCheating(c) {}
    EFriend Friend;
    EFriendState State;
    bool IsCheating;
};
class NotifyPauseFriendTiltAnimationEventArgs : public SimpleEventArgs {
public:
    NotifyPauseFriendTiltAnimationEventArgs(EFriend f, bool p) : Friend(f), IsPaused(p) {}
    EFriend Friend;
    bool IsPaused;
};
class NotifyAddCardsInHandEventArgs : public SimpleEventArgs {
public:
    explicit NotifyAddCardsInHandEventArgs(EFriend f) : Friend(f) {}
    EFriend Friend;
};
class NotifySpotCheatEventArgs : public SimpleEventArgs {
public:
    NotifySpotCheatEventArgs(bool s, EFriend f, engine::Transform* d, engine::Transform* c)
        : IsSpotted(s), Friend(f), DealtCard(d), CheatCard(c) {}
    bool IsSpotted;
    EFriend Friend;
    engine::Ref<engine::Transform> DealtCard;
    engine::Ref<engine::Transform> CheatCard;
};
class NotifyAdamTurnEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using DealCardCommand = Kit::RelayEventCommand<Event::NotifyDealCardEventArgs>;
using ChangeFriendStateCommand = Kit::RelayEventCommand<Event::NotifyChangeFriendStateEventArgs>;
using PauseFriendTiltAnimationCommand = Kit::RelayEventCommand<Event::NotifyPauseFriendTiltAnimationEventArgs>;
using AddCardsInHandCommand = Kit::RelayEventCommand<Event::NotifyAddCardsInHandEventArgs>;
using SpotCheatCommand = Kit::RelayEventCommand<Event::NotifySpotCheatEventArgs>;
using AdamTurnCommand = Kit::RelayEventCommand<Event::NotifyAdamTurnEventArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L023
