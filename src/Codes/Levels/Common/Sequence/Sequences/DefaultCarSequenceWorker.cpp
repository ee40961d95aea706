/*
 * Turns one car node into a reset followed by a drive, towards a transform or a local position
 * depending on isUseEndTarget.
 */
#include "Codes/Levels/Common/Sequence/Sequences/DefaultCarSequenceWorker.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::Common::Sequence::Sequences {

void DefaultCarSequenceWorker::OnSequenceItemDataExecute(InActionSequenceMoverUnit& node) {
    auto* car = node.moveCarUnit.get();
    if (!car) {
        MorvLib::Core::Logger::D::Err("the car sequence node has no car to drive");
        return;
    }
    // The reset comes before the target is checked, so a node lacking its end target still puts
    // the car back, logs the error and starts no drive.
    car->ResetCar();
    if (node.isUseEndTarget) {
        if (engine::Transform* target = node.endTarget.get()) {
            car->MoveTo(*target, node.movingDuration, kWheelSpeed);
        } else {
            MorvLib::Core::Logger::D::Err("the car sequence node drives to its end target, but it has none");
        }
    } else {
        car->MoveTo(node.endLocalPosition, node.movingDuration, kWheelSpeed);
    }
}

}  // namespace Codes::Levels::Common::Sequence::Sequences
