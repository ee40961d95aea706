#pragma once
// A fire-escape door between the lobby, the basement B3 and the stairwell. An unlocked door swings
// open as Adam walks to it and shuts behind him; then his standing place becomes the door's
// destination and he stands at the arrival point on the other side. A locked door only rattles:
// it bounces open and shut while Adam, his back turned, waits half a second; a door marked so
// unlocks "L065_A1" once it has bounced shut.
#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L065 {
class WaitForElevatorMainActorController;
}

namespace Codes::Levels::L065::Container::Interaction {

class FireEscapeDoorInteractable : public Common::Kit::LevelInteractable<WaitForElevatorContainer> {
public:
    ENGINE_TYPE_NAME(FireEscapeDoorInteractable)
    // Scene data.
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::Transform> afterSceneChangeTarget;
    EStandingPlace destination = EStandingPlace::L1;
    bool isFlipped = false;
    bool locked = false;
    float openDuration = 0.5f;
    float closeDuration = 0.5f;
    float openRotateY = 25.0f;
    bool unlockAchievement = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    float OpenAngle() const { return isFlipped ? -openRotateY : openRotateY; }

private:
    void RattleLockedDoor();
    void CloseLockedDoor();
    void OnLockedDoorClosed();
    void OpenDoor();
    void CloseDoorBehind(WaitForElevatorMainActorController& adam);
};

}  // namespace Codes::Levels::L065::Container::Interaction
