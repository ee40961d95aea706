#pragma once
// ChangeHandStateCommand: sets HandState of the container's HandActorModel.
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class ChangeHandStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ChangeHandStateCommand(Model::EHand handState) : _handState(handState) {}

protected:
    // A container without the model is logged as an error and left alone.
    void OnExecute() override;

private:
    Model::EHand _handState;
};

}  // namespace Codes::Levels::Common::FrameworkContainer
