/*
 * Closes the disclaimer by a round trip: the button sends a command that sets the model's flag,
 * and the window, subscribed to that flag, shrinks and deactivates itself. A static flag outlives
 * the window object, so a later window takes the early path and never subscribes.
 */
#include "Codes/Levels/L000GameStart/DisclaimerWindowController.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L000GameStart {


void DisclaimerWindowController::SetUpDisclaimer() {
    if (hasBeenShown_) {
        // The menu manager reads the model's flag before its keys act on the menu, so skipping the
        // window must still set it.
        Send<ChangeCloseDisclaimerCommand>(true);
        gameObject().SetActive(false);
        return;
    }
    if (auto* model = Model())
        model->isDisclaimerClosed.Subscribe(*this, [this](bool closed) { OnDisclaimerClosedChanged(closed); });
    hasBeenShown_ = true;
}

void DisclaimerWindowController::OnDisclaimerClosedChanged(bool closed) {
    if (!closed) return;
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::tween::Scale(transform(), 0.0f, kCloseDuration).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (auto* go = self.get()) go->SetActive(false);
    });
}

void DemoDisclaimerConfirmClickableItem::Awake() {
    AppClickableItem::Awake();
    itemCollider_ = gameObject().GetComponent<engine::Collider2D>();
}

void DemoDisclaimerConfirmClickableItem::Update() {
    if (!isHovered_) return;
    engine::Transform* sprite = buttonSprite.get();
    if (!sprite) return;
    engine::tween::Kill(*sprite);
    engine::tween::Scale(*sprite, kHoverScale, 0.1f);
}

void DemoDisclaimerConfirmClickableItem::OnPointerExit(engine::PointerEvent&) {
    // Cleared before the tween starts, or the next Update would kill the shrink and grow the
    // sprite again.
    isHovered_ = false;
    engine::Transform* sprite = buttonSprite.get();
    if (!sprite) return;
    engine::tween::Kill(*sprite);
    engine::tween::Scale(*sprite, 1.0f, 0.1f);
}

void DemoDisclaimerConfirmClickableItem::ConfirmDisclaimer() {
    if (auto* collider = itemCollider_.get()) collider->SetEnabled(false);
    Send<ChangeCloseDisclaimerCommand>(true);
}

}  // namespace Codes::Levels::L000GameStart
