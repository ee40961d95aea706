/*
 * Drives the head-space cursor: it moves over the nodes, picks up a little Adam from one, puts him
 * down on another, and leaves the head through the exit. Input arrives as events, while trigger
 * callbacks from the selection area keep hoveredNode and hoveringExit current, so a click acts on
 * what was last entered. Two locks gate input: fullLockout stops movement and clicks from a stun
 * until the intro ends, and interactionLockout stops only clicks while a level loads. Leaving the
 * head or loading a level drops selection and hover, so neither carries over to other nodes.
 */
#include "Codes/Levels/L083/Container/ViewController/HeadSpace/HeadSpaceCursorController.h"

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L083/Gameplay/Locators.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L083::Container::ViewController::HeadSpace {

using Gameplay::HeadSpace::HeadSpaceNode;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Tw = engine::tween;

void HeadSpaceCursorController::Start() {
    if (auto* model = WaitForScoldingContainer::StartingModel())
        model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinishHeadSpaceIntroArgs>::Create(
                   this, [this](Sender, const Event::NotifyFinishHeadSpaceIntroArgs&) { OnFinishHeadSpaceIntro(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyClickHeadSpaceCursorArgs>::Create(
                   this, [this](Sender, const Event::NotifyClickHeadSpaceCursorArgs&) { OnClickHeadSpaceCursor(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveHeadSpaceCursorArgs>::Create(
                   this, [this](Sender, const Event::NotifyMoveHeadSpaceCursorArgs& e) { OnMoveHeadSpaceCursor(e.input); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyLoadNextHeadSpaceLevelArgs>::Create(
                   this, [this](Sender, const Event::NotifyLoadNextHeadSpaceLevelArgs&) { OnLoadNextHeadSpaceLevel(); }));
    // The triggers are watched on the selection area's own object, and without one the cursor
    // still moves but hovers nothing.
    if (auto* area = selectionArea.get()) {
        engine::OnTriggerEnter2DAsObservable(area->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other) OnSelectionAreaEnter(*other);
        });
        engine::OnTriggerExit2DAsObservable(area->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other) OnSelectionAreaExit(*other);
        });
    }
}

void HeadSpaceCursorController::OnAdamStateChanged(EAdamState state) {
    switch (CheckedAdamState(state)) {
        case EAdamState::Crawling:
            FadeCursor(false);
            // Leaving the head space ends the selection: the next visit may find another level.
            if (wasInHeadSpace_) ClearSelectionAndHover();
            wasInHeadSpace_ = false;
            break;
        case EAdamState::Stunned: fullLockout = true; break;
        case EAdamState::InHeadSpace:
            wasInHeadSpace_ = true;
            // After a stun the lock is still on here, so the cursor stays hidden until
            // OnFinishHeadSpaceIntro unlocks and shows it. On entry without the lock it fades in
            // at once.
            if (fullLockout) {
                MorvLib::Core::Logger::D::Info("Shipped cursor fade in");
            } else {
                FadeCursor(true);
            }
            break;
        case EAdamState::Escaping: break;
    }
}

void HeadSpaceCursorController::OnFinishHeadSpaceIntro() {
    fullLockout = false;
    FadeCursor(true);
}

void HeadSpaceCursorController::OnMoveHeadSpaceCursor(engine::Vector2 input) {
    if (fullLockout) return;
    if (auto* mover = smoothMover.get()) mover->Move(input);
}

void HeadSpaceCursorController::OnClickHeadSpaceCursor() {
    if (fullLockout || interactionLockout) return;
    PlayClickAnimation();
    PerformClick();
}

// Cases are tested in order: the exit wins over any node, then a move between two different nodes,
// then a new selection, and last a cancel. With node A selected, a click on B moves the figure,
// while a click on A again or on empty space falls through to the cancel.
void HeadSpaceCursorController::PerformClick() {
    auto* hovered = hoveredNode.get();
    auto* selected = selectedNode.get();
    if (hoveringExit) {
        // The selection is left alone here; the Crawling case of OnAdamStateChanged clears it when
        // that state arrives.
        Send<Command::SwitchAdamStateCommand>(EAdamState::Crawling);
        return;
    }
    if (selected && hovered && selected != hovered) {
        // An occupied target has to prepare for the swap before the selected node's figure is sent
        // to it.
        if (hovered->occupied) hovered->PrepareSwap();
        selected->MoveLittleAdam(*hovered);
        selected->CancelSelection();
        selectedNode = nullptr;
        SetIcon(selectNodeIcon);
        return;
    }
    if (!selected) {
        // SelectNode can refuse, and then nothing is selected and the icon stays as it was.
        if (hovered && hovered->SelectNode()) {
            selectedNode = hovered;
            SetIcon(moveLittleAdamIcon);
        }
        return;
    }
    selected->CancelSelection();
    selectedNode = nullptr;
    SetIcon(selectNodeIcon);
}

void HeadSpaceCursorController::OnLoadNextHeadSpaceLevel() {
    // Only clicks are blocked; OnMoveHeadSpaceCursor doesn't test this flag, so the cursor can
    // still be moved during the wait.
    interactionLockout = true;
    RxTimerExtension::AttachRxTimer(*this, loadLevelLockoutTime, [this] { EndInteractionLockout(); });
    // The nodes of the level before are going: a selection or hover of one of them ends here.
    ClearSelectionAndHover();
}

// One node can be both selected and hovered, in which case it gets both calls. hoveringExit is
// kept, since the cursor may still be over the exit, and it decides the icon.
void HeadSpaceCursorController::ClearSelectionAndHover() {
    if (auto* selected = selectedNode.get()) selected->CancelSelection();
    selectedNode = nullptr;
    if (auto* hovered = hoveredNode.get()) hovered->OnCursorLeave();
    hoveredNode = nullptr;
    SetIcon(hoveringExit ? exitHeadSpaceIcon : emptyHoverIcon);
}

void HeadSpaceCursorController::OnSelectionAreaEnter(engine::Collider2D& other) {
    auto& go = other.gameObject();
    if (auto* node = go.GetComponent<HeadSpaceNode>()) {
        hoveredNode = node;
        node->OnCursorHover();
        // While a figure is selected the move icon stays, so passing over nodes doesn't change it.
        if (!selectedNode) SetIcon(selectNodeIcon);
    } else if (go.GetComponent<Gameplay::Locators::ExitHeadSpaceLocator>()) {
        SetIcon(exitHeadSpaceIcon);
        hoveringExit = true;
    }
}

void HeadSpaceCursorController::OnSelectionAreaExit(engine::Collider2D& other) {
    auto& go = other.gameObject();
    if (go.GetComponent<HeadSpaceNode>()) {
        if (auto* hovered = hoveredNode.get()) {
            hovered->OnCursorLeave();
            hoveredNode = nullptr;
        }
        if (!selectedNode) SetIcon(emptyHoverIcon);
    } else if (go.GetComponent<Gameplay::Locators::ExitHeadSpaceLocator>()) {
        // Entering the exit replaced the icon even during a selection, so the one that fits the
        // current selection is put back.
        SetIcon(selectedNode ? moveLittleAdamIcon : emptyHoverIcon);
        hoveringExit = false;
    }
}

void HeadSpaceCursorController::FadeCursor(bool show) {
    if (auto* r = cursorRenderer.get()) Tw::Fade(*r, show ? 1.0f : 0.0f, fadeTime).SetEase(engine::Ease::InOutQuad);
}

void HeadSpaceCursorController::PlayClickAnimation() {
    auto* r = cursorRenderer.get();
    if (!r) return;
    auto& t = r->transform();
    // Scales to clickScale and then back to 1. The renderer is fetched again in the callback
    // because it runs clickInTime later.
    Tw::Scale(t, clickScale, clickInTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
        if (auto* renderer = cursorRenderer.get()) Tw::Scale(renderer->transform(), 1.0f, clickOutTime).SetEase(engine::Ease::OutQuad);
    });
}

void HeadSpaceCursorController::SetIcon(const std::shared_ptr<engine::Sprite>& icon) {
    // A null sprite leaves the current icon showing.
    if (auto* r = cursorRenderer.get(); r && icon) r->SetSprite(icon);
}

}  // namespace Codes::Levels::L083::Container::ViewController::HeadSpace
