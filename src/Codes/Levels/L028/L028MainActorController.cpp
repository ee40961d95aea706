/*
 * Applies input to the left hand as a physics force and plays a short tap of the finger, skipping
 * whichever reference is unset.
 */
#include "Codes/Levels/L028/L028MainActorController.h"

#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028 {

namespace tween = engine::tween;

void L028LeftHandController::Move(engine::Vector2 input) {
    if (auto* tip = fingerTip.get()) tip->AddForce(input * forceUnit);
}

void L028LeftHandController::HandleInteraction() {
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    auto* pivot = fingerPivot.get();
    if (!pivot) return;
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, -2.0f}, 0.1f);
    // The delay equals the first turn's length, so the return starts as that turn ends.
    tween::LocalRotate(*pivot, {0, 0, 0}, 0.1f).SetDelay(0.1f);
}

}  // namespace Codes::Levels::L028
