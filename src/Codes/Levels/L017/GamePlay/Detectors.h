#pragma once
// The street's markers: each marks the trigger collider on its own object; whoever touches it
// looks for the component there. And FixedHardFollow, which pins the in-car hand to the crank's
// grip each physics step while it is enabled.
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L017::GamePlay {

// The front of a car that moves along the street.
class CarHeadDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(CarHeadDetector)
};
// The spot in front of the family car's open door (shown when the car drives off).
class CarDoorFrontDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(CarDoorFrontDetector)
};
// Where a carried Adam is put back.
class RespawnZoneDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(RespawnZoneDetector)
};
// The pond.
class PondDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PondDetector)
};
// A camera zone: entering it moves the street camera to cameraPosition.
class CameraPositionZoneDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(CameraPositionZoneDetector)
    Container::ECameraPosition cameraPosition = Container::ECameraPosition::Down;
    Container::ECameraPosition GetCameraPosition() const { return cameraPosition; }
};

// Each physics step while enabled, puts this object at the target's world position (rotation
// untouched); without a target, or once it is gone, it leaves the object where it is.
class FixedHardFollow : public engine::Component {
public:
    ENGINE_TYPE_NAME(FixedHardFollow)
    engine::Ref<engine::Transform> target;
    void SetTarget(engine::Transform* t) { target = t; }
    void FixedUpdate() override {
        if (auto* t = target.get()) transform().SetPosition(t->position());
    }
};

}  // namespace Codes::Levels::L017::GamePlay
