/*
 * Applies relative changes to the ambient volume: a source that adds 15 to the initial 5 must
 * later send -15 to undo it, and without a model nothing happens.
 */
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L080::Container::Command {

using MorvLib::Core::Logger::D;

void SwitchAmbientVolumeCommand::OnExecute() {
    auto* m = Kit::ModelOf<Model::WaitInHospitalModel>(*this);
    if (!m) return;
    m->AmbientVolume.SetValue(m->AmbientVolume.Value() + volumeDelta);
    D::Info(engine::Format("Ambient volume became: {0}", m->AmbientVolume.Value()));
}

}  // namespace Codes::Levels::L080::Container::Command
