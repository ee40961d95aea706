/*
 * Runs the seat-back screen as a set of pages under one manager, which switches between them,
 * ticks the current one each frame and answers the Home button. A page finds its manager among its
 * parents and asks it to switch; the home page does so by mapping a button number to a page type.
 * The page effect places a page by moving it between its parked position and a target.
 */
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenApp.h"

#include <string>

#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "engine/core/Log.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L033::PlaneScreen {

using Container::EHomeButtonState;
using Container::EPlaneScreenPageType;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// ---------------------------------------------------------------- the manager

void PlaneScreenAppManager::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyOpenHomeArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyOpenHomeArgs&) { OnOpenHome(); }));
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { TickCurrentPage(engine::Time::deltaTime()); });
    SwitchTo(EPlaneScreenPageType::Home);
}

void PlaneScreenAppManager::OnOpenHome() {
    auto* model = Container::WaitInPlaneContainer::LiveModel();
    // The lock holds back only this event. Start and the home page's buttons call SwitchTo
    // directly and are not stopped by it.
    if (!model || model->HomeButtonState.Value() != EHomeButtonState::Unlocked) return;
    SwitchTo(EPlaneScreenPageType::Home);
}

void PlaneScreenAppManager::TickCurrentPage(float deltaTime) {
    auto* current = GetCurrentPage();
    if (!current) return;
    // The current panel is known only by its general type, so its page type is used to look up the
    // page that has Tick.
    if (auto* page = PageOfOrNull(current->GetSubPanelType())) page->Tick(deltaTime);
}

PlaneScreenAppPage* PlaneScreenAppManager::PageOfType(EPlaneScreenPageType key) const {
    // Null has two meanings here: no page under that key, or a page that is not a
    // PlaneScreenAppPage.
    return dynamic_cast<PlaneScreenAppPage*>(PageOfOrNull(key));
}

// ---------------------------------------------------------------- the pages

void PlaneScreenAppPage::Awake() {
    AppPage::Awake();
    planeScreenAppManager = gameObject().GetComponentInParent<PlaneScreenAppManager>();
}

void PlaneScreenAppHomePage::OnClickPageClickableItem(int buttonIndex, PlaneScreenAppClickableItem&) {
    auto* manager = planeScreenAppManager.get();
    EPlaneScreenPageType target;
    switch (buttonIndex) {
        case static_cast<int>(EHomePageButton::OpenMovie): target = EPlaneScreenPageType::Movie; break;
        case static_cast<int>(EHomePageButton::OpenGame): target = EPlaneScreenPageType::Game; break;
        case static_cast<int>(EHomePageButton::OpenMap): target = EPlaneScreenPageType::Map; break;
        // An unknown number throws before the manager is checked, so it is reported even on a page
        // without one. It also means target is set whenever the switch below is reached.
        default: throw std::out_of_range("buttonIndex " + std::to_string(buttonIndex) + " is not a button of the home page");
    }
    if (manager) manager->SwitchTo(target);
}

// ---------------------------------------------------------------- the buttons

// The buttons are PageClickableItem's: they hand their number to the page they sit under.

// ---------------------------------------------------------------- the page effect

void SnapMovePageEffect::TakeParkedPosition() {
    // Only the first call, from opening or closing, may record the place. Parked at x 10 with a
    // target at x 0, opening stores 10 and moves to 0, and closing returns to 10; recording again
    // on close would store 0 and leave the page on show.
    if (parkedTaken) return;
    parkedTaken = true;
    parkedPosition = transform().localPosition();
}

void SnapMovePageEffect::OnOpenEffect() {
    TakeParkedPosition();
    // Local positions are copied, so page and target line up only when their parents share the
    // same space.
    if (auto* target = targetTransform.get()) transform().SetLocalPosition(target->localPosition());
}

void SnapMovePageEffect::OnCloseEffect() {
    TakeParkedPosition();
    transform().SetLocalPosition(parkedPosition);
}

}  // namespace Codes::Levels::L033::PlaneScreen
