#pragma once
// Level L050 ("L050", the sofa and the roommate's TV): its container, the (empty) model, the
// base of its view controllers and the messages through which the hand, Adam, Johnny, the TV and
// the block game talk. Every exchange goes through commands and events; the model holds nothing.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts afresh.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L050 {

namespace Kit = Common::Kit;

namespace Container::Model {

class RoommateTvModel : public MorvLib::MVCContainer::AbstractModel {
protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

using RoommateTvContainer = Kit::LevelContainer<Model::RoommateTvModel>;
using RoommateTvContainerUser = Kit::LevelContainerUser<RoommateTvContainer>;
// The base of the level's view controllers.
using RoommateTvViewController = Kit::LevelViewController<RoommateTvContainer>;

// The characters' states (declared by the level; nothing stores them).
enum class EAdamState { Watching = 0, Point = 1, Push = 2 };
enum class EJohnnyState { Watching = 0, Turn = 1, LeanIn = 2, Pushed = 3 };

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAdamOrderEventArgs : public SimpleEventArgs {};
class NotifyJohnnyRespondEventArgs : public SimpleEventArgs {};
class NotifyAdamPushEventArgs : public SimpleEventArgs {};
class NotifyAdamOrderFinishEventArgs : public SimpleEventArgs {};
// true lets Johnny start pranking the remote; false stops him and resets his prank.
class NotifyJohnnyPrankEventArgs : public SimpleEventArgs {
public:
    explicit NotifyJohnnyPrankEventArgs(bool canPrank = false) : canPrank(canPrank) {}
    bool canPrank;
};

}  // namespace Container::Event

namespace Container::Command {

using AdamOrderCommand = Kit::RelayEventCommand<Event::NotifyAdamOrderEventArgs>;
using AdamOrderFinishCommand = Kit::RelayEventCommand<Event::NotifyAdamOrderFinishEventArgs>;
using AdamPushCommand = Kit::RelayEventCommand<Event::NotifyAdamPushEventArgs>;
using JohnnyRespondCommand = Kit::RelayEventCommand<Event::NotifyJohnnyRespondEventArgs>;
using JohnnyPrankCommand = Kit::RelayEventCommand<Event::NotifyJohnnyPrankEventArgs>;

}  // namespace Container::Command

using Kit::UnlockAchievement;  // the plain rule

}  // namespace Codes::Levels::L050
