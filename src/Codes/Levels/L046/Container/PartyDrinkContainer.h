#pragma once
// Level L046 ("L046", the wine party): its container, the model, the commands and events through
// which the level's parts talk, and the base of its view controllers.
//
// The model: IsAdamDrinking (Adam drinks, so the drinking view shows; a new subscriber hears the
// value at once, a repeat of the value reaches nobody), WinePercent (the fill of Adam's cup, the
// wine amount / 300: 0 to just over 1) and TransitionDuration (2 s: the change between one panel
// and the split view, and the common delay of the steps that follow a change of IsAdamDrinking).
//
// The container is cleared with the level's flow, so a later play of the level starts from a new
// model. A command that raises an event raises it with itself as the sender; its listeners have
// run when the send returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L046 {

namespace Container::Model {

class PartyDrinkModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsAdamDrinking{false};
    float WinePercent = 0.0f;
    float TransitionDuration = 2.0f;

protected:
    void OnInit() override { IsAdamDrinking.SetValue(false); }
};

}  // namespace Container::Model

namespace Container {

using PartyDrinkContainer = Common::Kit::LevelContainer<Model::PartyDrinkModel>;
// What the flow, the main actor and the boat share: the level's container and its model.
using PartyDrinkContainerUser = Common::Kit::LevelContainerUser<PartyDrinkContainer>;
// The base of the level's view controllers (the glass, Johnny, the memory).
using PartyDrinkViewController = Common::Kit::LevelViewController<PartyDrinkContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// Johnny has started to walk away; he is gone `walkAwayDuration` seconds later.
class NotifyJohnnyWalkAwayArgs : public SimpleEventArgs {
public:
    NotifyJohnnyWalkAwayArgs() = default;
    explicit NotifyJohnnyWalkAwayArgs(float duration) : walkAwayDuration(duration) {}
    float walkAwayDuration = 0.0f;
};
// Adam's drink count has reached the number from which he is drunk.
class NotifyAdamGetDrunkArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using ChangeAdamDrinkingCommand = Kit::SetModelCommand<&Model::PartyDrinkModel::IsAdamDrinking>;
using ChangeWinePercentCommand = Kit::SetModelCommand<&Model::PartyDrinkModel::WinePercent>;
using JohnnyWalkAwayCommand = Kit::RelayEventCommand<Event::NotifyJohnnyWalkAwayArgs>;
using AdamGetDrunkCommand = Kit::RelayEventCommand<Event::NotifyAdamGetDrunkArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L046
