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
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L023 {

// Unlocks `key` with the achievement manager; "Achievement: <key> is unlocked!" is logged once
// the settings store has it on disk.
void UnlockAchievement(const char* key);

namespace Container {

enum class EFriend : int { Jessi = 0, Dylan = 1, Peter = 2 };
enum class EFriendState : int { Idle = 0, Thinking = 1, Confident = 2, Questioning = 3, Busted = 4 };
enum class EHandState : int { Default = 0, Gather = 1, Drag = 2 };
enum class EFriendHandState : int { Wait = 0, Deal = 1, Back = 2, Hit = 3 };
ENGINE_ENUM_NAMES(EFriend, "Jessi", "Dylan", "Peter")
ENGINE_ENUM_NAMES(EFriendState, "Idle", "Thinking", "Confident", "Questioning", "Busted")
ENGINE_ENUM_NAMES(EHandState, "Default", "Gather", "Drag")
ENGINE_ENUM_NAMES(EFriendHandState, "Wait", "Deal", "Back", "Hit")

class PlayCardsContainer : public MorvLib::MVCContainer::AbstractGameContainer<PlayCardsContainer> {
public:
    // Attaches nothing: the level has no model.
    void Init() override {}
};

// The base of the level's view controllers (the table, the friends' hands and figures, Adam's
// cards, the panner and the close-up camera).
class PlayCardsViewController : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(PlayCardsViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return PlayCardsContainer::Container(); }

protected:
    PlayCardsViewController() = default;
};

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

using MorvLib::MVCContainer::AbstractCommand;

class DealCardCommand : public AbstractCommand {
public:
    DealCardCommand(EFriend f, std::shared_ptr<engine::Sprite> s) : friendType(f), cardSprite(std::move(s)) {}
    const EFriend friendType;
    const std::shared_ptr<engine::Sprite> cardSprite;

protected:
    void OnExecute() override;
};
class ChangeFriendStateCommand : public AbstractCommand {
public:
    ChangeFriendStateCommand(EFriend f, EFriendState s, bool c) : friendType(f), state(s), isCheating(c) {}
    const EFriend friendType;
    const EFriendState state;
    const bool isCheating;

protected:
    void OnExecute() override;
};
class PauseFriendTiltAnimationCommand : public AbstractCommand {
public:
    PauseFriendTiltAnimationCommand(EFriend f, bool p) : friendType(f), isPaused(p) {}
    const EFriend friendType;
    const bool isPaused;

protected:
    void OnExecute() override;
};
class AddCardsInHandCommand : public AbstractCommand {
public:
    explicit AddCardsInHandCommand(EFriend f) : friendType(f) {}
    const EFriend friendType;

protected:
    void OnExecute() override;
};
class SpotCheatCommand : public AbstractCommand {
public:
    SpotCheatCommand(bool s, EFriend f, engine::Transform* d, engine::Transform* c)
        : isSpotted(s), friendType(f), dealtCard(d), cheatCard(c) {}
    const bool isSpotted;
    const EFriend friendType;
    const engine::Ref<engine::Transform> dealtCard;
    const engine::Ref<engine::Transform> cheatCard;

protected:
    void OnExecute() override;
};
class AdamTurnCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L023
