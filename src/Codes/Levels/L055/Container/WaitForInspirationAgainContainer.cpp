/*
 * Guards the level's enum parameters against values outside their range, and carries out the
 * command that logs Adam's state and then stores it in the model.
 */
#include "Codes/Levels/L055/Container/WaitForInspirationAgainContainer.h"

#include <stdexcept>
#include <string>

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L055 {

namespace Container {

namespace {
[[noreturn]] void L055OutOfRange(const char* parameter, int v) {
    throw std::out_of_range(std::string("Specified argument was out of the range of valid values. (Parameter '") + parameter +
                            "') Actual value was " + std::to_string(v) + ".");
}
}  // namespace

EAdamState CheckedAdamState(EAdamState state, const char* parameter) {
    // The test runs on the integer because an enum variable can hold a value with no enumerator: 2
    // (HoldingItem) is returned unchanged, 3 throws.
    const int v = static_cast<int>(state);
    if (v < 0 || v > 2) L055OutOfRange(parameter, v);
    return state;
}

EInspirationType CheckedInspirationType(EInspirationType type, const char* parameter) {
    const int v = static_cast<int>(type);
    if (v < 0 || v > 3) L055OutOfRange(parameter, v);
    return type;
}

}  // namespace Container

namespace Container::Command {

void SwitchAdamStateCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info(std::string("L055: Adam is ") + EngineEnumName(adamState));
    // When no model is found, the state is logged but stored nowhere.
    if (auto* m = Common::Kit::ModelOf<Model::WaitForInspirationAgainModel>(*this)) m->AdamState.SetValue(adamState);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L055
