/*
 * Animates a bubble and a mark with tweens: they grow and shake on show, then shrink back to rest
 * on hide. PopIn, Hide and Reset first stop the running tweens, so old and new ones do not drive
 * the same transform together. Delayed hides are routines whose handles gather in pendingHides_;
 * Show cancels them, while Hide and Reset leave them waiting.
 */
#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"

#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Vector3;
namespace tween = engine::tween;

void SurpriseVfxControl::Awake() {
    // Has to be read before Reset, which writes startLocalPosition back to the bubble.
    if (bubble) startLocalPosition = bubble->localPosition();
    Reset();
}

void SurpriseVfxControl::StopTweens() {
    if (bubble) tween::Kill(*bubble);
    if (exclamation) tween::Kill(*exclamation);
}

void SurpriseVfxControl::Reset() {
    StopTweens();
    // A shake stopped midway can leave the bubble displaced and the mark tilted, so position and
    // rotation are restored along with the scale.
    if (bubble) {
        bubble->SetLocalScale(Vector3::zero());
        bubble->SetLocalPosition(startLocalPosition);
    }
    if (exclamation) {
        exclamation->SetLocalScale(Vector3::zero());
        exclamation->SetLocalRotation(engine::Quaternion::identity());
    }
}

void SurpriseVfxControl::Show() {
    for (const auto& pending : pendingHides_) engine::StopRoutine(pending);
    pendingHides_.clear();
    PopIn();
}

// The scales grow from their present values, so a call on a mark already at full size restarts the
// shakes without a visible pop.
void SurpriseVfxControl::PopIn() {
    StopTweens();
    if (bubble) tween::Scale(*bubble, Vector3::one(), 0.2f).SetEase(Ease::OutBack);
    // The mark follows the bubble slightly: it ends at 0.05 + 0.18 = 0.23 s, the bubble at 0.2 s.
    if (exclamation) tween::Scale(*exclamation, Vector3::one(), 0.18f).SetEase(Ease::OutBack).SetDelay(0.05f);
    // The shakes last until Hide or Reset stops them; their strength fades over the 9999 s.
    engine::tween::ShakeOptions shake;
    shake.randomness = 90.0f;
    shake.snapping = false;
    shake.fadeOut = true;
    shake.mode = engine::ShakeRandomness::Full;
    if (bubble) {
        shake.vibrato = bubbleVibrato;
        tween::ShakePosition(*bubble, 9999.0f, bubbleShakeStrength, shake);
    }
    if (exclamation) {
        shake.vibrato = exclamationVibrato;
        tween::ShakeRotation(*exclamation, 9999.0f, exclamationRotateStrength, shake);
    }
}

void SurpriseVfxControl::Hide() {
    StopTweens();
    if (bubble) {
        tween::Scale(*bubble, Vector3::zero(), 0.2f).SetEase(Ease::InCubic);
        tween::LocalMove(*bubble, startLocalPosition, 0.2f, false).SetEase(Ease::InCubic);
    }
    if (exclamation) {
        // Delay and duration add up to 0.2 s, so the mark vanishes together with the bubble.
        tween::Scale(*exclamation, Vector3::zero(), 0.15f).SetEase(Ease::InCubic).SetDelay(0.05f);
        tween::LocalRotate(*exclamation, Vector3::zero(), 0.2f, engine::RotateMode::Shortest).SetEase(Ease::InCubic);
    }
}

// Calls PopIn rather than Show, which would cancel the earlier hides. After ShowAndHide(3) and, 1
// s later, ShowAndHide(5), the mark hides at 3 s and Hide runs again at 6 s.
void SurpriseVfxControl::ShowAndHide(float seconds) {
    PopIn();
    // Finished hides leave handles that no longer run; drop them before adding this one.
    std::erase_if(pendingHides_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    pendingHides_.push_back(engine::StartRoutine(*this, HideAfterDelay(seconds)));
}

// Stopping the routine during the wait means Hide is never reached.
engine::Routine SurpriseVfxControl::HideAfterDelay(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Hide();
}
