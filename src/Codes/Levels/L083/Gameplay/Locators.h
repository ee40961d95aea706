#pragma once
// Marker components without data: the level's code recognises the object of a touched or hit
// collider by the presence of one of them.
#include "engine/scene/Component.h"

namespace Codes::Levels::L083::Gameplay::Locators {

// Adam's head collider: a falling item that hits it stuns him.
class AdamHeadLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamHeadLocator)
};
// The room's floor: a falling item shatters on it.
class FloorLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(FloorLocator)
};
// Adam's bow impact collider: the crack zone counts it.
class AdamImpactLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamImpactLocator)
};
// The escape trigger: Adam's body touching it starts the escape.
class EscapeTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(EscapeTriggerLocator)
};
// The exit of the head space.
class ExitHeadSpaceLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ExitHeadSpaceLocator)
};
// The skull wall of the head space: a word path ends there.
class AdamHeadSpaceSkullLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamHeadSpaceSkullLocator)
};

// A trident held by a head-space figure: a word path ends there.
class TridentLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(TridentLocator)
};
// A mirror held by a head-space figure: a word path is reflected there.
class MirrorLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(MirrorLocator)
};

}  // namespace Codes::Levels::L083::Gameplay::Locators
