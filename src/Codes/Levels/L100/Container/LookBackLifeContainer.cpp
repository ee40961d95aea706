/*
 * Both commands let the base class write the value first and then log what the model holds, read
 * back from it and not from the argument; without a model they log nothing.
 */
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L100::Container::Command {

using MorvLib::Core::Logger::D;

void SwitchAdamStateCommand::OnExecute() {
    SetModelCommand::OnExecute();
    if (auto* model = Kit::ModelOf<Model::LookBackLifeModel>(*this))
        D::Info(engine::Format("Adam state became: {0}", model->AdamState.Value()));
}

void SwitchGalleryCommand::OnExecute() {
    SetModelCommand::OnExecute();
    if (auto* model = Kit::ModelOf<Model::LookBackLifeModel>(*this))
        D::Info(engine::Format("Gallery became: {0}", model->CurrentGallery.Value()));
}

}  // namespace Codes::Levels::L100::Container::Command
