/*
 * Drives the level's pointer: clicks, bar drags, cursor pictures and the scripted finish.
 * PerformInteraction handles a press or release and remembers which bar is held, and TickCursor
 * moves that bar each frame. The finish is a chain across frames: an event supplies the admission
 * notice's row, CheckFinalEmailVisible sees it in view, input goes off, the pointer glides to the
 * row, and the glide's end arms TryAutoClickAdmissionMail, which clicks and asks for "End". The
 * flags isBusy, isAutoClickArmed and finalEmailReported hold the state between frames.
 */
#include "Codes/Levels/L031/WaitForAdmissionNoticeMainActorController.h"

#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WaitMailApp.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WebPages.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Physics2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L031 {

namespace tween = engine::tween;
using Container::EWaitMailPanelType;
using Container::ViewController::WaitMailApp::PhishingWebSliderBar;
using Container::ViewController::WaitMailApp::WaitMailBoxScrollbar;
using Container::ViewController::WaitMailApp::WaitMailItem;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void WaitForAdmissionNoticeMainActorController::InitActor() {
    AbstractMouseMainActorController::InitActor();
    ShowDefaultCursor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    // The handlers capture this, so both subscriptions are tied to this object's destruction;
    // otherwise a later event would call into a destroyed pointer.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyPageCloseFlowTransformArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyPageCloseFlowTransformArgs& e) { OnPageCloseFlowTransform(e); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifySpawnPuzzleVirusEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifySpawnPuzzleVirusEventArgs&) { OnSpawnPuzzleVirus(); }));
    engine::EveryUpdate(*this).Subscribe(*this, [this] { TickCursor(); });
}

// Handles the press and the release alike. The scale pulse comes before the busy test, so a press
// during the busy hold still animates but reaches neither the base class nor the bars.
void WaitForAdmissionNoticeMainActorController::PerformInteraction(bool isPressed) {
    if (isPressed) {
        // A quick second press must not leave two pulses competing for the scale. Kill is given
        // the transform and not one tween, and the final glide moves the same transform, which is
        // one more reason for input to be off before that glide starts.
        tween::Kill(transform());
        tween::Scale(transform(), clickScale, clickDownDuration);
        // The delay equals the first tween's duration, so growing back starts just as the shrink
        // or swell to clickScale ends.
        tween::Scale(transform(), 1.0f, clickUpDuration).SetEase(engine::Ease::OutBack).SetDelay(clickDownDuration);
    }
    if (isBusy) return;
    AbstractMouseMainActorController::PerformInteraction(isPressed);
    auto* model = Container::WaitForAdmissionNoticeContainer::LiveModel();
    if (isPressed) {
        // Read after the base class has handled the press, so if that press changed the page in
        // front, the bar looked for belongs to the new page.
        const EWaitMailPanelType panel = model ? model->currentPanel.Value() : EWaitMailPanelType::MailBox;
        if (model && panel == EWaitMailPanelType::PhishingWebPage) {
            engine::Collider2D* under = FirstColliderUnderPointer();
            auto* bar = under ? under->gameObject().GetComponent<PhishingWebSliderBar>() : nullptr;
            // Stored even when null: a press beside the bar leaves nothing for DragActiveBar to
            // move.
            draggedSliderBar = bar;
            if (bar) {
                bar->isDragging = true;
                D::Info("The pointer holds the web page's slider bar");
            }
        } else if (model && panel == EWaitMailPanelType::MailBox) {
            engine::Collider2D* under = FirstColliderUnderPointer();
            auto* bar = under ? under->gameObject().GetComponent<WaitMailBoxScrollbar>() : nullptr;
            draggedScrollbar = bar;
            if (bar) {
                bar->isDragging = true;
                D::Info("The pointer holds the mailbox's scrollbar");
            }
        }
        return;
    }
    // The release does not ask which page is in front, so a bar is let go even when the page has
    // changed since the press.
    if (auto* bar = draggedSliderBar.get()) {
        bar->isDragging = false;
        D::Info("The pointer lets the slider bar go at " + std::to_string(bar->transform().localPosition().y));
    }
    draggedSliderBar = nullptr;
    if (auto* bar = draggedScrollbar.get()) {
        bar->isDragging = false;
        D::Info("The pointer lets the scrollbar go at ratio " + std::to_string(model ? model->mailBoxScrollRatio.Value() : 0.0f));
    }
    draggedScrollbar = nullptr;
}

