/*
 * Adds the command's signed delta to the model's signal level, or does nothing without a model.
 */
#include "Codes/Levels/L095/Container/HandHoldingPhoneContainer.h"

namespace Codes::Levels::L095::Container::Command {

void ChangeSignalLevelCommand::OnExecute() {
    if (auto* model = Kit::ModelOf<Model::HandHoldingPhoneModel>(*this)) model->SignalLevel.SetValue(model->SignalLevel.Value() + delta);
}

}  // namespace Codes::Levels::L095::Container::Command
