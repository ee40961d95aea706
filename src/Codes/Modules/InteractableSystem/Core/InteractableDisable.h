#pragma once
// InteractableDisable: the freeze that an interactable or a walk-to target asks for. It stops the
// main actor's body (kept in the simulation with every constraint set) or switches its game input
// off, and tells its listeners: OnDisableStart when a freeze starts, OnDisableCompleted when a
// walk's freeze has been released (fired and cleared by the walk).
//
// A rigidbody freeze takes the start listeners (the list is empty from then on, so a listener may
// register one for the next freeze) and calls them; an input freeze leaves them
// registered, so an input-only item frozen twice calls a listener registered once both times.
#include "Codes/Modules/InteractableSystem/Utility/InteractionSystemEvent.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Characters::Mover {
class AbstractMoverController;
}
namespace Codes::Modules::InteractableSystem::Actors {
class IInputUnit;
}

namespace Codes::Modules::InteractableSystem::Core {

class InteractableDisable : public engine::Component {
public:
    ENGINE_TYPE_NAME(InteractableDisable)

    Utility::ActorActionList OnDisableCompleted;
    Utility::ActorActionList OnDisableStart;

    // Adds the action to OnDisableStart (once, at the end); a null action changes nothing.
    InteractableDisable& OnStartFreeze(const Utility::ActorAction& action) {
        OnDisableStart.AddUnique(action);
        return *this;
    }
    // The same for OnDisableCompleted.
    InteractableDisable& OnCompleteFreeze(const Utility::ActorAction& action) {
        OnDisableCompleted.AddUnique(action);
        return *this;
    }

    // Without a body: an error, nothing frozen, no listener called.
    void DisableRigidbodySimulation(Levels::Common::Characters::Mover::AbstractMoverController* body,
                                    Actors::InteractableActor* actor);
    // Without a controller: nothing, silently. A controller without an input component is
    // reported (its input cannot be switched off) after the start listeners ran.
    void DisableInputControl(Actors::IInputUnit* controller, Actors::InteractableActor* actor);
};

}  // namespace Codes::Modules::InteractableSystem::Core
