/*
 * Spreads the pen's messages over independent listeners that paint ink, count boxes, measure the
 * inked area and tick squares. The pen-down and pen-up message switches three of them: the canvas
 * stroke, the pen point's trigger and the progress check. Boxes and ticks work through physics
 * instead, and recognise the pen by the FormFillerController on the object that touches them.
 */
#include "Codes/Levels/L072/Container/ViewController/FormControllers.h"

#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L072::Container::ViewController {

namespace Command = Container::Command;
using Event::NotifyDrawClipBoardArgs;
using Event::NotifyFillFormBoxArgs;
using Event::NotifyPenPointPositionBroadcastArgs;

void ClipBoardDrawingController::Start() {
    // Only stored here; painting waits for the late update. Until the first broadcast the position
    // is the origin.
    MorvLib::MVCContainer::Listen<NotifyPenPointPositionBroadcastArgs>(
        *this, [this](const NotifyPenPointPositionBroadcastArgs& a) { penPointPosition = a.penPointPosition; });
    MorvLib::MVCContainer::Listen<NotifyDrawClipBoardArgs>(*this, [this](const NotifyDrawClipBoardArgs& a) {
        auto* scratch = scratchManager.get();
        if (!scratch) return;
        if (a.isDrawing)
            scratch->StartDrawAtWorldPosition(penPointPosition);
        else
            scratch->ReleaseDraw();
    });
    // After every frame's updates: the canvas paints only while a stroke is on.
    engine::LateUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) {
        if (auto* scratch = scratchManager.get()) scratch->DrawAtWorldPosition(penPointPosition);
    });
}

void FormFillerController::Start() {
    MorvLib::MVCContainer::Listen<NotifyDrawClipBoardArgs>(*this, [this](const NotifyDrawClipBoardArgs& a) {
        if (auto* t = drawTrigger.get()) t->SetEnabled(a.isDrawing);
    });
    MorvLib::MVCContainer::Listen<NotifyFillFormBoxArgs>(*this, [this](const NotifyFillFormBoxArgs& a) { OnFillFormBox(a.boxType, a.weight); });
    // Off until the first pen-down, so a pen resting on a box at the start counts nothing.
    if (auto* t = drawTrigger.get()) t->SetEnabled(false);
}

void FormFillerController::OnFillFormBox(EFormBoxType boxType, int weight) {
    if (boxType == EFormBoxType::RequireNoDraw)
        numErrors += weight;
    else
        numFilled += weight;
    // With the defaults, three RequireDraw boxes of weight 1 and no error give 3 >= 3 and 0 < 1,
    // which unlocks. One RequireNoDraw box of weight 1 makes it 1 < 1, and the later boxes cannot
    // undo that unless a weight is negative.
    if (numFilled >= targetFilled && numErrors < maxErrors) UnlockAchievement("L072_A2");
}

void FormBoxController::Start() {
    auto* box = trigger.get();
    if (!box) return;
    engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        // Other colliders that cross the box are ignored, so it stays on the form for the pen.
        if (!other || !other->gameObject().GetComponent<FormFillerController>()) return;
        Send<Command::FillFormBoxCommand>(boxType, weight);
        // Counted once: the box leaves the form.
        gameObject().SetActive(false);
    });
}

void OtherFormProgressCheckerController::Start() {
    MorvLib::MVCContainer::Listen<NotifyDrawClipBoardArgs>(*this, [this](const NotifyDrawClipBoardArgs& a) { check = a.isDrawing && !done; });
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) { CheckProgress(); });
}

void OtherFormProgressCheckerController::CheckProgress() {
    if (!check) return;
    auto* scratch = scratchManager.get();
    auto* erase = scratch ? scratch->EraseProgress() : nullptr;
    // Without a canvas or its progress reader the check stays on and tries again next frame.
    if (!erase) return;
    progress = erase->GetProgress();
    // At the default threshold a progress of 0.19 keeps checking and 0.25 unlocks.
    if (progress < drawThreshold) return;
    UnlockAchievement("L072_A1");
    check = false;
    // Keeps the next pen-down from turning the check on again, which would unlock a second time.
    done = true;
}

}  // namespace Codes::Levels::L072::Container::ViewController

namespace Codes::Levels::L072::Interaction {

void FormInteractableItem::Start() {
    auto* tick = tickTrigger.get();
    if (!tick) return;
    // The pen point's trigger is on only while the pen draws, so only ink ticks the square.
    engine::OnTriggerEnter2DAsObservable(tick->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        // A filled item ignores further touches until SetFilled(false) opens it again.
        if (!other || isFilled || !other->gameObject().GetComponent<Container::ViewController::FormFillerController>()) return;
        isFilled = true;
        MorvLib::Core::Logger::D::Info(gameObject().name() + " is filled in");
    });
}

}  // namespace Codes::Levels::L072::Interaction