// Picks the frontmost collider at the pointer's position, the one with the smallest z: of
// colliders at z 2, -1 and 0.5 it returns the one at -1. At equal z the one found first stays, and
// null means nothing but the pointer itself is there.
engine::Collider2D* WaitForAdmissionNoticeMainActorController::FirstColliderUnderPointer() const {
    constexpr int kCapacity = 64;
    engine::Collider2D* found[kCapacity];
    const engine::Vector3 p = transform().position();
    const int n = engine::Physics2D::OverlapPointAll(engine::Vector2(p.x, p.y), engine::Physics2D::DefaultRaycastLayers, found, kCapacity);
    engine::Collider2D* best = nullptr;
    float bestZ = 0.0f;
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* c = found[i];
        // The pointer's own colliders lie at this point too and, being in front of the phone,
        // would otherwise win over what is beneath.
        if (!c || c->gameObject().GetComponentInParent<WaitForAdmissionNoticeMainActorController>() == this) continue;
        const float z = c->transform().position().z;
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

// The drag runs first and the view check last, so the notice's row is tested after this frame's
// drag has been applied.
void WaitForAdmissionNoticeMainActorController::TickCursor() {
    DragActiveBar();
    UpdateHoverCursor();
    TryAutoClickAdmissionMail();
    CheckFinalEmailVisible();
}

// A held bar moves only while its own page is in front; with another page there the hold remains
// but the bar stands still.
void WaitForAdmissionNoticeMainActorController::DragActiveBar() {
    auto* model = Container::WaitForAdmissionNoticeContainer::LiveModel();
    if (!model) return;
    const EWaitMailPanelType panel = model->currentPanel.Value();
    if (panel == EWaitMailPanelType::PhishingWebPage && draggedSliderBar.get())
        draggedSliderBar->Drag(transform().position());
    else if (panel == EWaitMailPanelType::MailBox && draggedScrollbar.get())
        draggedScrollbar->Drag(transform().position());
}

void WaitForAdmissionNoticeMainActorController::UpdateHoverCursor() {
    // Without this return the hover test would replace the busy cursor on the next frame.
    if (isBusy) return;
    engine::Collider2D* under = FirstColliderUnderPointer();
    if (under && under->gameObject().GetComponent<Modules::InteractableSystem::Interactables::InteractableItemStatic>())
        ShowHandCursor();
    else
        ShowDefaultCursor();
}

// Once armed, this tries again each frame until a mail row is the frontmost thing under the
// pointer, then clicks once and disarms.
void WaitForAdmissionNoticeMainActorController::TryAutoClickAdmissionMail() {
    if (!isAutoClickArmed) return;
    engine::Collider2D* under = FirstColliderUnderPointer();
    if (!under || !under->gameObject().GetComponent<WaitMailItem>()) return;
    // Called directly, so the click works although the player's input is switched off. It comes
    // before the "End" request, so the mail gets its press while the level is still in its earlier
    // state.
    PerformInteraction(true);
    isAutoClickArmed = false;
    D::Info("The pointer clicks the admission notice");
    auto* manager = Modules::GameManager::InstanceOrNull();
    ModelViewControllerExtension::SendCommand(
        *this, Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                               manager ? manager->GetCurrentFlow() : nullptr));
}

// The null tests stand first because the later terms use both the model and the row. A row
// scrolled out of view, or hidden behind another page, does not count.
bool WaitForAdmissionNoticeMainActorController::IsAdmissionMailInView() {
    auto* model = Container::WaitForAdmissionNoticeContainer::LiveModel();
    auto* row = admissionMailItem.get();
    return model && row && model->currentPanel.Value() == EWaitMailPanelType::MailBox && row->CheckSelfIsInsideView();
}

