#pragma once
// The janitor closet's sliding door in the restroom, the trigger of the closet's keypad: a touch
// walks Adam to it and opens the keypad's close-up. Its collider is off while a close-up is open
// and on otherwise. When the keypad is solved (JanitorCloset, whatever this trigger's own
// puzzleType) the slide sounds, the door moves to doorMoveTargetPosition in 1 s and the collider
// goes off at once, for good: the door no longer follows Adam's state, so the open doorway can
// never reopen the solved keypad. When the slide ends the door's component is switched off and
// each wall piece takes its order after opening.
#include <vector>

#include "Codes/Levels/L060/Puzzle/FirstPersonView.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L060::Container::Interaction {

class JanitorClosetDoorInteractable : public Puzzle::BasePuzzleTriggerInteractable {
public:
    ENGINE_TYPE_NAME(JanitorClosetDoorInteractable)
    JanitorClosetDoorInteractable() { puzzleType = EPuzzleType::JanitorCloset; }

    // Scene data.
    engine::Ref<engine::Transform> door;
    std::vector<engine::Ref<engine::SpriteRenderer>> wallMasks;
    std::vector<int> wallMasksSortingOrderAfterOpen;
    engine::Vector3 doorMoveTargetPosition;
    // Run time.
    bool opened = false;  // the keypad is solved and the door slides (or slid) open

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

protected:
    void OnAdamStateChanged(EAdamState state) override;
    void OnPuzzleSolved(EPuzzleType type) override;

private:
    void FinishDoorSlide();
};

}  // namespace Codes::Levels::L060::Container::Interaction
