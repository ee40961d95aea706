/*
 * Shows and hides the walking hero together with its shadow and its physics body, forwards an
 * interaction press, and finds the hero's controller for other code. Each scene reference is
 * tested on its own, so a missing one skips just its own part.
 */
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Characters::Base {

void BaseAdamMainActorController::PerformInteraction() {
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

void BaseAdamMainActorController::ActivateAdamSpineController() {
    if (auto* s = shadow.get()) s->gameObject().SetActive(true);
    if (auto* mover = moverController.get()) {
        if (auto* spine = mover->spineController.get()) spine->ShowSpineAnimObject();
        // With isFrozen false the mover ignores the other two arguments: FreezeAll is not applied
        // here.
        mover->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeAll);
    }
}

void BaseAdamMainActorController::DeActivateAdamSpineController() {
    if (auto* s = shadow.get()) s->gameObject().SetActive(false);
    if (auto* mover = moverController.get()) {
        if (auto* spine = mover->spineController.get()) spine->HideSpineAnimObject();
        // Freezing also clears the stored request, so a direction held while hiding does not move
        // the figure once it is shown again.
        mover->FreezeRigidbodySimulation(true, false, engine::RigidbodyConstraints2D::FreezeAll);
    }
}

BaseAdamMainActorController* BaseAdamMainActorUtility::FindAdamController(
    engine::Transform* transform, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    if (actor) {
        if (auto* found = actor->GetMainController<BaseAdamMainActorController>()) return found;
    }
    return transform ? transform->gameObject().GetComponent<BaseAdamMainActorController>() : nullptr;
}

}  // namespace Codes::Levels::Common::Characters::Base
