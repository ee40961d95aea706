#pragma once
// The fruit on the breakfast table of level L002. Poked (at StartPoke) it swings away from the
// side the finger came from (from the right when the finger's x is at least its own), through to
// the other side and back to rest, in a new sequence each time (a running swing is not stopped);
// at FinishPoke, after any poke that reaches it, the finger lifts by itself.
//
// The swing turns the fruit's world rotation while the rest angles are its local ones: the scene
// keeps the fruit's parent unrotated.
#include <array>

#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L002::Container::ViewController {

class FruitInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                          public BreakfastContainerUser {
public:
    ENGINE_TYPE_NAME(FruitInteractable)

    // Scene data.
    float swingRotationAmount = 15.0f;
    // Own state.
    engine::Vector3 restAngles, swingMinusAngles, swingPlusAngles;
    engine::Sequence swingSequence;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

    // The three angles of a swing, in order (each over 0.2, 0.3 and 0.2 s).
    std::array<engine::Vector3, 3> SwingSteps(bool fromRight) const;
    void Swing(bool fromRight);
};

}  // namespace Codes::Levels::L002::Container::ViewController
