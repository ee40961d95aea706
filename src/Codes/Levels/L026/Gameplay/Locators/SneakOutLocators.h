#pragma once
// The markers of level L026: plain components put on scene colliders so that the level's trigger
// and contact handlers can tell what they met, by asking whether the other collider's own object
// carries one (not its parents). One collider may carry several; a collider with none is ignored
// by every handler that filters on them.
//   AdamBodyLocator        Adam's body collider (the shells vanish on it)
//   AdamHeadLocator        Adam's head collider (the question cubes, the shells)
//   AutoShatterTriggerLocator  climb areas where the pot breaks by itself
//   GettingOverItAchievementEligibilityTriggerLocator  climb areas; `eligible` is the area's say
//   GettingOverItSurfaceLocator  the climbing course's colliders
//   GroundLocator          the floors (Adam's feet sensor)
//   PotLocator             the worn pot's collider (the climb cameras, the parents' sight)
//   ShellBounceTriggerLocator  the shells' turning walls
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L026::Gameplay::Locators {

class AdamBodyLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamBodyLocator)
};
class AdamHeadLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamHeadLocator)
};
class AutoShatterTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(AutoShatterTriggerLocator)
};
class GettingOverItAchievementEligibilityTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(GettingOverItAchievementEligibilityTriggerLocator)
    bool eligible = false;
};
class GettingOverItSurfaceLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(GettingOverItSurfaceLocator)
};
class GroundLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(GroundLocator)
};
class PotLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(PotLocator)
};
class ShellBounceTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ShellBounceTriggerLocator)
};

// Whether the collider's own object carries the marker T (a null collider carries none).
template <class T>
bool Carries(const engine::Collider2D* c) {
    return c && c->gameObject().GetComponent<T>() != nullptr;
}

}  // namespace Codes::Levels::L026::Gameplay::Locators
