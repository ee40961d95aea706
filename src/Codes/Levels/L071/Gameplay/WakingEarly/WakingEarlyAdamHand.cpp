/*
 * Poses a hand and its index finger with short tweens, each killing the one before it on the same
 * transform so that quick input carries on from the present pose.
 */
#include "Codes/Levels/L071/Gameplay/WakingEarly/WakingEarlyAdamHand.h"

#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Gameplay::WakingEarly {

namespace tween = engine::tween;

void WakingEarlyAdamHand::OnStart() {
    // Must be read before the first press, because ReleaseButton turns the finger back to this
    // angle.
    if (auto* pivot = indexPivot.get()) indexRestAngle = pivot->localEulerAngles().z;
}

void WakingEarlyAdamHand::MoveHand(bool left) {
    auto* hand = handTransform.get();
    auto* target = (left ? leftHandTarget : rightHandTarget).get();
    if (!hand || !target) return;
    tween::Kill(*hand);
    tween::LocalMove(*hand, target->localPosition(), handMoveTime).SetEase(engine::Ease::InOutQuad);
}

void WakingEarlyAdamHand::PressButton() {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    tween::Kill(*pivot);
    // The target is a local angle, not an offset: a finger resting at 5 goes to 15, not 20.
    tween::LocalRotate(*pivot, {0, 0, pressIndexRot}, pressInTime).SetEase(engine::Ease::OutQuad);
}

void WakingEarlyAdamHand::ReleaseButton() {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, indexRestAngle}, pressOutTime).SetEase(engine::Ease::OutQuad);
}

}  // namespace Codes::Levels::L071::Gameplay::WakingEarly
