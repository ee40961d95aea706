/*
 * Plays the cheque minigame from setup to payment. Setup begins a stroke at the pen and subscribes
 * to amount increases and late updates. The intro triggers the signing animation, and a timer then
 * opens the Interaction state; selection input goes straight to the hand mover. The draw flag
 * links setup, the per-frame drawing and the ending, which stops the pen before the payment timer
 * starts.
 */
#include "Codes/Levels/L102/Container/ViewController/CheckMiniGameController.h"

#include "Codes/Levels/L102/Container/ViewController/PhoneViewControllers.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

const int CheckMiniGameController::SignInitialHash = engine::Animator::StringToHash("SignInitial");
const int CheckMiniGameController::PlaceInEnvelopeHash = engine::Animator::StringToHash("PlaceInEnvelope");

void CheckMiniGameController::InitMiniGame() {
    draw = true;
    if (auto* scratch = checkScratchManager.get())
        if (auto* pen = drawPoint.get()) scratch->StartDrawAtWorldPosition(pen->position());
    WriteCheckText();
    MorvLib::MVCContainer::Listen<Event::NotifyIncreaseCheckValueArgs>(
        *this, [this](const Event::NotifyIncreaseCheckValueArgs& a) { OnIncreaseCheckValue(a); });
    // Drawing is already on during the intro, so the pen's movement while signing is drawn too.
    engine::LateUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { DrawAtPen(); });
}

void CheckMiniGameController::WriteCheckText() {
    if (auto* t = checkText.get()) t->SetText("$" + MoneyDigits(checkValue));
}

void CheckMiniGameController::OnIncreaseCheckValue(const Event::NotifyIncreaseCheckValueArgs& args) {
    // PayCheque reads this total when its timer fires, so an increase during the ending still
    // counts: 963.44 plus 50 pays -1013.44.
    checkValue += args.value;
    WriteCheckText();
}

void CheckMiniGameController::OnIntro() {
    MorvLib::Core::Logger::D::Info(engine::Format("L102: {0}: the hand signs the initial (SignInitial)", PlayedMiniGame()));
    if (auto* a = handAnimator.get()) a->SetTrigger(SignInitialHash);
    engine::AttachTimer(*this, signInitialTime, [this] { OnSignInitialDone(); });
}

void CheckMiniGameController::OnSignInitialDone() {
    // The animator goes off before Interaction begins, so it no longer drives the hand that the
    // mover is to steer.
    if (auto* a = handAnimator.get()) a->SetEnabled(false);
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
}

void CheckMiniGameController::OnChangeSelection(engine::Vector2 input) {
    if (auto* mover = handSmoothMover.get()) mover->Move(input);
}

void CheckMiniGameController::DrawAtPen() {
    if (!draw) return;
    if (auto* scratch = checkScratchManager.get())
        if (auto* pen = drawPoint.get()) scratch->DrawAtWorldPosition(pen->position());
}

void CheckMiniGameController::OnEnding() {
    // The late update subscription outlives the ending; without clearing this flag the leaving
    // hand would go on drawing.
    draw = false;
    if (auto* scratch = checkScratchManager.get()) scratch->ReleaseDraw();
    if (auto* mover = handSmoothMover.get()) {
        // The mover is halted before the exit tween starts, as both move the same transform.
        mover->Move({0, 0});
        mover->StopImmediately();
        if (auto* exit = handExitTarget.get())
            engine::tween::LocalMove(mover->transform(), exit->localPosition(), exitTime).SetEase(engine::Ease::OutQuad);
    }
    if (auto* a = envelopeAnimator.get()) a->SetTrigger(PlaceInEnvelopeHash);
    engine::AttachTimer(*this, transactionDelay, [this] { PayCheque(); });
}

void CheckMiniGameController::PayCheque() {
    // The total is kept positive and negated here, because spending is a negative amount.
    Send<Command::MakeTransactionCommand>(-checkValue, memoIcon);
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive);
}

}  // namespace Codes::Levels::L102::Container::ViewController
