/*
 * Chains a touch to a walk and the walk to a change of control. InteractWith sends the actor's
 * main controller to the move target, and the target's completion handler runs PickUpLaserPointer,
 * so the control type is not changed before arrival.
 */
#include "Codes/Levels/L069/Interaction/LaserPointerOnTableInteractable.h"

#include "Codes/Levels/L069/DailyMeetingMainActorController.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"

namespace Codes::Levels::L069::Interaction {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;

void LaserPointerOnTableInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    Kit::LevelInteractable<Container::DailyMeetingContainer>::InteractWith(hit, actor);
    // Without an actor, a controller of this type or a move target, only the base interaction runs
    // and the pointer is not picked up.
    auto* adam = actor ? actor->GetMainController<DailyMeetingMainActorController>() : nullptr;
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    adam->MoveToTarget(target, true);
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { PickUpLaserPointer(); }));
}

void LaserPointerOnTableInteractable::PickUpLaserPointer() {
    AudioKit::PlaySound(SoundEvent::L069_Pointer_PickUp, EAudioPlayerType::Sound);
    Send<Container::Command::ChangePlayerControlTypeCommand>(EPlayerControlType::LaserPointer);
}

}  // namespace Codes::Levels::L069::Interaction
