/*
 * Connects a touched button to the app manager above it and mirrors the button's status onto an
 * optional effect. The manager is resolved at creation and checked again on each touch, before the
 * level's own click action may run. Status changes go through SetButtonStatus, which also
 * refreshes the look.
 */
#include "Codes/Modules/AppModule/AppClickableItem.h"

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::AppModule {

using MorvLib::Core::Logger::D;

void AppClickableItem::FindManagerOnce() {
    if (managerLookedUp || appManager) return;
    // Set before the search so that a search finding nothing is not repeated on every touch. A
    // button moved under a manager later needs appManager assigned directly.
    managerLookedUp = true;
    appManager = gameObject().GetComponentInParent<AbstractAppManager>();
}

void AppClickableItem::Initialize() { FindManagerOnce(); }

void AppClickableItem::InteractWith(const engine::RaycastHit2D& hit,
                                    Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // Covers subclasses that override Initialize without calling this class's version; otherwise
    // it returns at once.
    FindManagerOnce();
    if (!appManager) {
        D::Err(gameObject().name() + " : the attached PadPanel is Null. Abort!");
        return;
    }
    OnAppButtonClicked(hit, actor);
}

void AppClickableItem::SetButtonEffect(EButtonStatus status) {
    Panel::Effects::ClickableButtonEffect* effect = buttonEffect.get();
    if (!effect) return;
    switch (status) {
        case EButtonStatus::Pressed: effect->Pressed(); break;
        case EButtonStatus::Normal: effect->Normal(); break;
        // The previous look stays on screen: going from Pressed to Hover still shows the pressed
        // look.
        case EButtonStatus::Hover: break;
    }
}

void AppClickableItem::Normal() { SetButtonStatus(EButtonStatus::Normal); }
void AppClickableItem::Pressed() { SetButtonStatus(EButtonStatus::Pressed); }

void AppClickableItem::SetButtonStatus(EButtonStatus status) {
    // Stored before the effect call, so an override of SetButtonEffect already reads the new value
    // from ButtonStatus.
    buttonStatus_ = status;
    SetButtonEffect(status);
}

void AppClickableItem::Rejected() {
    if (auto* effect = buttonEffect.get()) effect->Rejected();
}

}  // namespace Codes::Levels::Common::AppModule
