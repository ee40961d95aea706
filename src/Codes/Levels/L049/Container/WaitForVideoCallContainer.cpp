/*
 * Switches the phone's camera by inverting the model's reactive property, whose subscribers then
 * respond; without a model nothing happens.
 */
#include "Codes/Levels/L049/Container/WaitForVideoCallContainer.h"

namespace Codes::Levels::L049::Container::Command {

void FlipCameraCommand::OnExecute() {
    auto* m = Kit::ModelOf<Model::WaitForVideoCallModel>(*this);
    if (!m) return;
    m->IsFrontCamera.SetValue(!m->IsFrontCamera.Value());
}

}  // namespace Codes::Levels::L049::Container::Command
