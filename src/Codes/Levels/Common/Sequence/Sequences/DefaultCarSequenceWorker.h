#pragma once
// The worker of car sequences: every car node first puts its car back at the car's start, then
// drives it to the node's end target or end position with the wheels turning at 300.
#include "Codes/Levels/Common/Sequence/Sequences/InActionSequenceMoverUnit.h"

namespace Codes::Levels::Common::Sequence::Sequences {

class DefaultCarSequenceWorker : public Base::ISequenceWorker<InActionSequenceMoverUnit> {
public:
    static constexpr float kWheelSpeed = 300.0f;
    // A node without a car is an authoring error: logged, nothing is driven.
    void OnSequenceItemDataExecute(InActionSequenceMoverUnit& node) override;
};

}  // namespace Codes::Levels::Common::Sequence::Sequences
