#pragma once
// Level L087 ("L087", waiting for the bus in winter): the container, its model and the four
// commands that set it. The level raises no events: its components talk only through the model.
//
// AdamWaitingForBusModel holds ViewState (the screen split for the fire-making), SetFireState
// (the fire stage at the log), StickAnimationState (the stick turning between the hands) and
// SuitcaseState (the suitcase on the ice), each made and set at attach to its enumeration's
// first value. A repeat of a value reaches nobody: the hands send the fire stage and the stick
// every frame and rely on it.
//
// The container is cleared with the level's flow, so a later visit starts split-free, unlit and
// with the suitcase off the ice.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L087 {

enum class EViewState { NotSplit = 0, Split = 1 };
ENGINE_ENUM_NAMES(EViewState, "NotSplit", "Split")
enum class ESetFireState { NoFire = 0, Smoke = 1, Fire = 2 };
ENGINE_ENUM_NAMES(ESetFireState, "NoFire", "Smoke", "Fire")
enum class EStickAnimationState { Idle = 0, Rotate = 1 };
ENGINE_ENUM_NAMES(EStickAnimationState, "Idle", "Rotate")
enum class ESuitCaseState { NotOnIce = 0, OnIce = 1 };
ENGINE_ENUM_NAMES(ESuitCaseState, "NotOnIce", "OnIce")

namespace Container::Model {

class AdamWaitingForBusModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EViewState> ViewState{EViewState::NotSplit};
    engine::ReactiveProperty<ESetFireState> SetFireState{ESetFireState::NoFire};
    engine::ReactiveProperty<EStickAnimationState> StickAnimationState{EStickAnimationState::Idle};
    engine::ReactiveProperty<ESuitCaseState> SuitcaseState{ESuitCaseState::NotOnIce};

protected:
    void OnInit() override {
        ViewState.SetValue(EViewState::NotSplit);
        SetFireState.SetValue(ESetFireState::NoFire);
        StickAnimationState.SetValue(EStickAnimationState::Idle);
        SuitcaseState.SetValue(ESuitCaseState::NotOnIce);
    }
};

}  // namespace Container::Model

namespace Container {

namespace Kit = Common::Kit;

using WaitingForBusContainer = Kit::LevelContainer<Model::AdamWaitingForBusModel>;
// The flow, the two main actors and the log reach the container through this.
using WaitingForBusContainerUser = Kit::LevelContainerUser<WaitingForBusContainer>;
// The level's generic view controller: the base of its plain components.
using WaitingForBusViewController = Kit::LevelViewController<WaitingForBusContainer>;

}  // namespace Container

namespace Container::Command {

// Sets ViewState, then logs "AdamSitByLogCommand" (also when the value was already held).
class AdamSitByLogCommand : public Kit::SetModelCommand<&Model::AdamWaitingForBusModel::ViewState> {
public:
    using SetModelCommand::SetModelCommand;

protected:
    void OnExecute() override;
};
using TurnParticlesCommand = Kit::SetModelCommand<&Model::AdamWaitingForBusModel::SetFireState>;
using SwitchStickAnimationCommand = Kit::SetModelCommand<&Model::AdamWaitingForBusModel::StickAnimationState>;
using ChangeSuitcaseStateCommand = Kit::SetModelCommand<&Model::AdamWaitingForBusModel::SuitcaseState>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L087

