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
#include <memory>

#include "Codes/Levels/L038/Container/WaitInSubwayModel.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L038::Container {

class WaitInSubwayContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitInSubwayContainer> {
public:
    void Init() override { AttachModel(std::make_shared<WaitInSubwayModel>()); }
};

// The level's model while its container lives, else null.
WaitInSubwayModel* LiveModel();
// The model at a component's start: makes the container when none exists yet, so the order in
// which the level's components start does not matter.
WaitInSubwayModel* StartingModel();

// What every part of the level shares: the level's container.
class WaitInSubwayContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitInSubwayContainer::Container(); }
    // Sends through the level's container while it lives; once it is cleared the command is dropped.
    void SendWhileLive(MorvLib::MVCContainer::ICommand& command);
    template <class TCommand>
    void SendWhileLive(TCommand&& command) {
        SendWhileLive(static_cast<MorvLib::MVCContainer::ICommand&>(command));
    }
};

// The base of the level's scene components (and of the ride's door controller). Its only
// operation is the container getter.
class WaitInSubwayViewController : public engine::Component, public WaitInSubwayContainerUser {
public:
    ENGINE_TYPE_NAME(WaitInSubwayViewController)
};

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
class MoveAdamCommand : public AbstractCommand {
public:
    explicit MoveAdamCommand(engine::Vector2 p) : position(p) {}
    const engine::Vector2 position;

protected:
    void OnExecute() override;
};
// Sends NotifyAddHangingForceArgs with the force.
class AddHangingForceCommand : public AbstractCommand {
public:
    explicit AddHangingForceCommand(engine::Vector2 f) : force(f) {}
    const engine::Vector2 force;

protected:
    void OnExecute() override;
};
// Sends NotifyHangOnArgs with the hang state.
class HangOnCommand : public AbstractCommand {
public:
    explicit HangOnCommand(EHangState s) : hangState(s) {}
    const EHangState hangState;

protected:
    void OnExecute() override;
};
// Sends NotifyStandArgs.
class StandCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
// Sends NotifyResetBoneArgs.
class ResetBoneCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Codes::Levels::L038::Container::Command
