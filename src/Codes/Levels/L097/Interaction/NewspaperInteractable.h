#pragma once
// The newspaper on Adam's table. Invisible and not touchable until a delivery brings it; it then
// fades in over 1 s and can be touched once the fade has ended. Touched with an empty hand, no
// sudoku running and before the third winter, it runs the interactable's own handling and starts
// the reading (ChangeSudokuStateCommand(HandPickUp)); otherwise a touch does nothing. It hides
// while Adam holds it and bounces back onto the table after a reading.
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L097::Interaction {

class NewspaperInteractable : public Common::Kit::LevelInteractable<Container::WaitJuliaVisitContainer> {
public:
    ENGINE_TYPE_NAME(NewspaperInteractable)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> newsRenderer;
    // Run time.
    engine::Ref<engine::Collider2D> newsCollider;
    ESudokuState lastSudokuState = ESudokuState::None;

    void OnInitialize() override;
    void ShowNewspaper();
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnSudokuStateChanged(ESudokuState state);
    void EnableNewsCollider();
    void ResetNewsScale();
};

}  // namespace Codes::Levels::L097::Interaction
