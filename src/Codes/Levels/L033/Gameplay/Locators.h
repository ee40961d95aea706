#pragma once
// The area markers of L033, components without data.
//
// PlaneScreenLocator: a collider of the seat-back screen's touch area; the hand counts as on the
// screen while it touches one (map drags and map spots need it).
// BucketLocator: the bucket's area; while the hand touches it, its presses are ignored.
#include "engine/scene/Component.h"

namespace Codes::Levels::L033::Gameplay {

class PlaneScreenLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(PlaneScreenLocator)
};

class BucketLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(BucketLocator)
};

}  // namespace Codes::Levels::L033::Gameplay
