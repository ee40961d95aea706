/*
 * Fills a tank over time, shows its level and price, and settles the bill when the minigame ends.
 * InitMiniGame lets Update tick, but TickPump does nothing until OnIntro turns the pump on.
 * Interact input goes through MoveHand, whose completed squeeze calls OnSqueezed, and the flags
 * set there decide whether the next ticks add fuel. OnEnding turns the level reached into
 * transactions.
 */
#include "Codes/Levels/L102/Container/ViewController/GasMiniGameController.h"

#include <algorithm>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

void GasMiniGameController::InitMiniGame() { ticking_ = true; }

void GasMiniGameController::Update() {
    if (ticking_) TickPump(engine::Time::deltaTime());
}

void GasMiniGameController::OnIntro() {
    Send<Command::MiniSplitScreenCommand>(displaySplitVal);
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
    pumpOn = true;
}

void GasMiniGameController::OnInteractSelection(bool pressed) {
    if (pressed) {
        SqueezeHandle();
    } else {
        ReleaseHandle();
    }
}

void GasMiniGameController::OnEnding() {
    D::Info(engine::Format("L102: the tank is at {0:F2}", tankPercentage));
    // Spending is booked as a negative amount, so both prices are negated here. A level of 0.20
    // books -12.80 for fuel (0.20 × 16 × 4) and then -250 as a second row; a level of exactly 0.25
    // books no tow.
    Send<Command::MakeTransactionCommand>(-FuelPrice(), gasIcon);
    if (tankPercentage < requiredTankPercentage) {
        D::ToDo("Trigger tow sequence");
        Send<Command::MakeTransactionCommand>(-towPrice, towTruckIcon);
    }
    pumpOn = false;
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive);
    Send<Command::MiniSplitScreenCommand>(0.0f);
}

void GasMiniGameController::TickPump(float deltaTime) {
    if (!pumpOn) return;
    // At 0.04 per second an empty tank needs 6.25 s to reach a quarter and 25 s to fill. A 0.5 s
    // tick adds 0.02, so 0.99 ends at 1.0 and the price at $64.00.
    if (!manualFill || squeezing) tankPercentage = std::min(1.0f, tankPercentage + deltaTime * tankPercentPerSecond);
    if (auto* text = priceText.get()) text->SetText(engine::Format("${0:F2}", FuelPrice()));
    if (auto* bar = fillBar.get()) {
        engine::Vector3 scale = bar->localScale();
        scale.x = tankPercentage * fillBarMaxScale;
        bar->SetLocalScale(scale);
    }
}

void GasMiniGameController::MoveHand(engine::Transform* target, float handRot, float thumbRot, float handleRot, bool squeeze) {
    auto* hand = handGroup.get();
    auto* thumb = thumbPivot.get();
    auto* handle = nozzleHandlePivot.get();
    if (hand) tween::Kill(*hand);
    if (thumb) tween::Kill(*thumb);
    if (handle) tween::Kill(*handle);
    if (thumb) tween::LocalRotateZ(*thumb, thumbRot, squeezeTweenTime).SetEase(engine::Ease::OutQuad);
    if (handle) tween::LocalRotateZ(*handle, handleRot, squeezeTweenTime).SetEase(engine::Ease::OutQuad);
    // Without a hand there is no move whose end could report the squeeze, so it counts at once.
    if (!hand) {
        if (squeeze) OnSqueezed();
        return;
    }
    tween::LocalRotateZ(*hand, handRot, squeezeTweenTime).SetEase(engine::Ease::OutQuad);
    // A missing target moves the hand to where it already is, which keeps the completion callback
    // and its delay.
    auto move = tween::LocalMove(*hand, target ? target->localPosition() : hand->localPosition(), squeezeTweenTime).SetEase(engine::Ease::OutQuad);
    if (squeeze) move.OnComplete(*this, [this] { OnSqueezed(); });
}

void GasMiniGameController::SqueezeHandle() {
    MoveHand(handSqueezeTarget.get(), handSqueezeRot, thumbSqueezeRot, handleSqueezeRot, true);
}

void GasMiniGameController::OnSqueezed() {
    squeezing = true;
    manualFill = true;
}

void GasMiniGameController::ReleaseHandle() {
    // Fuel stops as soon as the handle is let go, while a squeeze counts only once the hand has
    // arrived.
    squeezing = false;
    MoveHand(handReleaseTarget.get(), handReleaseRot, thumbReleaseRot, handleReleaseRot, false);
}

}  // namespace Codes::Levels::L102::Container::ViewController
