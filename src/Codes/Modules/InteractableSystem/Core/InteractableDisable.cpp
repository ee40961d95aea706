/*
 * Freezes an actor's body or its game input on request and reports the freeze to the start
 * listeners, in a different order for each: the body is stopped before they run, the input is
 * switched off after.
 */
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"

#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"
#include "Codes/Modules/InteractableSystem/Actors/CharacterInterfaces.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::InteractableSystem::Core {

using MorvLib::Core::Logger::D;

void InteractableDisable::DisableRigidbodySimulation(Levels::Common::Characters::Mover::AbstractMoverController* body,
                                                     Actors::InteractableActor* actor) {
    if (!body) {
        D::Err("cant find FreeMover in [" + gameObject().name() + " ], Abort Freeze Rigidbody.");
        return;
    }
    body->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
    // One-shot here: the list is taken before its listeners run, so one that registers a
    // listener for the next freeze keeps it.
    Utility::ActorActionList taken = std::move(OnDisableStart);
    // A moved-from list has no content to rely on, so it is emptied before a listener can add to
    // it.
    OnDisableStart.Clear();
    taken.Invoke(&body->transform(), actor);
}

void InteractableDisable::DisableInputControl(Actors::IInputUnit* controller, Actors::InteractableActor* actor) {
    if (!controller) return;
    engine::Component& unit = controller->UnitComponent();
    // Listeners are called before the input check below, so they hear of the request even when
    // that check returns early.
    OnDisableStart.Invoke(&unit.transform(), actor);
    if (!controller->GetInputController()) {
        D::Err("[" + unit.gameObject().name() + "] has no input controller, its input is not switched off.");
        return;
    }
    controller->SwitchInputEnabled(false);
}

}  // namespace Codes::Modules::InteractableSystem::Core
