/*
 * Drives the close-up's hand from key presses to taps on the pad. A direction press changes
 * keyCoordinate, whose subscription glides the hand to the matching position; canPress holds taps
 * back until it arrives. Opening and closing the close-up resets all of this: OnSplitScreenChanged
 * first stops the pending timer and the running sequence, then sets up the new situation.
 */
#include "Codes/Levels/L086/Container/ViewController/VendingHandController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086::Container::ViewController {

namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void VendingHandController::Start() {
    // The cast passes through IInputInteractionActor to name the path by which the IGameInputActor
    // base is reached.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputInteractionActor*>(this)));
    SwitchInputEnabled(false);
    auto* model = WaitPlaneBoardingContainer::StartingModel();
    model->IsSplitScreen.Subscribe(*this, [this](bool open) { OnSplitScreenChanged(open); });
    keyCoordinate.Subscribe(*this, [this](engine::Vector2 coordinate) { MoveToCoordinate(coordinate); });
}

// Each axis is the origin plus the key index times the spacing: with the default origin (0, 0) and
// spacing (1, 1), key (2, 0) lies at (2, 0, 0).
engine::Vector3 VendingHandController::KeyPosition(engine::Vector2 coordinate) const {
    return {zeroCoordinatePosition.x + coordinate.x * xyDistance.x, zeroCoordinatePosition.y + coordinate.y * xyDistance.y, 0};
}

void VendingHandController::StepCoordinate(float dx, float dy) {
    engine::Vector2 next = keyCoordinate.Value();
    next.x += dx;
    next.y += dy;
    // A step off the grid is dropped whole, not clamped: right from (2, 0) would give x = 3, so
    // the coordinate and any glide stay untouched.
    if (next.x < 0 || next.x > 2 || next.y < 0 || next.y > 2) return;
    keyCoordinate.SetValue(next);
}

void VendingHandController::OnStartPerformLeft(bool isPressed) {
    if (isPressed) StepCoordinate(-1, 0);
}
void VendingHandController::OnStartPerformRight(bool isPressed) {
    if (isPressed) StepCoordinate(1, 0);
}
void VendingHandController::OnStartPerformUp(bool isPressed) {
    if (isPressed) StepCoordinate(0, 1);
}
void VendingHandController::OnStartPerformDown(bool isPressed) {
    if (isPressed) StepCoordinate(0, -1);
}

void VendingHandController::MoveToCoordinate(engine::Vector2 coordinate) {
    // A new press may come in mid-glide; the old move is stopped so that two tweens don't pull at
    // the same transform.
    tween::Kill(transform());
    canPress = false;
    tween::LocalMove(transform(), KeyPosition(coordinate), moveSpeed).SetSpeedBased().OnComplete(*this, [this] { canPress = true; });
}

void VendingHandController::OnStartPerformInteraction(bool isPressed) {
    if (!isPressed || !canPress) return;
    // Input stays off for the whole tap, so the hand can't glide away or start a second tap before
    // the last callback.
    SwitchInputEnabled(false);
    auto* finger = fingerPivot.get();
    if (!finger) return;
    hasSequence_ = true;
    handSequence = tween::NewSequence()
                       .Append(tween::LocalRotate(*finger, {0, 0, kFingerTapAngle}, kFingerSeconds))
                       .AppendCallback(*this, [this] {
                           if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
                       })
                       .Append(tween::LocalRotate(*finger, {0, 0, 0}, kFingerSeconds))
                       .AppendCallback(*this, [this] { SwitchInputEnabled(true); });
}

void VendingHandController::OnSplitScreenChanged(bool open) {
    // Without this, closing within the delay would let the timer switch the input on with the
    // close-up already shut.
    if (hasTimer_) enableInputTimer.DisposableTimer.Dispose();
    hasTimer_ = false;
    // Also cancels a tap cut short by closing, whose last callback would turn the input back on,
    // and a withdrawal still running when the close-up reopens.
    if (hasSequence_) handSequence.Kill();
    hasSequence_ = false;
    auto* model = WaitPlaneBoardingContainer::LiveModel();
    const float duration = model ? model->DefaultTweenDuration : 2.0f;
    if (open) {
        tween::Kill(transform());
        transform().SetLocalPosition(KeyPosition({1, 1}));
        keyCoordinate.SetValue({1, 1});
        hasTimer_ = true;
        enableInputTimer = RxTimerExtension::AttachRxTimer(*this, duration, [this] {
            // Set here too, because the kill above may have stopped a glide before it could set
            // canPress.
            canPress = true;
            SwitchInputEnabled(true);
        });
        return;
    }
    SwitchInputEnabled(false);
    const engine::Vector2 at = keyCoordinate.Value();
    const float dx = at.x - 2, dy = at.y;
    // Squared distance from key (2, 0), with a small tolerance for floats: at (1, 0) it is 1 and
    // the hand stays, at (2, 0) it is 0 and the hand withdraws.
    if (dx * dx + dy * dy >= 1e-10f) return;
    const float y = transform().localPosition().y;
    tween::Kill(transform());
    auto sequence = tween::NewSequence();
    if (auto* finger = fingerPivot.get()) sequence.Append(tween::LocalRotate(*finger, {0, 0, 0}, kFingerSeconds));
    sequence.Join(tween::LocalMoveY(transform(), y - kWithdrawDepth, duration).SetEase(engine::Ease::InOutCubic))
        .AppendCallback(*this, [this] { keyCoordinate.SetValue({1, 1}); });
    // Kept so that the next open or close can kill the withdrawal.
    handSequence = sequence;
    hasSequence_ = true;
}

}  // namespace Codes::Levels::L086::Container::ViewController
