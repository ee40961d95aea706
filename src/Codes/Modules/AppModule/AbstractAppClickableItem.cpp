/*
 * Keeps an app button's resting scale and plays its press animation relative to it. Awake records
 * the scale before the subclass's Initialize runs, so baseScale holds the scene's scale even if
 * Initialize then resizes the button.
 */
#include "Codes/Modules/AppModule/AbstractAppClickableItem.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::AppModule {

using MorvLib::Core::Logger::D;

int AbstractAppClickableItem::ButtonIndex() const {
    // Zero counts as a manual index; only negative values fall back to the sibling order, which
    // changes when the hierarchy is rearranged.
    return manualButtonIndex >= 0 ? manualButtonIndex : transform().GetSiblingIndex();
}

void AbstractAppClickableItem::Awake() {
    InteractableItemStatic::Awake();
    baseScale = transform().localScale();
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>()) {
        collider->SetIsTrigger(true);
    } else {
        D::Err("[" + gameObject().name() + "] the app button has no 2D collider");
    }
    Initialize();
}

void AbstractAppClickableItem::PlayButtonClickVisual() {
    if (enableDefaultClickEffect) {
        // Both targets derive from baseScale, not from the present scale, so a click that
        // interrupts a running dip cannot shrink the button for good. With base 1 and multiplier
        // 0.9 the scale goes 1 to 0.9, then back to 1 at 0.3 s.
        engine::tween::Kill(transform(), false);
        engine::tween::Scale(transform(), baseScale * clickedScaleMultiply, 0.1f);
        engine::tween::Scale(transform(), baseScale, 0.2f).SetEase(engine::Ease::OutBack).SetDelay(0.1f);
    }
    OnPlayButtonClickVisual();
}

}  // namespace Codes::Levels::Common::AppModule
