#pragma once
// One difference of the spot-the-difference game: an area the aim's ray finds. The first touch
// marks it found and fills its circle (the material's fill property to 1 in 0.3 s); Reset
// empties the circle again (a zero-length tween, applied at the tween system's next update).
#include <string>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L036::Interaction {

class InteractableSpot : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(InteractableSpot)
    engine::Ref<engine::SpriteRenderer> circle;
    bool isChecked = false;
    std::string fillPropertyName = "_Fill";

    bool IsChecked() const { return isChecked; }
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Reset();
};

}  // namespace Codes::Levels::L036::Interaction
