/*
 * Opens and closes the door around Adam's escape. The way out runs from InteractWith through the
 * move target's completion to the command that sends the boss out. The way back starts from an
 * event registered in OnInitialize, which changes the music and closes the door after a delay.
 */
#include "Codes/Levels/L069/Interaction/MeetingRoomDoorInteractable.h"

#include "Codes/Levels/L069/DailyMeetingMainActorController.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

namespace Codes::Levels::L069::Interaction {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void MeetingRoomDoorInteractable::OnInitialize() {
    Kit::LevelInteractable<Container::DailyMeetingContainer>::OnInitialize();
    // The registration is cleared when this object is destroyed, so the handler's captured pointer
    // is not called afterwards.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyBossCatchAdamBackEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyBossCatchAdamBackEventArgs&) { OnBossCatchAdamBack(); }));
}

void MeetingRoomDoorInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    Kit::LevelInteractable<Container::DailyMeetingContainer>::InteractWith(hit, actor);
    // The door and both sounds come before the actor check: they need no actor, while the walk and
    // the boss's run do.
    if (auto* door = doorSkewController.get()) door->OpenDoor(0.2f, 0.0f, engine::Ease::InOutCubic);
    AudioKit::PlaySound(SoundEvent::L069_Door_Open, EAudioPlayerType::Sound);
    AudioKit::PlaySound(SoundEvent::L069_Music_Escape, EAudioPlayerType::Music);
    auto* adam = actor ? actor->GetMainController<DailyMeetingMainActorController>() : nullptr;
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    adam->MoveToTarget(target, true);
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnArrivedAtDoor(); }));
}

// Sent from the arrival handler and not from InteractWith, so the boss sets off only once Adam has
// reached the door.
void MeetingRoomDoorInteractable::OnArrivedAtDoor() { Send<Container::Command::BossRunOutCommand>(); }

void MeetingRoomDoorInteractable::OnBossCatchAdamBack() {
    AudioKit::PlaySound(SoundEvent::L069_Music_Meeting, EAudioPlayerType::Music);
    // The music changes at once and only the closing waits the 1.5 s.
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, 1.5f, [this] { CloseMeetingRoomDoor(); });
}

void MeetingRoomDoorInteractable::CloseMeetingRoomDoor() {
    AudioKit::PlaySound(SoundEvent::L069_Door_Close, EAudioPlayerType::Sound);
    // Takes the same values as OpenDoor in InteractWith; change both together to keep the two
    // swings alike.
    if (auto* door = doorSkewController.get()) door->CloseDoor(0.2f, 0.0f, engine::Ease::InOutCubic);
}

}  // namespace Codes::Levels::L069::Interaction
