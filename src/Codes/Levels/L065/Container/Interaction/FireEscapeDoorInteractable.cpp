/*
 * Plays a door's answer to Adam's touch, as a chain of tweens and callbacks that starts in
 * InteractWith. The locked branch runs RattleLockedDoor, CloseLockedDoor and OnLockedDoorClosed,
 * each started by the end of the one before, while a separate timer gives the input back. The
 * unlocked branch starts the walk and the opening swing together; the end of the walk, not of the
 * swing, leads to CloseDoorBehind, which moves Adam on once the door is shut.
 */
#include "Codes/Levels/L065/Container/Interaction/FireEscapeDoorInteractable.h"

#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L065::Container::Interaction {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void FireEscapeDoorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    Modules::InteractableSystem::Interactables::InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = actor->GetMainController<WaitForElevatorMainActorController>();
    if (!adam) return;
    if (locked) {
        D::Info(engine::Format("L065: {0} is locked and rattles", gameObject().name()));
        adam->SwitchInputEnabled(false);
        adam->LookBack();
        RattleLockedDoor();
        // The wait covers only the opening half of the rattle: with both durations at 0.5 s, Adam
        // can move again at 0.5 s while the door finishes closing at 1 s. The reference is checked
        // again when the timer fires.
        RxTimerExtension::AttachRxTimer(*this, openDuration, [a = engine::Ref<WaitForElevatorMainActorController>(adam)] {
            if (auto* p = a.get()) p->SwitchInputEnabled(true);
        });
        AudioKit::PlaySound(SoundEvent::L065_FireDoor_Locked, EAudioPlayerType::Sound);
        return;
    }
    D::Info(engine::Format("L065: Adam goes through {0} to {1}", gameObject().name(), destination));
    AudioKit::PlaySound(SoundEvent::L065_FireDoor_Open, EAudioPlayerType::Sound);
    auto* target = interactableMoveTarget.get();
    if (target) {
        // Emptied first, so that a handler from an earlier passage does not run beside the new
        // one. This drops every handler on the target, not just this door's.
        target->onMoveCompleted.Clear();
        target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this, a = engine::Ref<WaitForElevatorMainActorController>(adam)] {
            if (auto* p = a.get()) CloseDoorBehind(*p);
            // Sounds as the closing swing starts, since CloseDoorBehind only launches the tween.
            AudioKit::PlaySound(SoundEvent::L065_FireDoor_Close, EAudioPlayerType::Sound);
        }));
    }
    adam->MoveToTarget(target, true);
    OpenDoor();
}

void FireEscapeDoorInteractable::RattleLockedDoor() {
    auto* leaf = door.get();
    // Without a leaf there is nothing to swing, but the chain still goes to its end, so the
    // achievement step is not lost.
    if (!leaf) return OnLockedDoorClosed();
    engine::tween::LocalRotate(*leaf, {0, OpenAngle(), 0}, openDuration).SetEase(engine::Ease::OutBounce).OnComplete(*this, [this] {
        CloseLockedDoor();
    });
}

void FireEscapeDoorInteractable::CloseLockedDoor() {
    auto* leaf = door.get();
    if (!leaf) return OnLockedDoorClosed();
    engine::tween::LocalRotate(*leaf, {0, 0, 0}, closeDuration).SetEase(engine::Ease::OutBounce).OnComplete(*this, [this] {
        OnLockedDoorClosed();
    });
}

void FireEscapeDoorInteractable::OnLockedDoorClosed() {
    D::Info(engine::Format("L065: {0} bounces shut", gameObject().name()));
    // Reached after each rattle, so a marked door asks for the unlock every time it is tried.
    if (unlockAchievement) UnlockAchievement("L065_A1");
}

void FireEscapeDoorInteractable::OpenDoor() {
    if (auto* leaf = door.get()) engine::tween::LocalRotate(*leaf, {0, OpenAngle(), 0}, openDuration).SetEase(engine::Ease::InOutCubic);
}

void FireEscapeDoorInteractable::CloseDoorBehind(WaitForElevatorMainActorController& adam) {
    auto after = [this, a = engine::Ref<WaitForElevatorMainActorController>(&adam)] {
        // The standing place changes even if Adam or the arrival point is missing; only the move
        // is skipped then.
        Send<Command::ChangeStandingPlaceCommand>(destination);
        auto* p = a.get();
        auto* to = afterSceneChangeTarget.get();
        if (!p || !to) return;
        p->transform().SetPosition(to->position());
        // The rigid body is set along with the transform so that both agree on where he stands; it
        // takes x and y only, while z comes from the transform.
        if (auto* body = p->rb2d.get()) body->SetPosition({to->position().x, to->position().y});
    };
    if (auto* leaf = door.get())
        engine::tween::LocalRotate(*leaf, {0, 0, 0}, closeDuration).SetEase(engine::Ease::InOutCubic).OnComplete(*this, after);
    else
        after();
}

}  // namespace Codes::Levels::L065::Container::Interaction
