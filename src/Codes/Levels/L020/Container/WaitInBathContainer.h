#pragma once
// Level L020 ("L020", Adam in the bath): its container, the model, the temperature states, the
// four commands and the base of its view controllers. Nothing else in the level keeps shared
// state.
//
// The model: IsSplitMode (both panels show and the faucet takes the up and down keys),
// IsEnding, IsFrozen, Temperature (clamped to TemperatureRange, 0 to 50, by its command) and
// the plain flag IsWarmEnding. A new subscriber hears the current value at once. The container
// is cleared with the level's flow (the flow's OnDestroy), so a later play of the level starts
// from a new model: no split, no ending, not frozen, the water at 0.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L020 {

namespace Container {

// Adam's temperature state.
enum class ETemperatureState : int { Normal = 0, Warm = 1, Cold = 2, Freeze = 3, Hot = 4 };
ENGINE_ENUM_NAMES(ETemperatureState, "Normal", "Warm", "Cold", "Freeze", "Hot")

}  // namespace Container

namespace Container::Model {

class WaitInBathModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsSplitMode{false};
    engine::ReactiveProperty<bool> IsEnding{false};
    engine::ReactiveProperty<bool> IsFrozen{false};
    engine::ReactiveProperty<float> Temperature{0.0f};
    MorvLib::Types::MinMaxFloat TemperatureRange{0.0f, 50.0f};
    bool IsWarmEnding = false;

    ~WaitInBathModel() override {
        IsSplitMode.Dispose();
        IsEnding.Dispose();
        Temperature.Dispose();
    }

protected:
    void OnInit() override {
        IsSplitMode.SetValue(false);
        IsEnding.SetValue(false);
        Temperature.SetValue(0.0f);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitInBathContainer = Common::Kit::LevelContainer<Model::WaitInBathModel>;
// What every component of the level shares: the level's container and its model.
using WaitInBathContainerUser = Common::Kit::LevelContainerUser<WaitInBathContainer>;
// The base of the level's view controllers (the faucet, the water's hits, the frozen mask).
using WaitInBathViewController = Common::Kit::LevelViewController<WaitInBathContainer>;

}  // namespace Container

namespace Container::Command {

namespace Kit = Common::Kit;
using MorvLib::MVCContainer::AbstractCommand;
using Model::WaitInBathModel;

// Sets IsSplitMode.
using EnterSplitModeCommand = Kit::SetModelCommand<&WaitInBathModel::IsSplitMode>;
// Sets IsFrozen.
using ChangeFrozenCommand = Kit::SetModelCommand<&WaitInBathModel::IsFrozen>;

// The ending: IsEnding on, then IsWarmEnding, then split mode off.
class EndingExecutionsCommand : public AbstractCommand {
public:
    explicit EndingExecutionsCommand(bool warm) : isWarmEnding(warm) {}
    const bool isWarmEnding;

protected:
    void OnExecute() override;
};

// Sets Temperature, clamped to TemperatureRange (both ends included).
class ChangeTemperatureCommand : public AbstractCommand {
public:
    explicit ChangeTemperatureCommand(float t) : temperature(t) {}
    const float temperature;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L020
