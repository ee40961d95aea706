#pragma once
// The meeting room's door, Adam's way out: using it swings the door open
// (`SoundEvent::L069_Door_Open`), the escape music starts (`SoundEvent::L069_Music_Escape`) and
// Adam walks to the door; on arrival the boss runs after him, which starts the office run. When
// the boss has caught Adam the meeting music returns and, 1.5 s later, the door swings shut
// (`SoundEvent::L069_Door_Close`). The door keeps no state of its own: it can be used again.
#include "Codes/Levels/Common/TweenAnim/DoorSkewController.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L069::Interaction {

class MeetingRoomDoorInteractable : public Kit::LevelInteractable<Container::DailyMeetingContainer> {
public:
    ENGINE_TYPE_NAME(MeetingRoomDoorInteractable)

    engine::Ref<Common::TweenAnim::DoorSkewController> doorSkewController;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnArrivedAtDoor();
    void OnBossCatchAdamBack();
    void CloseMeetingRoomDoor();
};

}  // namespace Codes::Levels::L069::Interaction