// Polled each frame, since the notice may arrive while the list is scrolled elsewhere or another
// page is open; finalEmailReported makes the report and the glide happen once.
void WaitForAdmissionNoticeMainActorController::CheckFinalEmailVisible() {
    if (finalEmailReported) return;
    auto* model = Container::WaitForAdmissionNoticeContainer::LiveModel();
    if (!model || !model->admissionNoticeReceived.Value() || !IsAdmissionMailInView()) return;
    D::Info("The admission notice is in view");
    // The event reaches its listeners before this call returns, so they have all run by the time
    // input goes off and the glide is set up.
    SendWhileLive(Container::Command::FinalEmailIsVisibleCommand());
    finalEmailReported = true;
    StartAutoMoveToAdmissionMail();
}

void WaitForAdmissionNoticeMainActorController::StartAutoMoveToAdmissionMail() {
    // Off before the glide, so the player cannot steer the pointer away from the row or press
    // during the move.
    SwitchInputEnabled(false);
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] { MoveCursorToAdmissionMail(); });
}

void WaitForAdmissionNoticeMainActorController::MoveCursorToAdmissionMail() {
    // Looked up again because the glide starts from a timer, and the row may have gone in the
    // meantime.
    auto* row = admissionMailItem.get();
    if (!row) return;
    // Onto the row in the plane; the pointer stays at its own depth, in front of the phone.
    const engine::Vector3 to(row->transform().position().x, row->transform().position().y, transform().position().z);
    // The goal is computed once and does not follow the row if the list moves. Arming waits for
    // the tween's end, so rows passed on the way are not clicked.
    tween::Move(transform(), to, kGlideDuration).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        isAutoClickArmed = true;
    });
}

// Other transform types leave the remembered row alone. A notice without a target, or whose object
// has no WaitMailItem, clears it, and the view check then stays false.
void WaitForAdmissionNoticeMainActorController::OnPageCloseFlowTransform(const Container::Event::NotifyPageCloseFlowTransformArgs& args) {
    if (args.TransformType != Container::EMailTransformType::AdmissionNoticeMail) return;
    auto* target = args.FlowTransform.get();
    admissionMailItem = target ? target->gameObject().GetComponent<WaitMailItem>() : nullptr;
}

// Holds the pointer busy for busyHoldDuration. Clicks and hover changes stop meanwhile, but a bar
// already held still follows the pointer, because DragActiveBar does not look at isBusy.
void WaitForAdmissionNoticeMainActorController::OnSpawnPuzzleVirus() {
    D::Info("Change to busy cursor");
    isBusy = true;
    ShowBusyCursor();
    RxTimerExtension::AttachRxTimer(*this, busyHoldDuration, [this] {
        isBusy = false;
        // The default picture is enough here: the next hover test swaps in the hand if an
        // interactable item lies beneath.
        ShowDefaultCursor();
    });
}

namespace {
// Accepts null, so a cursor picture not assigned in the scene is skipped.
void Show(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
}  // namespace

// Like its two siblings it sets all three pictures, so the result does not depend on which was
// shown before and the hover test can call it every frame.
void WaitForAdmissionNoticeMainActorController::ShowDefaultCursor() {
    Show(defaultCursor.get(), true);
    Show(handCursor.get(), false);
    Show(busyCursor.get(), false);
}

void WaitForAdmissionNoticeMainActorController::ShowHandCursor() {
    Show(defaultCursor.get(), false);
    Show(handCursor.get(), true);
    Show(busyCursor.get(), false);
}

void WaitForAdmissionNoticeMainActorController::ShowBusyCursor() {
    Show(defaultCursor.get(), false);
    Show(handCursor.get(), false);
    Show(busyCursor.get(), true);
}

}  // namespace Codes::Levels::L031
