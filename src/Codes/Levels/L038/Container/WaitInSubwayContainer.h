#pragma once
// Level L038 ("L038", the subway ride): its container, the commands and events through which
// the level's parts talk, the base of its view controllers and the two collider markers.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model (RightHand, Idle). Components look the model up each time
// (LiveModel), never keep it, and send through SendWhileLive: once the container has been
// cleared (the level is being torn down) a command is dropped instead of building a new one.
//
// The ride's own push of the car (NotifyAddSubwayForceArgs) travels in the ride's container
// (Common::Subway::SubwayContainer), not in this one: the riders register their listener there.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/L038/Container/WaitInSubwayModel.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L038::Container {

using WaitInSubwayContainer = Common::Kit::LevelContainer<WaitInSubwayModel>;
// What every part of the level shares: the level's container.
using WaitInSubwayContainerUser = Common::Kit::LevelContainerUser<WaitInSubwayContainer>;
// The base of the level's scene components (and of the ride's door controller).
using WaitInSubwayViewController = Common::Kit::LevelViewController<WaitInSubwayContainer>;

}  // namespace Codes::Levels::L038::Container

namespace Codes::Levels::L038::Gameplay {

// Marks the collider of Adam's crotch: the level's trigger areas (the camera pans, the seat, the
// floor) react only to colliders that carry it.
class CrotchLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(CrotchLocator)
};

// Marks the grab point of a handle: the hanging rig's hands take hold only of colliders that carry it.
class HandlePointLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(HandlePointLocator)
};

// Whether a collider (or any component) is Adam's crotch, or a handle's grab point: whether its
// object carries the marker.
inline bool IsCrotchCollider(const engine::Component* c) { return c && c->gameObject().GetComponent<CrotchLocator>() != nullptr; }
inline bool IsHandlePointCollider(const engine::Component* c) {
    return c && c->gameObject().GetComponent<HandlePointLocator>() != nullptr;
}

}  // namespace Codes::Levels::L038::Gameplay

namespace Codes::Levels::L038::Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyMoveAdamArgs : public SimpleEventArgs {
public:
    explicit NotifyMoveAdamArgs(engine::Vector2 p) : Position(p) {}
    engine::Vector2 Position;
};
class NotifyAddHangingForceArgs : public SimpleEventArgs {
public:
    explicit NotifyAddHangingForceArgs(engine::Vector2 f) : Force(f) {}
    engine::Vector2 Force;
};
class NotifyHangOnArgs : public SimpleEventArgs {
public:
    explicit NotifyHangOnArgs(EHangState s) : HangState(s) {}
    EHangState HangState;
};
class NotifyStandArgs : public SimpleEventArgs {};
class NotifyResetBoneArgs : public SimpleEventArgs {};

}  // namespace Codes::Levels::L038::Container::Event

namespace Codes::Levels::L038::Container::Command {

using MorvLib::MVCContainer::AbstractCommand;
namespace Kit = Common::Kit;

// Sets the model's AdamState.
class SwitchAdamStateCommand : public AbstractCommand {
public:
    explicit SwitchAdamStateCommand(EAdamState s) : state(s) {}
    const EAdamState state;

protected:
    void OnExecute() override;
};
// Sets the model's SeatTakerState.
class SwitchSeatTakerStateCommand : public AbstractCommand {
public:
    explicit SwitchSeatTakerStateCommand(ESeatTakerState s) : state(s) {}
    const ESeatTakerState state;

protected:
    void OnExecute() override;
};
// Sends NotifyMoveAdamArgs with the position (world units).
using MoveAdamCommand = Kit::RelayEventCommand<Event::NotifyMoveAdamArgs>;
// Sends NotifyAddHangingForceArgs with the force.
using AddHangingForceCommand = Kit::RelayEventCommand<Event::NotifyAddHangingForceArgs>;
// Sends NotifyHangOnArgs with the hang state.
using HangOnCommand = Kit::RelayEventCommand<Event::NotifyHangOnArgs>;
// Sends NotifyStandArgs.
using StandCommand = Kit::RelayEventCommand<Event::NotifyStandArgs>;
// Sends NotifyResetBoneArgs.
using ResetBoneCommand = Kit::RelayEventCommand<Event::NotifyResetBoneArgs>;

}  // namespace Codes::Levels::L038::Container::Command
