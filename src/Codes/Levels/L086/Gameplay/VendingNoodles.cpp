/*
 * Animates the cups, their pushers and the burst between two cups. Each method starts its own
 * tween or changes a parent and returns at once, so the caller has to time the calls against each
 * other. The Start methods set the resting looks and record the pusher's rest place that the later
 * calls rely on.
 */
#include "Codes/Levels/L086/Gameplay/VendingNoodles.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086::Gameplay {

namespace tween = engine::tween;

void NoodleBehavior::Start() {
    sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    if (auto* normal = normalNoodle.get()) normal->gameObject().SetActive(true);
    if (auto* inclined = inclinedNoodle.get()) inclined->gameObject().SetActive(false);
}

void NoodleBehavior::SetSortingOrder(int order) {
    if (auto* group = sortingGroup.get()) group->SetSortingOrder(order);
}

void NoodleBehavior::DoPunch() {
    // A punch swings around the scale it starts from, so a call during an earlier wobble must
    // first return to full size.
    transform().SetLocalScale({1, 1, 1});
    tween::PunchScale(transform(), {0.05f, 0, 0}, 0.2f, 10, 1.0f).OnComplete(*this, [this] { transform().SetLocalScale({1, 1, 1}); });
}

void NoodleBehavior::PlayDashline() {
    auto* animator = dashlineAnimator.get();
    if (!animator) return;
    animator->SetSpeed(0.8f);
    animator->Play(dashlineAnimationName);
}

void NoodleBehavior::InclineNoodle(float amount, float curve, float duration) {
    auto sequence = tween::NewSequence();
    if (auto* squeeze = normalNoodleSqueeze.get()) {
        engine::Ref<engine::deform::Squeeze> ref(squeeze);
        // Amount and curve run side by side because the second tween is joined, so the swap comes
        // after one duration, not two.
        sequence.Append(tween::To([ref] { return ref ? ref->amount() : 0.0f; }, [ref](float v) { if (ref) ref->SetAmount(v); }, amount, duration)
                            .SetEase(engine::Ease::Linear)
                            .SetTarget(*squeeze));
        sequence.Join(tween::To([ref] { return ref ? ref->curve() : 0.0f; }, [ref](float v) { if (ref) ref->SetCurve(v); }, curve, duration)
                          .SetEase(engine::Ease::Linear)
                          .SetTarget(*squeeze));
    } else {
        // Without a squeeze the wait is kept, so the tilted art still appears at the same moment.
        sequence.AppendInterval(duration);
    }
    sequence.AppendCallback(*this, [this] {
        if (auto* normal = normalNoodle.get()) normal->gameObject().SetActive(false);
        if (auto* inclined = inclinedNoodle.get()) inclined->gameObject().SetActive(true);
    });
}

void NoodlePushBehavior::Start() {
    if (auto* box = pushBox.get()) pushBoxStartPosition = box->localPosition();
}

void NoodlePushBehavior::FollowNoodle() {
    auto* box = pushBox.get();
    auto* noodle = targetNoodle.get();
    if (box && noodle) box->SetParent(noodle, true);
}

void NoodlePushBehavior::UnfollowNoodle() {
    if (auto* box = pushBox.get()) box->SetParent(&transform(), true);
}

void NoodlePushBehavior::MoveBack() {
    // The box must be back under this transform before the move, since the target is a local
    // position; it matches the recorded place when the box began as a direct child here.
    UnfollowNoodle();
    if (auto* box = pushBox.get()) tween::LocalMove(*box, pushBoxStartPosition, 1.0f).SetEase(engine::Ease::Linear);
}

void SlapBubble::Start() {
    for (auto* pivot : {bubblePivot1.get(), bubblePivot2.get()}) {
        if (!pivot) continue;
        auto scale = pivot->localScale();
        // Flattens only y, keeping the width, so the first burst grows from nothing.
        pivot->SetLocalScale({scale.x, 0, scale.z});
        pivot->gameObject().SetActive(false);
    }
}

void SlapBubble::PlaySlapBubbleEffect() {
    auto* first = bubblePivot1.get();
    auto* second = bubblePivot2.get();
    if (!first || !second) return;
    first->gameObject().SetActive(true);
    second->gameObject().SetActive(true);
    // Runs 0.35 s in all: 0.2 growing, 0.1 holding, 0.05 shrinking. It ends at y = 0, ready for
    // the next burst.
    tween::NewSequence()
        .Append(tween::ScaleY(*first, 1.0f, 0.2f).SetEase(engine::Ease::OutBack))
        .Join(tween::ScaleY(*second, 1.0f, 0.2f).SetEase(engine::Ease::OutBack))
        .AppendInterval(0.1f)
        .Append(tween::ScaleY(*first, 0.0f, 0.05f))
        .Join(tween::ScaleY(*second, 0.0f, 0.05f))
        .AppendCallback(*this, [this] { HideBubbles(); });
}

void SlapBubble::HideBubbles() {
    if (auto* first = bubblePivot1.get()) first->gameObject().SetActive(false);
    if (auto* second = bubblePivot2.get()) second->gameObject().SetActive(false);
}

}  // namespace Codes::Levels::L086::Gameplay
