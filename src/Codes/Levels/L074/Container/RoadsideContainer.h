#pragma once
// Level L074 ("L074", the roadside breakdown): Adam's car has stopped by a country road with a
// flat back tyre; he changes it and throws it at the crows on the power lines further along the
// road. The container, its model, the enumerations, the commands and the events through which the
// level's parts hand the control to one another.
//
// The model: adamState (Walking) and activeZone (Main), each written by its one command only. The
// container is cleared with the level's flow, so every visit starts from these values (a visit
// never starts with Adam still Flying from the one before).
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L074 {

namespace Kit = Common::Kit;
namespace Mvc = MorvLib::MVCContainer;

// What Adam is doing: free, carrying the tyre, carrying a marker, or flying after the moose's kick.
enum class EAdamState { Walking = 0, HoldingTire = 1, HoldingMarker = 2, Flying = 3 };
ENGINE_ENUM_NAMES(EAdamState, "Walking", "HoldingTire", "HoldingMarker", "Flying")
// The stretch of road Adam is in, which decides the camera.
enum class EZone { Main = 0, CrowLevel1 = 1, CrowLevel2 = 2, CrowLevel3 = 3, CrowLevelFinal = 4 };
ENGINE_ENUM_NAMES(EZone, "Main", "CrowLevel1", "CrowLevel2", "CrowLevel3", "CrowLevelFinal")
// One crow's state, kept by the crow itself.
enum class ECrowState { Perched = 0, Circling = 1, Leaving = 2 };
ENGINE_ENUM_NAMES(ECrowState, "Perched", "Circling", "Leaving")

namespace Container::Model {

class RoadsideModel : public Mvc::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> adamState{EAdamState::Walking};
    engine::ReactiveProperty<EZone> activeZone{EZone::Main};

protected:
    void OnInit() override {
        adamState.SetValue(EAdamState::Walking);
        activeZone.SetValue(EZone::Main);
    }
};

}  // namespace Container::Model

namespace Container {

using RoadsideContainer = Kit::LevelContainer<Model::RoadsideModel>;
using RoadsideContainerUser = Kit::LevelContainerUser<RoadsideContainer>;
// The base of the level's view controllers.
using RoadsideViewController = Kit::LevelViewController<RoadsideContainer>;
// The base of the level's interactables.
using RoadsideInteractable = Kit::LevelInteractable<RoadsideContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyDetachTireArgs : public SimpleEventArgs {};
class NotifyKnockOutTireArgs : public SimpleEventArgs {};
class NotifyCheckCrowLeaveArgs : public SimpleEventArgs {};
class NotifyClearCrowLevelArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using Model::RoadsideModel;

using SwitchAdamStateCommand = Kit::SetModelCommand<&RoadsideModel::adamState>;
using SwitchActiveZoneCommand = Kit::SetModelCommand<&RoadsideModel::activeZone>;
using DetachTireCommand = Kit::RelayEventCommand<Event::NotifyDetachTireArgs>;
using KnockOutTireCommand = Kit::RelayEventCommand<Event::NotifyKnockOutTireArgs>;
using CheckCrowLeaveCommand = Kit::RelayEventCommand<Event::NotifyCheckCrowLeaveArgs>;
using ClearCrowLevelCommand = Kit::RelayEventCommand<Event::NotifyClearCrowLevelArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L074
