/*
 * Holds whether one spot has been found and keeps its circle's fill in step, ignoring further
 * finds until Reset.
 */
#include "Codes/Levels/L036/Interaction/InteractableSpot.h"

#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L036::Interaction {

void InteractableSpot::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // A repeated touch still gets the base handling above, but does not restart the fill.
    if (isChecked) return;
    isChecked = true;
    if (auto* c = circle.get()) engine::tween::MaterialFloat(*c, fillPropertyName, 1.0f, 0.3f);
}

void InteractableSpot::Reset() {
    isChecked = false;
    if (auto* c = circle.get()) engine::tween::MaterialFloat(*c, fillPropertyName, 0.0f, 0.0f).SetDelay(0.0f);
}

}  // namespace Codes::Levels::L036::Interaction
