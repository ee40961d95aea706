#pragma once
// The walking hero of the levels where the player steers him freely: his body, input and free
// mover, and the reach he touches things with.
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine
namespace Codes::Modules::InputSystem {
class GameInput;
}
namespace Codes::Levels::Common::Characters::Mover {
class DefaultSpineFreeMoverController;
}
namespace Codes::Modules::InteractableSystem::Actors {
class InteractableActor;
}

namespace Scenes::Templates {

struct FreeWalker {
    engine::Rigidbody2D& body;
    Codes::Modules::InputSystem::GameInput& input;
    Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController& mover;
};

// On `hero`: a floating body with `drag`, his game input and the free mover that drives the body
// (its skeleton and speeds are the level's to set).
FreeWalker AddFreeWalker(engine::GameObject& hero, float drag = 4.0f);

// The hero's reach on a child "AdamReach" at `localPosition`: a trigger circle of `radius` whose
// actor touches the closest thing in the plane, with the hint cloud `hintAbove` over the actor. A
// child of its own, since the level's interactables turn away an actor on the hero's own object.
Codes::Modules::InteractableSystem::Actors::InteractableActor& AddReachOnChild(engine::GameObject& hero,
                                                                              const engine::Vector3& localPosition,
                                                                              float radius, float hintAbove);

}  // namespace Scenes::Templates
