/*
 * Raises the count through the property's SetValue, and does nothing when no model is found.
 */
#include "Codes/Levels/L001/Container/BirthContainer.h"

namespace Codes::Levels::L001::Container::Command {

void IncreaseDropCountCommand::OnExecute() {
    if (auto* model = Kit::ModelOf<BirthModel>(*this)) model->dropCount.SetValue(model->dropCount.Value() + 1);
}

}  // namespace Codes::Levels::L001::Container::Command
