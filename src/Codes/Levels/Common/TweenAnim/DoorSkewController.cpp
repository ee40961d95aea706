/*
 * Opens and closes a door by running two parallel tweens, one on the skew amount and one on the
 * scale, with the same duration, delay and ease. Both directions go through TweenDoor and differ
 * just in their end values, which derive from the scale InitDeform stored.
 */
#include "Codes/Levels/Common/TweenAnim/DoorSkewController.h"

#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::TweenAnim {

namespace tween = engine::tween;

void DoorSkewController::InitDeform() {
    // Must run while the door stands closed, because both end poses are computed from this scale.
    if (megaSkew) closedScale_ = megaSkew->transform().localScale();
}

void DoorSkewController::OpenDoor(float duration, float delay, engine::Ease ease, std::function<void()> onComplete) {
    // The factor applies to the stored closed scale, not the present one, so opening twice does
    // not narrow the door twice: a closed x of 2 gives 1.8 each time.
    TweenDoor(openSkewAmount, {closedScale_.x * openScaleMultiply, closedScale_.y, closedScale_.z}, duration, delay, ease,
              std::move(onComplete));
}

void DoorSkewController::CloseDoor(float duration, float delay, engine::Ease ease, std::function<void()> onComplete) {
    TweenDoor(0.0f, closedScale_, duration, delay, ease, std::move(onComplete));
}

void DoorSkewController::TweenDoor(float skewAmount, const engine::Vector3& scale, float duration, float delay,
                                   engine::Ease ease, std::function<void()> onComplete) {
    engine::deform::Skew* skew = megaSkew.get();
    if (!skew) return;
    // The lambdas check this reference on each call, so a modifier destroyed during the tween is
    // skipped.
    engine::Ref<engine::deform::Skew> ref(skew);
    engine::Tween amount = tween::To([ref] { return ref ? ref->amount() : 0.0f; },
                                     [ref](float v) {
                                         if (ref) ref->SetAmount(v);
                                     },
                                     skewAmount, duration)
                               .SetDelay(delay)
                               .SetEase(ease)
                               .SetTarget(*skew);
    if (onComplete) amount.OnComplete(std::move(onComplete));
    tween::Scale(skew->transform(), scale, duration).SetDelay(delay).SetEase(ease);
}

}  // namespace Codes::Levels::Common::TweenAnim
