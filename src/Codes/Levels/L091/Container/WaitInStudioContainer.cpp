/*
 * Holds the range checks for the level's enumerations and the two commands that write Adam's state
 * and the tracing game's state into the shared model, whose subscribers then react.
 */
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"

#include <stdexcept>
#include <string>

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L091 {

namespace {
template <class E>
void CheckRange(E value, E last, const char* parameter) {
    // Relies on enumerators running from 0 to `last` without gaps: for EAdamState 0 to 4 pass,
    // while -1 and 5 throw. A state added after the last one needs its check moved too.
    const int v = static_cast<int>(value);
    if (v < 0 || v > static_cast<int>(last))
        throw std::out_of_range(std::string("Specified argument was out of the range of valid values. (Parameter '") + parameter + "')");
}
// Building a std::string from a null pointer is undefined, so a null name becomes "?".
std::string NameOf(const char* name) { return name ? name : "?"; }
}  // namespace

void CheckAdamState(EAdamState state, const char* parameter) { CheckRange(state, EAdamState::ForcedSleeping, parameter); }
void CheckTracingGameState(ETracingGameState state, const char* parameter) { CheckRange(state, ETracingGameState::Asleep, parameter); }
void CheckPattern(EPattern pattern, const char* parameter) { CheckRange(pattern, EPattern::Heart, parameter); }

void UnlockL091Achievement(const std::string& key) { Common::Kit::UnlockAchievement(key); }

namespace Container::Command {

void SwitchAdamStateCommand::OnExecute() {
    // Logged before the set, so lines written by subscribers during delivery follow it.
    MorvLib::Core::Logger::D::Info("Adam state became: " + NameOf(EngineEnumName(adamState_)));
    if (auto* model = Kit::ModelOf<Model::AdamInStudioModel>(*this)) model->AdamState.SetValue(adamState_);
}

void SwitchTracingGameStateCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info("Tracing game state became: " + NameOf(EngineEnumName(tracingGameState_)));
    if (auto* model = Kit::ModelOf<Model::AdamInStudioModel>(*this)) model->TracingGameState.SetValue(tracingGameState_);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L091
