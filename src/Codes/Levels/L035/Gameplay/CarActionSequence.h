#pragma once
// The cars of the crossing: a timed list of AutoCar nodes. Each node waits its own time,
// counted from the frame the previous node ran (the first one from the end of the sequence's
// start delay), then sends its car to its target; a node without a car only takes its place in
// the timing. At most one node runs per frame, and each runs once: a sequence started again
// after it completed drives no car.
#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L035::Gameplay {

class AutoCar : public Common::Sequence::Base::BaseSequenceItemData {
public:
    static constexpr float kWheelSpeed = 300.0f;

    // Scene data.
    float waitDuration = 0.0f;    // seconds from the previous node
    float movingDuration = 0.0f;  // seconds of the drive
    engine::Ref<Common::MiscItem::MovingCarItem> carItem;  // may be empty
    engine::Ref<engine::Transform> endTarget;               // its local position is the goal

    // Ready once `elapsed` reaches waitDuration (a node of 0 runs the first frame it is asked).
    bool IsReadyToExecute(float elapsed) const override { return elapsed >= waitDuration; }
    // The worker is not used: the car drives to endTarget in movingDuration seconds (a car still
    // driving ignores it, and so does a node without a car or a target).
    void ExecuteWith(Common::Sequence::Base::ISequenceWorkerBase* worker) override;
};

class CarActionSequence : public Common::Sequence::Base::BaseActionSequence<AutoCar> {};

}  // namespace Codes::Levels::L035::Gameplay
