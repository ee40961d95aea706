#pragma once
// Level L089 ("L089", cooking soup with the tongs): the container, its model, the four commands
// and the three events.
//
// CookingModel holds VcamState, the live one of the three level cameras: made holding Left, set
// to Middle when the container attaches it, so a fresh container holds Middle. A repeat of the
// held value reaches nobody.
//
// EndStateCommand, TowerIsBuiltCommand and AddFoodToTowerListCommand only relay their event with
// the same values; SwitchVcamCommand sets VcamState.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L089 {

enum class EVcamState { Left = 0, Right = 1, Middle = 2 };
ENGINE_ENUM_NAMES(EVcamState, "Left", "Right", "Middle")

namespace Container::ViewController {
class BuildTowerSingleFoodController;
}

namespace Container::Model {

class CookingModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EVcamState> VcamState{EVcamState::Left};

protected:
    void OnInit() override { VcamState.SetValue(EVcamState::Middle); }
};

}  // namespace Container::Model

namespace Container {

namespace Kit = Common::Kit;

using CookingContainer = Kit::LevelContainer<Model::CookingModel>;
// The flow and the tongs reach the container through this.
using CookingContainerUser = Kit::LevelContainerUser<CookingContainer>;
// The level's view-controller base.
using CookingViewController = Kit::LevelViewController<CookingContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// x the plain soup's weight, y the chocolate's, z the pepper's.
class NotifyEndStateArgs : public SimpleEventArgs {
public:
    NotifyEndStateArgs() = default;
    NotifyEndStateArgs(engine::Vector3 soupWeights, bool hasFoodInPot) : SoupWeights(soupWeights), HasFoodInPot(hasFoodInPot) {}
    engine::Vector3 SoupWeights;
    bool HasFoodInPot = false;
};

class NotifyTowerIsBuiltArgs : public SimpleEventArgs {};

class NotifyFoodTowerListChangeArgs : public SimpleEventArgs {
public:
    NotifyFoodTowerListChangeArgs() = default;
    NotifyFoodTowerListChangeArgs(bool isBuildingTower, ViewController::BuildTowerSingleFoodController* food)
        : IsBuildingTower(isBuildingTower), Food(food) {}
    bool IsBuildingTower = false;
    ViewController::BuildTowerSingleFoodController* Food = nullptr;
};

}  // namespace Container::Event

namespace Container::Command {

using SwitchVcamCommand = Kit::SetModelCommand<&Model::CookingModel::VcamState>;
using EndStateCommand = Kit::RelayEventCommand<Event::NotifyEndStateArgs>;
using TowerIsBuiltCommand = Kit::RelayEventCommand<Event::NotifyTowerIsBuiltArgs>;
using AddFoodToTowerListCommand = Kit::RelayEventCommand<Event::NotifyFoodTowerListChangeArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L089
