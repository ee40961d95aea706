#pragma once
// Level L101 ("L101", the credit roll): the container, its model, the wave command and event,
// and the markers of the level's trigger zones.
//
// CreditRollModel holds WavedCharacterCount, the number of passers-by that have waved back to
// Adam. The container is cleared when the level's flow is destroyed (the kit's rule), so a second
// visit in the same run counts from 0 again and cannot unlock "L101_A0" at its start.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L101 {

namespace Container::Model {

class CreditRollModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<int> WavedCharacterCount{0};

protected:
    void OnInit() override { WavedCharacterCount.SetValue(0); }
};

}  // namespace Container::Model

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;
// Adam has waved (the main Adam, after his wave-back delay).
class NotifyAdamWaveEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container {

namespace Kit = Common::Kit;

using CreditRollContainer = Kit::LevelContainer<Model::CreditRollModel>;
using CreditRollContainerUser = Kit::LevelContainerUser<CreditRollContainer>;
// The base of the level's view controllers (the rock, the triggers, the passers-by).
using CreditRollViewController = Kit::LevelViewController<CreditRollContainer>;

// The zone in view: a passer-by inside it may wave back.
class VisibleTriggerDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(VisibleTriggerDetector)
};

}  // namespace Container

namespace Container::Command {

using AddWavedCharacterCountCommand = Kit::AddToModelCommand<&Model::CreditRollModel::WavedCharacterCount>;
using AdamWaveCommand = Kit::RelayEventCommand<Event::NotifyAdamWaveEventArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L101
