/*
 * Turns a command's option into a set of inputs and one switch call on each of them. Collect picks
 * the set, Apply runs the effect over it, and the two activation commands differ only in the
 * switch they set and in accepting DisableUIInputs. The commands keep no state besides their flag
 * or option, so each execution looks at the scenes afresh.
 */
#include "Codes/Levels/Common/InputActor/InputActorCommands.h"

#include <stdexcept>
#include <vector>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::InputActor {

using Modules::InputSystem::GameInput;
using Modules::InputSystem::UIInput;

namespace {

// The sets an option can address; Default contains all of UI.
enum class Chosen { All, Default, UI };

// The cast also matches classes derived from UIInput.
bool IsUI(GameInput& input) { return dynamic_cast<UIInput*>(&input) != nullptr; }

// The inputs of the loaded scenes, collected once; a Ref skips one destroyed on the way.
std::vector<engine::Ref<GameInput>> Collect(Chosen which) {
    // Refs are stored because an effect may destroy an input that comes later in the list; a plain
    // pointer would then dangle.
    std::vector<engine::Ref<GameInput>> out;
    for (GameInput* input : engine::FindObjectsOfType<GameInput>()) {
        // A UIInput belongs to Default even when its ActivatedInIntroductionState is false;
        // another input needs it to be true.
        const bool take = which == Chosen::All || (which == Chosen::UI && IsUI(*input)) ||
                          (which == Chosen::Default && (IsUI(*input) || input->ActivatedInIntroductionState()));
        if (take) out.emplace_back(input);
    }
    return out;
}

// The set is fixed before the first effect runs, so an input created by an effect is not visited.
// Each Ref is tested just before its use.
template <class F>
void Apply(Chosen which, F&& effect) {
    for (auto& input : Collect(which))
        if (input) effect(*input);
}

}  // namespace

void DisableAllGameInputsCommand::OnExecute() {
    for (auto& input : Collect(Chosen::All)) {
        if (!input) continue;
        switch (flag) {
            case EInputFlag::GameInput: input->SwitchInputEnabled(false); break;
            case EInputFlag::InternalState: input->SetInputInternalState(false); break;
            // The flag is examined per input, so with no live input an unknown value raises
            // nothing.
            default: throw std::out_of_range("flag");
        }
    }
}

void ActivateInputsInternalStateCommand::OnExecute() {
    switch (option) {
        case GameInputCommandOption::DisableAllGameInputs:
            Apply(Chosen::All, [](GameInput& i) { i.SetInputInternalState(false); });
            break;
        case GameInputCommandOption::ActivateGameInputs:
            Apply(Chosen::All, [](GameInput& i) { i.SetInputInternalState(true); });
            break;
        // Only turns switches on: inputs outside the default set stay as they were, so leaving
        // just the defaults on takes a DisableAllGameInputs first.
        case GameInputCommandOption::ActivateDefaultInputs:
            Apply(Chosen::Default, [](GameInput& i) { i.SetInputInternalState(true); });
            break;
        case GameInputCommandOption::ActivateUIInputs:
            Apply(Chosen::UI, [](GameInput& i) { i.SetInputInternalState(true); });
            break;
        default:
            // Reached before Collect has run, so no input has changed when this throws.
            throw std::out_of_range("option");
    }
}

void ActivateInputsInGameCommand::OnExecute() {
    switch (option) {
        case GameInputCommandOption::DisableAllGameInputs:
            Apply(Chosen::All, [](GameInput& i) { i.SwitchInputEnabled(false); });
            break;
        case GameInputCommandOption::ActivateGameInputs:
            Apply(Chosen::All, [](GameInput& i) { i.SwitchInputEnabled(true); });
            break;
        case GameInputCommandOption::ActivateDefaultInputs:
            Apply(Chosen::Default, [](GameInput& i) { i.SwitchInputEnabled(true); });
            break;
        case GameInputCommandOption::ActivateUIInputs:
            Apply(Chosen::UI, [](GameInput& i) { i.SwitchInputEnabled(true); });
            break;
        // The counterpart of ActivateUIInputs; the other inputs keep their game switch, so play
        // input can go on while the UI is off.
        case GameInputCommandOption::DisableUIInputs:
            Apply(Chosen::UI, [](GameInput& i) { i.SwitchInputEnabled(false); });
            break;
        default:
            throw std::out_of_range("option");
    }
}

}  // namespace Codes::Levels::Common::InputActor
