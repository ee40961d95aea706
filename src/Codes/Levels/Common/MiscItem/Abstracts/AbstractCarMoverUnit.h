#pragma once
// The contract of anything that drives to a place like a car (the prop car, a stair-lift chair).
// Callers put the unit back at its start with ResetCar right before every drive, so drives can
// be replayed; the wheel speed is the spin rate of the wheels while driving.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::MiscItem::Abstracts {

class ICarMoverUnit {
public:
    virtual ~ICarMoverUnit() = default;
    // Drive to the target's local position in `duration` seconds.
    virtual void MoveTo(engine::Transform& target, float duration, float wheelSpeed) = 0;
};

class AbstractCarMoverUnit : public engine::Component, public ICarMoverUnit {
public:
    void MoveTo(engine::Transform& target, float duration, float wheelSpeed) override = 0;
    // Drive to a local position in `duration` seconds.
    virtual void MoveTo(const engine::Vector3& localPosition, float duration, float wheelSpeed) = 0;
    // Back at the start position at once.
    virtual void ResetCar() = 0;
};

}  // namespace Codes::Levels::Common::MiscItem::Abstracts
