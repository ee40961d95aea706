/*
 * Turns each change of LevelState into a rearrangement of the manga panels. Start subscribes to
 * the model, and each new state goes through OnLevelStateChanged, which picks the opening or
 * closing method for it, if there is one. Those methods share small helpers for the stencil, the
 * split, the main panel's slide and the showing of content. lastLevelState carries the previous
 * state from call to call, and pendingHide_ keeps one delayed hide per side panel, so that
 * reopening a panel can cancel its closing.
 */
#include "Codes/Levels/L067/Container/ViewController/OfficeCutsceneController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L067::Container::ViewController {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void OfficeCutsceneController::Start() {
    // Both positions must be recorded before the subscription below, since subscribing delivers
    // the current state at once and the fencing and left panels are placed by them.
    if (auto* left = leftCutscene.get()) leftCutsceneStartPosition = left->localPosition();
    if (auto* fencing = fencingCutscene.get()) fencingCutsceneStartPosition = fencing->localPosition();
    WaitInOfficeContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void OfficeCutsceneController::OnInteractionEnter() {
    for (auto* content : {leftCutscene.get(), rightCutscene.get(), roofCutscene.get(), fencingCutscene.get()})
        if (content) content->gameObject().SetActive(false);
}

void OfficeCutsceneController::OnLevelStateChanged(ELevelState state) {
    switch (Common::Utils::CheckedEnum(state, 6, "levelState")) {
        case ELevelState::Main: ShowMainPanel(); break;
        case ELevelState::AdamComputer: OpenRightPanel(); break;
        case ELevelState::TaylorComputer: OpenLeftPanel(); break;
        case ELevelState::Fencing: OpenFencingPanel(); break;
        case ELevelState::ChairGame: break;
        case ELevelState::Rooftop: OpenRoofPanel(); break;
    }
    // Updated last because ShowMainPanel and OpenLeftPanel read it as the state being left. On a
    // change from AdamComputer to Main, ShowMainPanel still sees AdamComputer and so closes the
    // right panel.
    lastLevelState = state;
}

engine::Transform* OfficeCutsceneController::Content(Panel panel) const {
    switch (panel) {
        case kRight: return rightCutscene.get();
        case kLeft: return leftCutscene.get();
        case kFencing: return fencingCutscene.get();
        case kRoof: return roofCutscene.get();
        case kPanelCount: break;
    }
    // kPanelCount stands for no panel and yields null, so callers test the result.
    return nullptr;
}

// The panel must be one of the four real ones, since it indexes pendingHide_, which has
// kPanelCount elements.
void OfficeCutsceneController::ShowContent(Panel panel) {
    // A hide still pending from the panel's last close would empty it while it is open.
    pendingHide_[panel].Dispose();
    pendingHide_[panel] = engine::Disposable();
    if (auto* content = Content(panel)) content->gameObject().SetActive(true);
}

void OfficeCutsceneController::SlideMainPanel(float x) {
    if (auto* main = mainCutscene.get()) tween::LocalMoveX(*main, x, transitionDuration).SetEase(engine::Ease::InOutCubic).SetTarget(*this);
}

void OfficeCutsceneController::Split(float value) {
    if (auto* frame = frameOutlineGroupControl.get()) frame->SplitFrame(value, transitionDuration, 0.0f);
}

void OfficeCutsceneController::FlipStencil(bool flipped) {
    if (auto* frame = frameOutlineGroupControl.get()) frame->FlipMaskMeshStencil(flipped, true);
}

void OfficeCutsceneController::ShowMainPanel() {
    Panel closing = kPanelCount;
    float splitTarget = 1.0f;
    switch (lastLevelState) {
        case ELevelState::AdamComputer: closing = kRight; break;
        case ELevelState::TaylorComputer: closing = kLeft; splitTarget = 0.0f; break;
        case ELevelState::Fencing: closing = kFencing; break;
        case ELevelState::Rooftop: closing = kRoof; break;
        case ELevelState::Main:
        case ELevelState::ChairGame: break;
    }
    if (closing != kPanelCount) {
        pendingHide_[closing].Dispose();
        // The content stays visible for as long as the split animates. With the default 0.5 s, a
        // panel closed at 0 s is emptied at 0.5 s, unless a reopening at, say, 0.2 s disposes this
        // timer through ShowContent.
        pendingHide_[closing] = RxTimerExtension::AttachRxTimer(*this, transitionDuration, [this, closing] {
                                    if (auto* content = Content(closing)) content->gameObject().SetActive(false);
                                }).DisposableTimer;
    }
    Split(splitTarget);
    SlideMainPanel(mainCutsceneMiddleX);
}

void OfficeCutsceneController::OpenRightPanel() {
    FlipStencil(false);
    Split(clipValueRight);
    SlideMainPanel(mainCutsceneRightX);
    ShowContent(kRight);
}

void OfficeCutsceneController::OpenLeftPanel() {
    if (lastLevelState == ELevelState::Fencing) {
        // The fencing panel closes over the left one, which is shown already.
        if (auto* left = leftCutscene.get())
            tween::LocalMove(*left, leftCutsceneStartPosition, fencingCutsceneTweenTime).SetEase(engine::Ease::OutQuad).SetTarget(*this);
        Split(clipValueLeft);
        SlideMainPanel(mainCutsceneLeftX);
        // Returning here skips FlipStencil and ShowContent, because OpenFencingPanel has already
        // flipped the stencil and shown the left content.
        return;
    }
    FlipStencil(true);
    Split(clipValueLeft);
    SlideMainPanel(mainCutsceneLeftX);
    ShowContent(kLeft);
}

void OfficeCutsceneController::OpenFencingPanel() {
    FlipStencil(true);
    Split(clipValueFencing);
    SlideMainPanel(mainCutsceneFencingX);
    ShowContent(kFencing);
    if (auto* fencing = fencingCutscene.get()) fencing->SetLocalPosition(fencingCutsceneStartPosition);
    // The left content is shown as well, which also cancels a hide left over from closing Taylor's
    // panel. It then jumps to the target's local position, from where OpenLeftPanel slides it
    // back; that position is copied as it is, so both transforms need the same parent space.
    ShowContent(kLeft);
    if (auto* left = leftCutscene.get(); left && leftCutsceneWhileFencingTarget.get())
        left->SetLocalPosition(leftCutsceneWhileFencingTarget->localPosition());
}

void OfficeCutsceneController::OpenRoofPanel() {
    FlipStencil(false);
    Split(0.0f);
    ShowContent(kRoof);
}

}  // namespace Codes::Levels::L067::Container::ViewController
