#pragma once
// Marker components without data: a trigger filter or a ray cast recognises the collider of the
// object by the component's presence. DirtLocator marks ground where a distance marker can be
// planted, CarGroundingLocator the ground under the car, TireColliderLocator the loose tyre's collider (the crows look for it).
#include "engine/scene/Component.h"

namespace Codes::Levels::L074::Gameplay {

class DirtLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(DirtLocator)
};

class CarGroundingLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(CarGroundingLocator)
};

class TireColliderLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(TireColliderLocator)
};

}  // namespace Codes::Levels::L074::Gameplay
