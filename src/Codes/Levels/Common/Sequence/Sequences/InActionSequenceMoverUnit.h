#pragma once
// The sequence node that drives a car: its worker puts the car back at its start and drives it
// to endTarget (isUseEndTarget) or to endLocalPosition in movingDuration seconds.
#include "Codes/Levels/Common/MiscItem/Abstracts/AbstractCarMoverUnit.h"
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Sequence::Sequences {

class InActionSequenceMoverUnit : public Base::BaseSequenceItemData {
public:
    engine::Ref<MiscItem::Abstracts::AbstractCarMoverUnit> moveCarUnit;
    float movingDuration = 0.0f;
    engine::Vector3 endLocalPosition{-100.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> endTarget;
    bool isUseEndTarget = false;

    void ExecuteWith(Base::ISequenceWorkerBase* worker) override { HandTo(worker, *this); }
};

}  // namespace Codes::Levels::Common::Sequence::Sequences
