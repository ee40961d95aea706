/*
 * Carries out the two commands that do more than write one value: the ending and the clamped
 * temperature.
 */
#include "Codes/Levels/L020/Container/WaitInBathContainer.h"

#include "MorvLib/Types/MinMaxExtensions.h"

namespace Codes::Levels::L020::Container::Command {

void EndingExecutionsCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitInBathModel>(*this);
    if (!m) return;
    m->IsEnding.SetValue(true);
    // IsEnding's subscribers are told before this is written, so their handlers must read it
    // later.
    m->IsWarmEnding = isWarmEnding;
    m->IsSplitMode.SetValue(false);
}

void ChangeTemperatureCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<WaitInBathModel>(*this))
        m->Temperature.SetValue(MorvLib::Types::MinMaxExtensions::Clamp(m->TemperatureRange, temperature));
}

}  // namespace Codes::Levels::L020::Container::Command
