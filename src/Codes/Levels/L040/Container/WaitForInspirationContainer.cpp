/*
 * Guards against Adam state numbers outside the enumeration, and carries out a state switch by
 * writing it to the log and the shared model.
 */
#include "Codes/Levels/L040/Container/WaitForInspirationContainer.h"

#include <stdexcept>
#include <string>

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L040 {

namespace Container {

EAdamState CheckedAdamState(EAdamState state, const char* parameter) {
    const int v = static_cast<int>(state);
    // A cast can put any int into the enumeration: 3 (Walking) passes, 4 or -1 throws.
    if (v < 0 || v > 3)
        throw std::out_of_range(std::string("Specified argument was out of the range of valid values. (Parameter '") + parameter +
                                "') Actual value was " + std::to_string(v) + ".");
    return state;
}

}  // namespace Container

namespace Container::Command {

void SwitchAdamStateCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info(std::string("Adam state became: ") + EngineEnumName(newState));
    // Logged first, since SetValue runs the subscribers before it returns; without a model only
    // the log line is left.
    if (auto* m = Common::Kit::ModelOf<Model::WaitForInspirationModel>(*this)) m->AdamState.SetValue(newState);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L040
