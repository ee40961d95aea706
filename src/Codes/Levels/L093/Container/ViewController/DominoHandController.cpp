/*
 * Drives the domino hand from two pieces of state: handState decides what a press or a let-go
 * means, and inTween keeps input, ClampPosition and ReturnToMahjong out while a tween owns the
 * transform. Start wires the model, the notification, the fixed step, the trigger and the input to
 * the methods below. PickupDomino and OnSpecialTakeDomino fill heldDomino; DropDomino empties it
 * and makes the hand free again.
 */
#include "Codes/Levels/L093/Container/ViewController/DominoHandController.h"

#include <algorithm>
#include <stdexcept>

#include "Codes/Levels/L093/Interaction/DominoInteractables.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L093::Container::ViewController {

using Interaction::DominoTileInteractable;
using MorvLib::MVCContainer::Listen;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;

void DominoHandController::Start() {
    WaitForMahjongContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifySpecialTakeDominoArgs>(*this, [this] { OnSpecialTakeDomino(); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { ClampPosition(); });
    if (auto* trigger = switchGameTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::ToMahjongGameTriggerLocator>()) ReturnToMahjong();
        });
    // The cast goes through IInputMoveActor to name one path to IGameInputActor; a direct cast
    // would be ambiguous if both actor interfaces carry a base of their own.
    if (auto* input = dominoArmGameInput.get())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
}

void DominoHandController::OnPerformMove(engine::Vector2 input) {
    if (inTween) return;
    // Any held domino keeps its height: an input of (0.6, 0.8) reaches the mover as (0.6, 0).
    if (handState != EDominoHandState::EmptyHanded) input.y = 0;
    if (auto* mover = smoothMover.get()) mover->Move(input);
}

void DominoHandController::OnCancelMove(engine::Vector2 input) {
    // Nothing is lost by dropping the cancel here, since both methods that set inTween have
    // already stopped the mover.
    if (inTween) return;
    if (auto* mover = smoothMover.get()) mover->Move(input);
}

void DominoHandController::OnStartPerformInteraction(bool pressed) {
    switch (handState) {
        case EDominoHandState::EmptyHanded:
            if (pressed && !inTween)
                if (auto* actor = interactable.get()) actor->HandleActorInteractions();
            return;
        case EDominoHandState::HoldingDomino:
            if (pressed) return;
            // A quick tap lets go while PickupDomino's rise is still running; the drop is noted
            // and MoveToTarget carries it out on arrival.
            if (inTween)
                bufferDrop = true;
            else
                DropDomino();
            return;
        case EDominoHandState::HoldingSpecialDomino:
            // The let-go is ignored in this state, and a press during a tween is dropped, not
            // buffered.
            if (pressed && !inTween) DropDomino();
            return;
    }
    throw std::out_of_range("handState");
}

// Duration follows distance: 7 units at a tweenSpeed of 14 take half a second. The callback may be
// null.
void DominoHandController::MoveToTarget(const engine::Vector3& target, std::function<void()> callback) {
    inTween = true;
    if (auto* mover = smoothMover.get()) mover->StopImmediately();
    tween::Move(transform(), target, tweenSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(*this, [this, callback = std::move(callback)] {
            // Cleared before the callback, so that the callback finds the hand free and may start
            // another move.
            inTween = false;
            if (callback) callback();
            if (bufferDrop) {
                bufferDrop = false;
                DropDomino();
            }
        });
}

void DominoHandController::PickupDomino(DominoTileInteractable* tile) {
    if (!tile) return;
    heldDomino = tile;
    tile->transform().SetParent(dominoContainer.get(), true);
    tile->PickupTile();
    // Set before the move starts, so that a let-go during the rise is already read as letting go
    // of a domino.
    handState = EDominoHandState::HoldingDomino;
    if (auto* s = handSwitcher.get()) s->PunchSwitch(1, false);
    // The world x limited by the range of the local x (the scene hangs the hand from the origin).
    const float x = std::clamp(transform().position().x, xRangeHoldingTile.Min, xRangeHoldingTile.Max);
    // yValHoldingTile has to lie within yRange, which ClampPosition applies to a held tile too;
    // otherwise the next fixed step after the tween would shift the hand off this height.
    MoveToTarget({x, yValHoldingTile, 0}, nullptr);
}

void DominoHandController::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::PlayingDominoes:
            if (auto* input = dominoArmGameInput.get()) input->SwitchInputEnabled(true);
            PlayEnterTween();
            return;
        case EAdamState::PlayingMahjong:
            // Only the input changes here: handState and heldDomino stay as they are, so a domino
            // still held is there at the next entry.
            if (auto* input = dominoArmGameInput.get()) input->SwitchInputEnabled(false);
            return;
    }
    throw std::out_of_range("adamState");
}

void DominoHandController::PlayEnterTween() {
    auto* from = enterTweenStart.get();
    auto* to = enterTweenEnd.get();
    if (!from || !to) return;
    inTween = true;
    // A move left running would pull the hand away from the start position set below.
    tween::Kill(transform());
    if (auto* mover = smoothMover.get()) mover->StopImmediately();
    transform().SetPosition(from->position());
    tween::MoveX(transform(), to->position().x, tweenSpeed).SetSpeedBased().SetEase(engine::Ease::InOutQuad);
    tween::MoveY(transform(), to->position().y, tweenSpeed).SetSpeedBased().SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
        inTween = false;
    });
}

void DominoHandController::ClampPosition() {
    if (inTween) return;
    auto p = transform().localPosition();
    const auto& xr = handState == EDominoHandState::EmptyHanded ? xRange : xRangeHoldingTile;
    // std::clamp needs its upper bound not below the lower one. With Min 2 and Max 0 the upper
    // bound becomes 2, which pins x to 2.
    p.x = std::clamp(p.x, xr.Min, std::max(xr.Min, xr.Max));
    p.y = std::clamp(p.y, yRange.Min, std::max(yRange.Min, yRange.Max));
    transform().SetLocalPosition(p);
}

void DominoHandController::ReturnToMahjong() {
    if (inTween) return;
    Send<Command::SwitchAdamStateCommand>(EAdamState::PlayingMahjong);
}

void DominoHandController::DropDomino() {
    // The tile may be gone by now; the state is reset all the same, so the hand cannot stay stuck
    // holding nothing.
    if (auto* tile = heldDomino.get()) tile->DropTile(worldTileContainer.get());
    heldDomino = nullptr;
    handState = EDominoHandState::EmptyHanded;
    if (auto* s = handSwitcher.get()) s->PunchSwitch(0, false);
}

void DominoHandController::OnSpecialTakeDomino() {
    if (!dominoGameObject || !dominoContainer) return;
    auto& copy = engine::Instantiate(*dominoGameObject, dominoContainer.get(), false);
    // Unlike PickupDomino this starts no tween: the copy sits at the container's origin and goes
    // wherever the hand goes.
    copy.transform().SetLocalPosition({0, 0, 0});
    heldDomino = copy.GetComponent<DominoTileInteractable>();
    if (auto* tile = heldDomino.get()) tile->PickupTile();
    handState = EDominoHandState::HoldingSpecialDomino;
    if (auto* s = handSwitcher.get()) s->PunchSwitch(1, false);
}

}  // namespace Codes::Levels::L093::Container::ViewController
