/*
 * Keeps the pencil on the desk in step with the hand: a press on it only sends PickUpPencil, and
 * the notifications that arrive then hide, move or show the object. One timer delays the hiding,
 * and each handled notification drops it first.
 */
#include "Codes/Levels/L004/Hands/PencilInteractable.h"

#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/TweenAnimation.h"

namespace Codes::Levels::L004::Hands {

using ECommandType = Container::Command::MiddleViewHandCommand::ECommandType;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void PencilInteractable::Start() {
    initialLocalPosition = transform().localPosition();
    // Cleared on destroy, not on deactivation: the hidden pencil must still hear PutDownPencil to
    // come back.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Events::NotifyHandEventArgs>::Create(this, &PencilInteractable::OnHandEvent));
}

void PencilInteractable::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    Send<Container::Command::MiddleViewHandCommand>(ECommandType::PickUpPencil);
}

void PencilInteractable::OnHandEvent(MorvLib::Module::SimpleEvent::Sender, const Container::Events::NotifyHandEventArgs& args) {
    switch (args.commandType) {
        case ECommandType::ExitMiddleView:
            // A hide still pending would switch the pencil off again after it is shown here.
            pickUpTimer.Dispose();
            transform().SetLocalPosition(initialLocalPosition);
            gameObject().SetActive(true);
            break;
        case ECommandType::PickUpPencil:
        case ECommandType::ReplaceEraserWithPencil:
            pickUpTimer.Dispose();
            // Leaves the pencil visible while the hand moves to it.
            pickUpTimer = engine::AttachTimer(*this, pickupDelay, [this] { gameObject().SetActive(false); });
            break;
        case ECommandType::PutDownPencil:
        case ECommandType::ReplacePencilWithEraser:
            pickUpTimer.Dispose();
            // Moved while still hidden, so it doesn't appear at its old place first.
            if (auto* place = putDownPosition.get()) transform().SetPosition(place->position());
            gameObject().SetActive(true);
            if (auto* tweens = gameObject().GetComponent<engine::TweenAnimation>()) tweens->RestartAll();
            break;
        default: break;
    }
}

}  // namespace Codes::Levels::L004::Hands
