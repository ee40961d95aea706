/*
 * Translates the phases of the base behaviour into event ids queued on the hub. The phase lists
 * are raised whole, while time marks are tested on each update against a per-mark counter. That
 * counter lives in the mark itself and is cleared when an exit ends, after it has served to find
 * marks that were not reached.
 */
#include "MorvLib/Module/ExAnimator/Runtime/TesskStateMachineAnimatorEventController.h"

#include <limits>

#include "engine/scene/GameObject.h"

namespace MorvLib::Module::ExAnimator::Runtime {

using engine::Animator;
using engine::AnimatorStateInfo;

TesskAnimatorEventHub* TesskStateMachineAnimatorEventController::Hub(Animator& animator) {
    // While no hub is found the lookup is repeated on each raise, so one added later is picked up.
    if (TesskAnimatorEventHub* hub = _eventHub.get()) return hub;
    _eventHub.Reset(animator.GetComponent<TesskAnimatorEventHub>());
    return _eventHub.get();
}

void TesskStateMachineAnimatorEventController::Raise(Animator& animator, int callbackId) {
    if (TesskAnimatorEventHub* hub = Hub(animator)) hub->CallEvent(callbackId);
}

void TesskStateMachineAnimatorEventController::Raise(Animator& animator, const std::vector<TimelineEventData>& list) {
    for (size_t i = 0; i < list.size(); ++i) Raise(animator, list[i].callbackId);
}

void TesskStateMachineAnimatorEventController::OnStateEnterTransitionStart(Animator& animator, const AnimatorStateInfo&,
                                                                           int) {
    Raise(animator, onStateEnterTransitionStart);
}

void TesskStateMachineAnimatorEventController::OnStateEnterTransitionEnd(Animator& animator, const AnimatorStateInfo&,
                                                                         int) {
    Raise(animator, onStateEnterTransitionEnd);
}

void TesskStateMachineAnimatorEventController::OnStateExitTransitionStart(Animator& animator, const AnimatorStateInfo&,
                                                                          int) {
    Raise(animator, onStateExitTransitionStart);
}

void TesskStateMachineAnimatorEventController::OnStateUpdated(Animator& animator, const AnimatorStateInfo& stateInfo,
                                                              int) {
    Raise(animator, onStateUpdated);
    for (TimelineEventData& mark : onNormalizedTimeReached) {
        // The mark is postponed, not lost: if its time passed during the entry blend, it fires on
        // the first update after it.
        if (mark.neverWhileExit && _playbackStateCur == PlaybackState::EnteredTransitioning) continue;
        // With a mark at 0.5 and repeat set, the counter goes 0, 1, 2 and the thresholds are 0.5,
        // 1.5, 2.5. One update raises a mark at most once, so a jump from 0.4 to 1.6 raises it now
        // and again on the next update.
        if (stateInfo.normalizedTime < mark.normalizedTime + static_cast<float>(mark.nextNormalizedTime)) continue;
        Raise(animator, mark.callbackId);
        if (mark.repeat)
            ++mark.nextNormalizedTime;
        else
            mark.nextNormalizedTime = std::numeric_limits<int>::max();
    }
}

void TesskStateMachineAnimatorEventController::OnStateExitTransitionEnd(Animator& animator, const AnimatorStateInfo&,
                                                                        int) {
    Raise(animator, onStateExitTransitionEnd);
    for (TimelineEventData& mark : onNormalizedTimeReached) {
        // A zero counter means not raised since the last reset, so this test must come before the
        // reset below. A mark at 0.9 in a state left at 0.6 is raised here.
        if (mark.atLeastOnce && mark.nextNormalizedTime == 0) Raise(animator, mark.callbackId);
        mark.nextNormalizedTime = 0;
    }
}

}  // namespace MorvLib::Module::ExAnimator::Runtime
