/*
 * Plays a round in which one hand reaches for bags while the player may object. MoveVickeyHand
 * picks a target, and TweenVickeyHand moves there and on arrival can start a hold timer that calls
 * MoveVickeyHand again, so the two form a loop. RaiseObjection restarts that loop early, gated by
 * vickeyHolding and objectionLockout. The loop ends with a move that finds timeRemaining under
 * finalMoveThresholdTime, as that move starts no hold timer.
 */
#include "Codes/Levels/L102/Container/ViewController/ShoppingMiniGameController.h"

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void ShoppingMiniGameController::InitMiniGame() {
    timeRemaining = duration;
    // Kept so that ResetAdamHand can put the hand back after a shake has left it off its place.
    if (auto* hand = adamHand.get()) adamHandRestPosition = hand->localPosition();
    if (auto* bubble = objectionBubble.get()) bubble->SetLocalScale(engine::Vector3(0, 0, 0));
}

// Only MoveVickeyHand reads this count; the round itself is ended by the base class's countdown.
void ShoppingMiniGameController::Update() { timeRemaining -= engine::Time::deltaTime(); }

void ShoppingMiniGameController::OnIntro() {
    MoveVickeyHand();
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
    Send<Command::MiniSplitScreenCommand>(1.0f);
}

void ShoppingMiniGameController::OnInteractSelection(bool pressed) {
    if (pressed) RaiseObjection();
}

void ShoppingMiniGameController::OnEnding() {
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive);
    Send<Command::MakeTransactionCommand>(bagPrice, bagIcon);
}

void ShoppingMiniGameController::MoveVickeyHand() {
    vickeyHolding = false;
    const auto at = [](const engine::Ref<engine::Transform>& bag) { return bag ? bag->localPosition() : engine::Vector3(); };
    // With the default of 5 seconds, a move at 4.9 goes to the center while one at 5.0 is still
    // drawn at random. vickeyHolding stays false afterwards, so later presses raise no bubble.
    if (timeRemaining < finalMoveThresholdTime) {
        D::Info("L102: Vickey keeps the center bag");
        TweenVickeyHand(at(centerBagTransform), false, false);
        return;
    }
    // Each draw is independent, so the same bag can come up twice running.
    switch (engine::Random::Range(0, 3)) {
        case 0:
            TweenVickeyHand(at(leftBagTransform), true, false);
            ResetAdamHand();
            break;
        case 1:
            TweenVickeyHand(at(centerBagTransform), true, false);
            ResetAdamHand();
            break;
        default:
            TweenVickeyHand(at(rightBagTransform), true, true);
            break;
    }
}

void ShoppingMiniGameController::TweenVickeyHand(engine::Vector3 target, bool attachHoldTimer, bool tremble) {
    auto* hand = vickeyHand.get();
    if (!hand) return;
    tween::Kill(*hand);
    tween::LocalMove(*hand, target, vickeyHandTweenTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, [this, attachHoldTimer, tremble] {
        if (attachHoldTimer) {
            vickeyHolding = true;
            // Tells RaiseObjection that switchTimer holds a started timer it can dispose.
            switchTimerStarted_ = true;
            switchTimer = RxTimerExtension::AttachRxTimer(*this, MorvLib::Types::MinMaxExtensions::RandomInRange(vickeyHandHoldTime),
                                                          [this] { MoveVickeyHand(); });
        }
        if (tremble) {
            if (auto* adam = adamHand.get())
                tween::ShakePosition(*adam, 1.0f, adamHandShakeIntensity,
                                     {.vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full})
                    .SetLoops(-1);
        }
    });
}

void ShoppingMiniGameController::ResetAdamHand() {
    auto* hand = adamHand.get();
    if (!hand) return;
    tween::Kill(*hand);
    hand->SetLocalPosition(adamHandRestPosition);
}

// With the default times the bubble grows for 0.2 s, stays for 0.4 s and shrinks for 0.2 s, so the
// lockout lasts about 0.8 s.
void ShoppingMiniGameController::RaiseObjection() {
    if (objectionLockout || !vickeyHolding) return;
    auto* bubble = objectionBubble.get();
    if (!bubble) return;
    objectionLockout = true;
    D::Info("L102: Adam objects");
    tween::Kill(*bubble);
    tween::Scale(*bubble, 1.0f, bubbleScaleTime).SetEase(engine::Ease::OutBack).OnComplete(*this, [this] {
        RxTimerExtension::AttachRxTimer(*this, bubbleHoldTime, [this] {
            auto* b = objectionBubble.get();
            if (!b) return;
            tween::Scale(*b, 0.0f, bubbleScaleTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
                // The hold timer keeps running behind the bubble: with a 3 s hold and a press
                // after 1 s, it would still fire about 1.2 s after the bubble closes and cut the
                // next rest short.
                if (switchTimerStarted_) switchTimer.DisposableTimer.Dispose();
                MoveVickeyHand();
                objectionLockout = false;
            });
        });
    });
}

}  // namespace Codes::Levels::L102::Container::ViewController
