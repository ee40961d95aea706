/*
 * Gives the door, window, fireplace, bed and sock a shared two-part interaction: WalkThere sends
 * Adam to the item's target, and the item's own lambda does the work on arrival. Door, window and
 * fireplace read the model at that moment and send the opposite value as a command, so the new
 * state reaches other components through the model. Window, fireplace and sock also pass a second
 * lambda, which sends Adam back to idle when the walk's freeze ends. Shake events move the door or
 * window only and leave the model alone.
 */
#include "Codes/Levels/L022/Interaction/RoomInteractables.h"

#include "Codes/Levels/L022/WaitForGiftMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L022::Interaction {

using Container::EAdamState;
using Modules::InteractableSystem::Actors::InteractableActor;
using Modules::InteractableSystem::Utility::ActorAction;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

namespace {

// Walks Adam to the item's walk-to target, his body and input frozen for the walk. `onArrival`
// (run with his actor) is the arrival callback; `onFreed`, when given, runs once when the
// walk's freeze ends.
template <class T, class FArrive>
void WalkThere(T& item, InteractableActor* actor, FArrive onArrival, std::function<void(WaitForGiftMainActorController&)> onFreed = {}) {
    // A missing actor, main controller or move target ends the interaction here without a walk, so
    // neither callback runs.
    if (!actor) return;
    auto* adam = actor->GetMainController<WaitForGiftMainActorController>();
    auto* target = item.interactableMoveTarget.get();
    if (!adam || !target) return;
    // The callbacks run later, so Adam is held by Ref and looked up again when each one fires.
    engine::Ref<WaitForGiftMainActorController> adamRef(adam);
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(&item, [adamRef, onArrival] {
        if (auto* a = adamRef.get()) onArrival(*a);
    }));
    // Only an empty std::function is skipped, as with the bed, which passes none. The door's
    // lambda has an empty body but still counts as given, so it is registered.
    if (onFreed)
        target->OnCompleteDisableInput(ActorAction::Bind(&item, [adamRef, onFreed](engine::Transform*, InteractableActor*) {
            if (auto* a = adamRef.get()) onFreed(*a);
        }));
    // Must come after the registrations, or a walk that ends at once would miss them.
    adam->MoveToTarget(target, true);
}

// "ForceBackToIdle" when the way's animation is off its idle state on layer 0.
void BackToIdleState(engine::Animator* animator, const std::string& idle, const std::string& trigger) {
    // The state is tested first so that an animator already in idle gets no trigger, which could
    // otherwise stay set and fire later.
    if (animator && !animator->GetCurrentAnimatorStateInfo(0).IsName(idle)) animator->SetTrigger(trigger);
}

void ShakeObject(engine::Transform* t) {
    if (t) tween::ShakePosition(*t, 0.5f, 0.1f, {.vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true});
}

}  // namespace

void DoorInteractable::OnInitialize() {
    Container::WaitForGiftInteractable::OnInitialize();
    // The handler captures this, so the subscription has to end with the component.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShakeDoorEventArgs>::Create(this, [this](Sender, const Event::NotifyShakeDoorEventArgs&) { Shake(); }));
}

void DoorInteractable::Shake() { ShakeObject(doorTransform.get()); }

void DoorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    // The actor may still be null here; WalkThere makes that check before anything uses the Ref.
    engine::Ref<InteractableActor> actorRef(actor);
    WalkThere(
        *this, actor,
        [this, hit, actorRef](WaitForGiftMainActorController& adam) {
            InteractableItemStatic::InteractWith(hit, actorRef.get());
            adam.StandByDoor();
            auto* model = Container::WaitForGiftContainer::LiveModel();
            // Read on arrival and not at the touch, since the state may change during the walk.
            // Without a model the door counts as unlocked.
            const bool locked = model && model->isDoorLocked.Value();
            // locked is the state before this interaction. If it is true, the leaf turns to
            // doorOpenRotateY and isDoorLocked becomes false; if it is false, the leaf turns to 0
            // and isDoorLocked becomes true.
            if (auto* leaf = doorTransform.get())
                tween::LocalRotate(*leaf, {0, locked ? doorOpenRotateY : 0.0f, 0}, 0.2f, engine::RotateMode::Shortest);
            Send<Command::ChangeDoorLockStateCommand>(!locked);
            D::Log(locked ? "Unlock the door" : "Lock the door");
            BackToIdleState(animator.get(), idleStateName, forceBackToIdleTrigger);
        },
        [](WaitForGiftMainActorController&) {});
}

