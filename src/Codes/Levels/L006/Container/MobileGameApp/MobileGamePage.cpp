/*
 * Plays the page's pop-in and turns a button touch into a command for the app manager. A pointer
 * click does not send that command itself: it is dressed up as a raycast hit and handed to
 * InteractWith, so mouse and finger input enter through the same interaction call as the hand.
 */
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGamePage.h"

#include "Codes/Levels/Common/AppModule/ClickAppButtonCommand.h"
#include "Codes/Levels/L006/MobileGameMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L006::Container::MobileGameApp {

using MorvLib::Core::Logger::D;

void MobileGamePage::OnEnable() {
    if (!showEnableEffect) return;
    // A page re-enabled during its pop-in would otherwise have two scale tweens driving one
    // transform.
    engine::tween::Kill(transform());
    transform().SetLocalScale({0, 0, 0});
    engine::tween::Scale(transform(), engine::Vector3(1, 1, 1), 0.2f).SetEase(engine::Ease::OutBack);
}

void MobileGameClickableItem::OnEnable() {
    if (!ownerPage) ownerPage = gameObject().GetComponentInParent<MobileGamePage>();
}

void MobileGameClickableItem::OnAppButtonClicked(const engine::RaycastHit2D& hit,
                                                 Modules::InteractableSystem::Actors::InteractableActor* actor) {
    AppClickableItem::OnAppButtonClicked(hit, actor);
    // The visual comes before the owner check, so even a refused button reacts to the touch.
    PlayButtonClickVisual();
    MobileGamePage* page = ownerPage.get();
    if (!page) {
        D::Err(gameObject().name() + " : the button belongs to no page of the phone game, so its click has no key");
        return;
    }
    Send<Common::AppModule::ClickAppButtonCommand>(page->GetSubPanelType(), ButtonIndex());
}

void MobileGameClickableItem::OnPointerClick(engine::PointerEvent& eventData) {
    auto* hand = engine::FindObjectOfType<MobileGameMainActorController>();
    if (!hand || !hand->IsTapInputLive()) return;
    // No raycast result is at hand here, so the hit is built manually; only collider, transform
    // and point are filled in, and other fields keep their defaults.
    engine::RaycastHit2D hit;
    hit.collider = gameObject().GetComponent<engine::Collider2D>();
    hit.transform = &transform();
    hit.point = engine::Vector2(eventData.pointerPressRaycast.worldPosition.x, eventData.pointerPressRaycast.worldPosition.y);
    InteractWith(hit, hand->interactableActor.get());
}

}  // namespace Codes::Levels::L006::Container::MobileGameApp
