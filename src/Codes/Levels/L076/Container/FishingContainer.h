#pragma once
// Level L076 ("L076", fishing): the container, the model, the commands and events through which
// the rod, the hook, the spawner and the tentacle talk, and the base of the level's view
// controllers.
//
// The model holds one value, IsPulling: a pull-up, plain or forced, is under way (from its start
// until the cast back has arrived). Only the rod writes it; the rod and the hook read it.
//
// The container is cleared with the level's flow, so a later visit starts with IsPulling false
// even when the last one ended in the middle of a pull.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L076 {

namespace Container::Model {

class FishingModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsPulling{false};

protected:
    void OnInit() override { IsPulling.SetValue(false); }
};

}  // namespace Container::Model

namespace Container {

using FishingContainer = Common::Kit::LevelContainer<Model::FishingModel>;
using FishingContainerUser = Common::Kit::LevelContainerUser<FishingContainer>;
// The base of the hook, the hookable items, the spawner and the tentacle.
using FishingViewController = Common::Kit::LevelViewController<FishingContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyGrabHookEventArgs : public SimpleEventArgs {
public:
    NotifyGrabHookEventArgs() = default;
    explicit NotifyGrabHookEventArgs(bool isGrabbed) : isGrabbed(isGrabbed) {}
    bool isGrabbed = false;
};

class NotifyMoveItemOnHookToOtherSideEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using SetIsPullingCommand = Kit::SetModelCommand<&Model::FishingModel::IsPulling>;
using GrabHookCommand = Kit::RelayEventCommand<Event::NotifyGrabHookEventArgs>;
using MoveItemOnHookToOtherSideCommand = Kit::RelayEventCommand<Event::NotifyMoveItemOnHookToOtherSideEventArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L076
