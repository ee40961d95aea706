#pragma once
// Level L010 ("L010", the spooky night: Adam lies in bed in the dark and tries to fall asleep):
// its container, the model, the control types, the commands and events, and the base of its view
// controllers. Nothing else in the level keeps shared state.
//
// The model holds the eyes' vision box (minimum x, maximum x, minimum y, maximum y, in screen
// pixels; zero until the eyelids send one), the control type (the eyes or the hand), the room
// light and whether the huge bear was seen. Each command changes the model and nothing else,
// but ShowNextLightSwitchGameLevelCommand, ClickConcentrationLightSwitchCommand and
// ForceToSeeSpookyItemCommand, which send their events. The container is cleared when the
// level's flow is destroyed, so a level played again starts from a fresh model.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L010 {

namespace Interaction {
class ConcentrationLightSwitch;
}

namespace Container {

enum class EPlayerControlType { EyeControl = 0, HandControl = 1 };
ENGINE_ENUM_NAMES(EPlayerControlType, "EyeControl", "HandControl")

}  // namespace Container

namespace Container::Model {

class SpookyNightModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<engine::Vector4> VisionBox{engine::Vector4(0, 0, 0, 0)};
    engine::ReactiveProperty<EPlayerControlType> PlayerControlType{EPlayerControlType::EyeControl};
    engine::ReactiveProperty<bool> IsLightOn{false};
    bool HasSeenHugeBear = false;

protected:
    void OnInit() override {
        PlayerControlType.SetValue(EPlayerControlType::EyeControl);
        IsLightOn.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

using SpookyNightContainer = Common::Kit::LevelContainer<Model::SpookyNightModel>;
// What every component of the level shares: the level's container and its model.
using SpookyNightContainerUser = Common::Kit::LevelContainerUser<SpookyNightContainer>;
// The base of the level's view controllers.
using SpookyNightViewController = Common::Kit::LevelViewController<SpookyNightContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyClickConcentrationLightSwitchEventArgs : public SimpleEventArgs {
public:
    explicit NotifyClickConcentrationLightSwitchEventArgs(Interaction::ConcentrationLightSwitch* s) : lightSwitch(s) {}
    Interaction::ConcentrationLightSwitch* lightSwitch;
};
class NotifyShowNextLightSwitchGameLevelEventArgs : public SimpleEventArgs {};
// A spooky thing came into view: the eyes are made to look at this world point.
class NotifyForceToSeeSpookyItemEventArgs : public SimpleEventArgs {
public:
    explicit NotifyForceToSeeSpookyItemEventArgs(const engine::Vector3& p) : worldPoint(p) {}
    engine::Vector3 worldPoint;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::SpookyNightModel;

using ChangePlayerControlTypeCommand = Kit::SetModelCommand<&SpookyNightModel::PlayerControlType>;
using SeeHugeBearCommand = Kit::SetModelToCommand<&SpookyNightModel::HasSeenHugeBear, true>;
using TurnOnLightCommand = Kit::SetModelToCommand<&SpookyNightModel::IsLightOn, true>;
using TurnOffLightCommand = Kit::SetModelToCommand<&SpookyNightModel::IsLightOn, false>;
using ChangeVisionBoxSizeCommand = Kit::SetModelCommand<&SpookyNightModel::VisionBox>;
using ShowNextLightSwitchGameLevelCommand = Kit::RelayEventCommand<Event::NotifyShowNextLightSwitchGameLevelEventArgs>;
using ClickConcentrationLightSwitchCommand = Kit::RelayEventCommand<Event::NotifyClickConcentrationLightSwitchEventArgs>;
using ForceToSeeSpookyItemCommand = Kit::RelayEventCommand<Event::NotifyForceToSeeSpookyItemEventArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L010
