/*
 * Turns presses of the level's pointer into commands on the PhotoShop container, and follows that
 * container's frozen event to swap the pointer's picture. A press arrives through
 * PerformInteraction, which finds the page under the pointer and hands its key to CountClick; a
 * per-frame subscription made in InitActor does the dragging and ages the click burst. The burst
 * lives in rapidClickCount and timeSinceLastClick, which CountClick and TickRapidClickTimer share.
 */
#include "Codes/Levels/L068/SoftwareRespondingMainActor.h"

#include "Codes/Levels/L068/PhotoShopApp/PhotoShopApp.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L068 {

namespace tween = engine::tween;
using Container::Command::ChangeCurrentActiveWindowCommand;
using Container::Command::ChangePageVisibilityCommand;
using Container::Event::NotifyPhotoShopFrozenEventArg;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using PhotoShopApp::Interactable::PhotoShopAppClickableItem;
using PhotoShopApp::Interactable::PhotoShopClickableDragButton;

namespace {
// The constant exists only so that its initialiser runs at static initialisation and binds the
// name "MouseClick" to the method.
const bool kL068ClickRegistered = [] {
    engine::MethodRegistry::Register<L068AnimationSounds>("MouseClick", &L068AnimationSounds::MouseClick);
    return true;
}();
void L068PlayClick() { AudioKit::PlaySound(SoundEvent::L068_Mouse_Click, EAudioPlayerType::Sound); }
}  // namespace

void L068AnimationSounds::MouseClick() { L068PlayClick(); }

void SoftwareRespondingMainActor::InitActor() {
    // The base's own cursor set-up is not run: the level shows its arrow or hourglass.
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    MorvLib::MVCContainer::Listen<NotifyPhotoShopFrozenEventArg>(*this, [this](const NotifyPhotoShopFrozenEventArg& a) { OnPhotoShopFrozen(a.isFrozen); });
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) {
        auto* input = GetInputController();
        if (input && input->IsPressingInteraction()) DragHoveredWindow();
        TickRapidClickTimer();
    });
}

void SoftwareRespondingMainActor::OnPhotoShopFrozen(bool isFrozen) {
    if (auto* a = arrow.get()) a->gameObject().SetActive(!isFrozen);
    if (auto* h = hourGlass.get()) h->gameObject().SetActive(isFrozen);
}

void SoftwareRespondingMainActor::PerformInteraction(bool pressed) {
    AbstractMouseMainActorController::PerformInteraction(pressed);
    if (pressed) {
        L068PlayClick();
        tween::Scale(transform(), clickScale, clickDuration);
        // The delay equals the first tween's duration, so growing back starts as shrinking ends:
        // 0.85 at 0.1 s, 1 at 0.2 s.
        tween::Scale(transform(), 1.0f, clickDuration).SetDelay(clickDuration);
        // Stays Other when nothing is hovered or the item has no owner page, so such a press still
        // counts as one outside the pop-ups.
        EPage clicked = EPage::Other;
        if (auto* item = GetHoveredComponent<PhotoShopAppClickableItem>())
            if (auto* page = item->ownerPage.get()) clicked = page->pageType;
        CountClick(clicked);
    }
    if (auto* drag = GetHoveredComponent<PhotoShopClickableDragButton>()) drag->isDragging = pressed;
}

void SoftwareRespondingMainActor::CountClick(EPage clicked) {
    if (clicked == EPage::Alert || clicked == EPage::Report) {
        Send<ChangeCurrentActiveWindowCommand>(clicked);
        return;
    }
    // Sent before the frozen check, so a press outside the pop-ups clears the active window after
    // the recovery too.
    Send<ChangeCurrentActiveWindowCommand>(EPage::Other);
    auto* m = Model();
    // The bursts open pop-ups; once the application responds they are gone, and an alert would
    // give "Fail" with nothing shown.
    if (!m || !m->IsFrozen) return;
    ++rapidClickCount;
    timeSinceLastClick = 0.0f;
    if (rapidClickCount >= alertWindowShowClickCount && !m->hasAlertShown) {
        // Besides restarting the burst, the zero keeps the report test below from passing on the
        // same click. One unbroken burst thus opens the alert at click 5 and the report at click
        // 20.
        rapidClickCount = 0;
        Send<ChangePageVisibilityCommand>(EPage::Alert, true);
        // Must follow the Other sent above for this same click, or the new window would not end up
        // active.
        Send<ChangeCurrentActiveWindowCommand>(EPage::Alert);
    }
    if (rapidClickCount >= bugReportWindowShowClickCount && !m->isReportVisible) {
        rapidClickCount = 0;
        Send<ChangePageVisibilityCommand>(EPage::Report, true);
        Send<ChangeCurrentActiveWindowCommand>(EPage::Report);
    }
}

void SoftwareRespondingMainActor::TickRapidClickTimer() {
    if (rapidClickCount < 1) return;
    timeSinceLastClick += engine::Time::deltaTime();
    // Only counted clicks zero the timer, so clicks on a pop-up do not prolong a burst. A pause of
    // exactly the limit still continues it.
    if (timeSinceLastClick > multiClickTimeLimit) rapidClickCount = 0;
}

void SoftwareRespondingMainActor::DragHoveredWindow() {
    auto* m = Model();
    if (!m || !m->IsFrozen) return;
    if (auto* drag = GetHoveredComponent<PhotoShopClickableDragButton>()) drag->Drag(transform().position());
}

}  // namespace Codes::Levels::L068
