#pragma once
// The laser pointer lying on the meeting table: touching it walks Adam to its spot; on arrival he
// picks it up (`SoundEvent::L069_Pointer_PickUp`) and the control goes to the pointer's dot.
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"

namespace Codes::Levels::L069::Interaction {

class LaserPointerOnTableInteractable : public Kit::LevelInteractable<Container::DailyMeetingContainer> {
public:
    ENGINE_TYPE_NAME(LaserPointerOnTableInteractable)

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void PickUpLaserPointer();
};

}  // namespace Codes::Levels::L069::Interaction
