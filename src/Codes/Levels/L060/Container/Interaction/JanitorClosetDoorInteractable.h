#pragma once
// The janitor closet's sliding door in the restroom, the trigger of the closet's keypad. Its
// collider is off while a close-up is open and on otherwise. When the keypad is solved
// (JanitorCloset, whatever this trigger's own puzzleType) the slide sounds, the door moves to
// doorMoveTargetPosition in 1 s and the collider goes off at once, for good: the door no longer
// follows Adam's state, so the open doorway can never reopen the solved keypad. When the slide
// ends the door's component is switched off and each wall piece takes its order after opening.
//
// The keypad's close-up is not part of the game yet: a touch on the closed door says so once (a
// warning) and does nothing else.
#include <vector>

#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L060::Container::Interaction {

class JanitorClosetDoorInteractable : public Common::Kit::LevelInteractable<WaitForPoopContainer> {
public:
    ENGINE_TYPE_NAME(JanitorClosetDoorInteractable)

    // Scene data.
    engine::Ref<engine::Transform> moveTarget;
    EPuzzleType puzzleType = EPuzzleType::JanitorCloset;
    engine::Ref<engine::Transform> door;
    std::vector<engine::Ref<engine::SpriteRenderer>> wallMasks;
    std::vector<int> wallMasksSortingOrderAfterOpen;
    engine::Vector3 doorMoveTargetPosition;
    // Run time.
    engine::Ref<engine::Collider2D> interactCollider;
    bool opened = false;  // the keypad is solved and the door slides (or slid) open

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnAdamStateChanged(EAdamState state);
    void OnPuzzleSolved(EPuzzleType type);
    void FinishDoorSlide();
    bool warnedNoCloseUp_ = false;
};

}  // namespace Codes::Levels::L060::Container::Interaction
