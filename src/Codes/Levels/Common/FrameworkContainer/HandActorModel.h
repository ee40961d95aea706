#pragma once
// HandActorModel: the state of a level's hand actor (idle or pointing).
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::Common::FrameworkContainer::Model {

class HandActorModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EHand> HandState{EHand::Idle};

protected:
    void OnInit() override {}
};

}  // namespace Codes::Levels::Common::FrameworkContainer::Model
