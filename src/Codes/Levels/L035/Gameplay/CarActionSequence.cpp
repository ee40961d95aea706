/*
 * Turns a due node of the timed list into one MoveTo call on its car.
 */
#include "Codes/Levels/L035/Gameplay/CarActionSequence.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L035::Gameplay {

void AutoCar::ExecuteWith(Common::Sequence::Base::ISequenceWorkerBase*) {
    auto* car = carItem.get();
    // A missing car is allowed scene data and ends silently; a missing target gets logged.
    if (!car) return;
    auto* target = endTarget.get();
    if (!target) {
        MorvLib::Core::Logger::D::Err("AutoCar: the car " + car->gameObject().name() + " has no end target; it stays");
        return;
    }
    car->MoveTo(*target, movingDuration, kWheelSpeed);
}

}  // namespace Codes::Levels::L035::Gameplay
