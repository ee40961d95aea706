/*
 * Turns Adam's clicks on doors, fences, the stage light and trophies into walks, model changes and
 * level events. Each InteractWith runs the base handling first, then its own checks, so a failed
 * check still leaves the base part done. Doors and fences work in stages, with the later steps
 * bound as handlers that run when a movement ends. Trophies instead change at once and keep their
 * podium place so that they can be put back.
 */
#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/L013/WaitForAwardMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L013::Interaction {

using Container::EAdamStandingPlace;
using Container::EDoorPlace;
using Container::ELightStatus;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace Command = Container::Command;

namespace {
WaitForAwardMainActorController* MainActorOf(InteractableActor* actor) {
    return actor ? actor->GetMainController<WaitForAwardMainActorController>() : nullptr;
}
// For callbacks that receive no actor; gives null when the game manager is gone.
WaitForAwardMainActorController* Adam() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    return manager ? manager->GetMainActor<WaitForAwardMainActorController>() : nullptr;
}
}  // namespace

// Passing a door takes two movements: WalkToDoor brings Adam to the door, then its handler sends
// him to interactableMoveTarget, whose completion runs OnDoorPass. That last handler is bound
// before either movement starts, so the arrival cannot be missed.
void DoorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* adam = MainActorOf(actor);
    if (!adam) return;
    if (auto* target = interactableMoveTarget.get())
        target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnDoorPass(); }));
    // The walk takes time, so Adam is held as a Ref and checked again when it ends.
    engine::Ref<WaitForAwardMainActorController> adamRef(adam);
    adam->WalkToDoor(transform().position(), walkToDoorSpeed, engine::LiveHandler<void()>::Bind(this, [this, adamRef] {
                         if (auto* a = adamRef.get()) a->MoveToTarget(interactableMoveTarget.get(), true);
                     }));
    adam->appearTarget = appearTarget;
    ModelViewControllerExtension::SendCommand(*this, Command::OpenDoorCommand(doorPlace));
}

// Runs on the far side, so it opens the opposite door. For a Stage door, InteractWith opened
// Stage; this opens Catwalk and sets OnCatwalk. A Catwalk door opens Stage and sets OnGround.
void DoorInteractable::OnDoorPass() {
    if (auto* adam = Adam()) adam->SetSortingLayer(Brinvale::Constants::SortingLayerId::Middle());
    const bool stage = doorPlace == EDoorPlace::Stage;
    ModelViewControllerExtension::SendCommand(*this, Command::OpenDoorCommand(stage ? EDoorPlace::Catwalk : EDoorPlace::Stage));
    ModelViewControllerExtension::SendCommand(
        *this, Command::SwitchAdamStandingPlaceCommand(stage ? EAdamStandingPlace::OnCatwalk : EAdamStandingPlace::OnGround));
}

void FenceInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* adam = MainActorOf(actor);
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    engine::Ref<WaitForAwardMainActorController> adamRef(adam);
    // Adam first reaches this fence's own target; only then does he walk on to the other fence's
    // position and the toggle event goes out. Without a paired fence he stops at the target and
    // nothing is toggled.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this, adamRef] {
        auto* a = adamRef.get();
        auto* other = otherFenceInteractable.get();
        if (!a || !other) return;
        a->WalkThroughFence(other->transform().position(), walkSpeed);
        ModelViewControllerExtension::SendCommand(*this, Command::ToggleFenceCommand());
    }));
    adam->MoveToTarget(target, true);
}

void SpotlightInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* model = Container::WaitForAwardContainer::LiveModel();
    // The light can be boarded only in ManualControl, so a click during a sweep or a nominee's
    // call changes nothing here.
    if (!model || model->LightStatus.Value() != ELightStatus::ManualControl) return;
    // Set before the light's status, so listeners to AdamControl already find Adam OnLight in the
    // model.
    ModelViewControllerExtension::SendCommand(*this, Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::OnLight));
    ModelViewControllerExtension::SendCommand(*this, Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
}

// Records the podium place before anyone can take the trophy, then hides it. RestoreToPodium
// depends on these values and does not show the object itself.
void TrophyInteractable::OnInitialize() {
    podiumParent = transform().parent();
    podiumLocalPosition = transform().localPosition();
    if (auto* picture = trophyRenderer.get()) rendererLocalPosition = picture->transform().localPosition();
    gameObject().SetActive(false);
}

void TrophyInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* adam = MainActorOf(actor);
    if (!adam) return;
    // The event is sent last, so its listeners find the trophy already taken, its trigger off and
    // its picture centred.
    adam->StealTrophy(*this);
    if (auto* trigger = interactionTrigger.get()) trigger->SetEnabled(false);
    if (auto* picture = trophyRenderer.get()) picture->transform().SetLocalPosition({0, 0, 0});
    ModelViewControllerExtension::SendCommand(*this, Command::StoleTrophyCommand(trophyType));
}

// The same change of trigger and picture as in a theft, but without StoleTrophyCommand.
void TrophyInteractable::TakenByNominee() {
    if (auto* trigger = interactionTrigger.get()) trigger->SetEnabled(false);
    if (auto* picture = trophyRenderer.get()) picture->transform().SetLocalPosition({0, 0, 0});
}

void TrophyInteractable::RestoreToPodium() {
    if (auto* trigger = interactionTrigger.get()) trigger->SetEnabled(true);
    // The parent comes first because the local values below are measured from it. Only positions
    // were recorded; rotation and scale return to identity and one.
    transform().SetParent(podiumParent.get(), false);
    transform().SetLocalPosition(podiumLocalPosition);
    transform().SetLocalRotation(engine::Quaternion::identity());
    transform().SetLocalScale({1, 1, 1});
    if (auto* picture = trophyRenderer.get()) picture->transform().SetLocalPosition(rendererLocalPosition);
}

}  // namespace Codes::Levels::L013::Interaction
