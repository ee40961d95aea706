/*
 * Gives an item an interact event and a way to freeze the actor who uses it. An interaction runs
 * the base behaviour first and the listeners afterwards, so listeners act on an actor the base has
 * already dealt with. Freezing looks up the actor's controllers and hands them to the item's
 * disable component, which does the actual work.
 */
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"

#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"
#include "Codes/Modules/InteractableSystem/Actors/CharacterInterfaces.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::InteractableSystem::Interactables {

using Levels::Common::Characters::Mover::AbstractMoverController;
using MorvLib::Core::Logger::D;

void InteractableItemStatic::Awake() {
    InteractableBase::Awake();
    interactionType = EInteractionType::Static;
    // An event that is already present is kept, together with its listeners.
    if (!interactEvent) interactEvent = std::make_shared<InteractEvent>();
    interactEvent->AddListener(*this, [this](Actors::InteractableActor* actor) { LogInteraction(actor); });
}

void InteractableItemStatic::InteractWith(const engine::RaycastHit2D& hit, Actors::InteractableActor* actor) {
    InteractableBase::InteractWith(hit, actor);
    // Holding a copy lets a listener destroy the item, which resets the member, without ending the
    // event in mid-call.
    if (auto event = interactEvent) event->Invoke(actor);
}

void InteractableItemStatic::FreezeActor(Actors::InteractableActor* actor) {
    Actors::IMainActor* main = actor ? actor->GetMainController<Actors::IMainActor>() : nullptr;
    AbstractMoverController* mover = main ? main->UnitComponent().GetComponent<AbstractMoverController>() : nullptr;
    Core::InteractableDisable* disable = interactableDisable.get();
    // Tested before the missing component is reported, so an item that freezes nothing needs no
    // InteractableDisable.
    if (freezeType == Core::EFreezeType::None) return;
    if (!disable) {
        D::Err("[" + gameObject().name() + "] freezes the actor but has no InteractableDisable. Abort Freeze.");
        return;
    }
    switch (freezeType) {
        // Without an actor or a main controller the mover is null here, and it is passed on as it
        // is; the same goes for main below.
        case Core::EFreezeType::RigidOnly: disable->DisableRigidbodySimulation(mover, actor); break;
        case Core::EFreezeType::InputOnly: disable->DisableInputControl(main, actor); break;
        case Core::EFreezeType::RigidWithInput:
            disable->DisableRigidbodySimulation(mover, actor);
            disable->DisableInputControl(main, actor);
            break;
        default: break;
    }
}

void InteractableItemStatic::OnDestroy() {
    if (interactEvent) interactEvent->RemoveAllListeners();
    interactEvent.reset();
}

void InteractableItemStatic::LogInteraction(Actors::InteractableActor*) {
    D::Info("interacts with [" + gameObject().name() + "]", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace Codes::Modules::InteractableSystem::Interactables