void WindowInteractable::OnInitialize() {
    Container::WaitForGiftInteractable::OnInitialize();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShakeWindowEventArgs>::Create(this, [this](Sender, const Event::NotifyShakeWindowEventArgs&) { Shake(); }));
}

void WindowInteractable::Shake() { ShakeObject(windowRoot.get()); }

void WindowInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    engine::Ref<InteractableActor> actorRef(actor);
    WalkThere(
        *this, actor,
        [this, hit, actorRef](WaitForGiftMainActorController& adam) {
            InteractableItemStatic::InteractWith(hit, actorRef.get());
            auto* model = Container::WaitForGiftContainer::LiveModel();
            // A shut window (isWindowLocked true) is about to open: false is sent and the panes
            // narrow to x scale 0.6. An open one sends true and goes back to 1. The value is kept
            // in a local because the command changes the model before the tween, log and pose use
            // it.
            const bool opening = model && model->isWindowLocked.Value();
            Send<Command::ChangeWindowLockStateCommand>(!opening);
            if (auto* panes = windowRoot.get())
                tween::ScaleX(*panes, opening ? 0.6f : 1.0f, windowAnimationDuration).SetDelay(windowAnimationDelay);
            D::Log(opening ? "Open Window" : "Close Window");
            adam.StandByWindow(opening);
            BackToIdleState(animator.get(), idleStateName, forceBackToIdleTrigger);
        },
        [](WaitForGiftMainActorController& adam) { adam.BackToIdle(); });
}

void FireplaceInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    engine::Ref<InteractableActor> actorRef(actor);
    WalkThere(
        *this, actor,
        [this, hit, actorRef](WaitForGiftMainActorController& adam) {
            InteractableItemStatic::InteractWith(hit, actorRef.get());
            // isLeft only chooses the pose; either side toggles the same isFireOn.
            adam.StandByFireplace(isLeft);
            auto* model = Container::WaitForGiftContainer::LiveModel();
            // Without a model the inner test is false, so the value sent is true.
            Send<Command::ChangeFireStateCommand>(!(model && model->isFireOn.Value()));
        },
        [](WaitForGiftMainActorController& adam) { adam.BackToIdle(); });
}

void BedInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* model = Container::WaitForGiftContainer::LiveModel();
    // Without the OnBed test, a touch while Adam lies in bed would send him on the walk again. A
    // missing model does not block the walk.
    if (!actor || (model && model->adamState.Value() == EAdamState::OnBed)) return;
    engine::Ref<InteractableActor> actorRef(actor);
    WalkThere(*this, actor, [this, hit, actorRef](WaitForGiftMainActorController&) {
        InteractableItemStatic::InteractWith(hit, actorRef.get());
        // Sent on arrival, so the bed view's transition starts only once the walk is over.
        Send<Command::ChangeAdamStateCommand>(EAdamState::OnBed);
    });
}

// Arrival only sets the pose and runs the base interaction. The sock itself changes in the second
// callback, when the freeze ends, just before Adam goes back to idle.
void SockInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    engine::Ref<InteractableActor> actorRef(actor);
    WalkThere(
        *this, actor,
        [this, hit, actorRef](WaitForGiftMainActorController& adam) {
            adam.StandBySock();
            InteractableItemStatic::InteractWith(hit, actorRef.get());
        },
        [this](WaitForGiftMainActorController& adam) {
            ChangeSock();
            adam.BackToIdle();
        });
}

// Steps to the next picture and wraps at the end. With four sprites, index 2 becomes 3, which
// unlocks the achievement and shows the last picture; the next call makes it 4, which wraps to 0.
void SockInteractable::ChangeSock() {
    if (auto* p = poof.get()) p->Play();
    ++sockIndex;
    const int count = static_cast<int>(sockList.size());
    if (sockIndex == count - 1) UnlockAchievement("L022_A1");
    if (sockIndex >= count) sockIndex = 0;
    auto* picture = sockSpriteRenderer.get();
    // With an empty list the index is back at 0 and 0 < 0 fails, so no element is read. The poof
    // and the wobble still play.
    if (picture && sockIndex < count) picture->SetSprite(sockList[static_cast<size_t>(sockIndex)]);
    if (picture) tween::PunchRotation(picture->transform(), {0, 0, 10}, 2.0f, 2, 1.0f);
}

}  // namespace Codes::Levels::L022::Interaction
