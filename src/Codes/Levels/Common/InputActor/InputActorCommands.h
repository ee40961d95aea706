#pragma once
// The commands that set one switch on a chosen set of the input components of the loaded
// scenes at once. Each collects the GameInput components on active objects once (a disabled
// component is collected too), in the engine's order, and applies its effect to each in turn;
// inputs outside the set keep their switches.
// The default inputs are the UIInput ones (a DebugInput is one) and those whose
// ActivatedInIntroductionState is true.
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::InputActor {

enum class EInputFlag { GameInput = 0, InternalState = 1 };
ENGINE_ENUM_NAMES(EInputFlag, "GameInput", "InternalState")

enum class GameInputCommandOption {
    DisableAllGameInputs = 0,
    ActivateGameInputs = 1,
    ActivateDefaultInputs = 2,
    ActivateUIInputs = 3,
    DisableUIInputs = 4,
};
ENGINE_ENUM_NAMES(GameInputCommandOption, "DisableAllGameInputs", "ActivateGameInputs", "ActivateDefaultInputs",
                  "ActivateUIInputs", "DisableUIInputs")

// GameInput: SwitchInputEnabled(false) on every input; InternalState: SetInputInternalState(false).
// Another flag value throws std::out_of_range at the first input.
class DisableAllGameInputsCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit DisableAllGameInputsCommand(EInputFlag flag) : flag(flag) {}
    EInputFlag flag;

protected:
    void OnExecute() override;
};

// The state switch: DisableAllGameInputs turns it off on every input, ActivateGameInputs on on
// every input, ActivateDefaultInputs on on the default inputs, ActivateUIInputs on on the UIInput
// ones. DisableUIInputs (or a value outside the enumeration) throws std::out_of_range before any
// input is touched.
class ActivateInputsInternalStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ActivateInputsInternalStateCommand(GameInputCommandOption option) : option(option) {}
    GameInputCommandOption option;

protected:
    void OnExecute() override;
};

// The game switch, with the same choice of inputs; DisableUIInputs turns it off on the UIInput
// ones. A value outside the enumeration throws std::out_of_range before any input is touched.
class ActivateInputsInGameCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ActivateInputsInGameCommand(GameInputCommandOption option) : option(option) {}
    GameInputCommandOption option;

protected:
    void OnExecute() override;
};

}  // namespace Codes::Levels::Common::InputActor
