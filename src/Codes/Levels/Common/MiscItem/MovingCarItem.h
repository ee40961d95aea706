#pragma once
// MovingCarItem: the stock vehicle prop. MoveTo drives `carLocator` (the item's own transform
// when empty) in a straight, linear move to a local position, turning the wheels about their own
// z axis while it drives and telling the car's animator "Start" and, on arrival, "Stop".
//
// - A MoveTo while driving is dropped: the car goes on to its first target.
// - The wheel speed is fixed when the item starts (negated with reverseWheels); the speed a
//   MoveTo passes is stored in `wheelSpeed` and so only counts when it comes before the start.
// - MoveTo(target) drives to the target's local position, taken unchanged in carLocator's
//   parent space.
// - Stop ends the drive where the car is, without "Stop": the animator stays in its driving
//   state. ResetCar puts the car back at its start position and the animator into its default
//   state, and neither stops a drive nor ends it: the running move puts the car back on its path.
// - Without an animator on the object or below it, the start logs "Car animator is null" once
//   and the car drives without triggers.
#include <vector>

#include "Codes/Levels/Common/MiscItem/Abstracts/AbstractCarMoverUnit.h"
#include "Codes/Modules/AudioSystem/Units/SampleUnitSources.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::MiscItem {

class MovingCarItem : public Abstracts::AbstractCarMoverUnit, public ::Codes::Modules::AudioSystem::Units::ISampleMovingCar {
public:
    ENGINE_TYPE_NAME(MovingCarItem)

    engine::Ref<engine::Animator> carAnimator;
    engine::Ref<engine::Transform> carLocator;
    std::vector<engine::Ref<engine::Transform>> wheels;
    bool reverseWheels = false;
    // Degrees per second.
    float wheelSpeed = 300.0f;

    void MoveTo(engine::Transform& target, float duration, float wheelSpeed) override;
    void MoveTo(const engine::Vector3& localPosition, float duration, float wheelSpeed) override;
    void ResetCar() override;
    void Stop();
    bool IsMoving() const override { return isMoving_; }

    const engine::Vector3& startLocalPosition() const { return startLocalPosition_; }
    float signedWheelSpeed() const { return signedWheelSpeed_; }

    void Start() override;

protected:
    engine::Transform& locator() { return carLocator ? *carLocator : transform(); }

private:
    void StepWheels();

    engine::Vector3 startLocalPosition_;
    bool isMoving_ = false;
    float signedWheelSpeed_ = 300.0f;
};

}  // namespace Codes::Levels::Common::MiscItem
