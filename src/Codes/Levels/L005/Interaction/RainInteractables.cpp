/*
 * Turns Adam's touches into walks, local animations and commands to the level's container. The pug
 * and window handlers work in two steps: they bind an arrival handler to the move target, then
 * send Adam there, and the command goes out when he arrives. Picking up a running pug and taking
 * the leaf send their command at once. The arcade and the door keep their state in a flag of their
 * own and send no command.
 */
#include "Codes/Levels/L005/Interaction/RainInteractables.h"

#include "Codes/Levels/L005/Container/ViewController/LeafAndBubbles.h"
#include "Codes/Levels/L005/WaitRainStopMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L005::Interaction {

using Container::Model::EAdamHoldingStatus;
using Container::Model::EPetDir;
using Container::Model::EPugState;
using Container::Model::EViewState;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;
namespace tween = engine::tween;

namespace {
// A null actor gives a null result, so callers need one check to cover both a missing actor and a
// missing controller.
WaitRainStopMainActorController* MainActorOf(InteractableActor* actor) {
    return actor ? actor->GetMainController<WaitRainStopMainActorController>() : nullptr;
}
}  // namespace

void PugInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    auto* pug = ModelViewControllerExtension::GetModel<Container::Model::WaitRainPugModel>(*this);
    if (!pug) return;
    switch (pug->pugState.Value()) {
        case EPugState::Idle: {
            auto* adam = MainActorOf(actor);
            auto* target = interactableMoveTarget.get();
            if (!adam || !target) return;
            // The collider stays off through the walk and the petting; the main actor's OnPetDog
            // turns it on again when petDuration is over.
            adam->EnableCollider(false);
            engine::Ref<WaitRainStopMainActorController> adamRef(adam);
            // Bound before MoveToTarget starts the walk, so the handler is in place however soon
            // Adam arrives. It runs later, so Adam is held through a Ref and tested again before
            // use.
            target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this, adamRef] {
                Send<Command::PetDogCommand>(petDuration, petDir == EPetDir::Left);
                if (adamRef) adamRef->ForceIdle();
            }));
            adam->MoveToTarget(target, true);
            break;
        }
        case EPugState::Chasing:
            Send<Command::SwitchAdamHoldingStatusCommand>(EAdamHoldingStatus::HoldingPug);
            break;
        case EPugState::Held:
        case EPugState::ForcedChasing: break;
    }
}

void ArcadeInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor || wobbling) return;
    // The flag drops further touches until the timer clears it, so the trigger cannot be set again
    // in the middle of a wobble.
    wobbling = true;
    RxTimerExtension::AttachRxTimer(*this, wobbleTime, [this] { wobbling = false; });
    if (auto* a = wobbleAnimator.get()) a->SetTrigger(kWobble);
}

void DoorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (open) return;
    if (auto* leaf = door.get()) {
        // The flag turns true when the swing completes, not when it starts, and the edge object
        // stays active until then. With the defaults the edge goes after 1 s, with the door at 40
        // degrees.
        tween::Rotate(*leaf, {0, rotAmount, 0}, openTime)
            .SetEase(engine::Ease::InOutCubic)
            .SetTarget(*this)
            .OnComplete([this] {
                open = true;
                if (auto* e = edge.get()) e->gameObject().SetActive(false);
            });
    }
    PlaySound(Sounds::L005_Door_Open);
}

void KappaInteractable::OnInitialize() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyLeafBlownArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyLeafBlownArgs&) { gameObject().SetActive(false); }));
}

void KappaInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = MainActorOf(actor);
    // The status and the leaf object travel separately: the status drives Adam's pose and splash
    // particles through his model subscriptions, while AddKappaLeaf gives him the controller that
    // ReleaseLeaf needs to let the leaf go.
    Send<Command::SwitchAdamHoldingStatusCommand>(EAdamHoldingStatus::HoldingLeaf);
    if (adam && kappaLeaf) adam->AddKappaLeaf(*kappaLeaf);
    PlaySound(Sounds::L005_Leaf_Taken);
}

void WindowInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = MainActorOf(actor);
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    // The view changes on arrival, not on touch. Without Adam or a move target the method has
    // already returned, so the view stays as it was.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] {
        Send<Command::SwitchViewStateCommand>(EViewState::LookingThroughWindow);
    }));
    adam->MoveToTarget(target, true);
}

}  // namespace Codes::Levels::L005::Interaction
