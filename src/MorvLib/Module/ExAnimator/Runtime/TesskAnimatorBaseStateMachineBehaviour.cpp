/*
 * Drives five phase hooks from the animator's enter, update and exit calls, using one state for
 * the current playback and one for an earlier playback that may still be leaving. Enter moves the
 * current state into the earlier slot if a blend is running, update advances the current one, and
 * exit first decides which of the two is ending. Skipped phases are filled in, so derived classes
 * see them in order.
 */
#include "MorvLib/Module/ExAnimator/Runtime/TesskAnimatorBaseStateMachineBehaviour.h"

namespace MorvLib::Module::ExAnimator::Runtime {

using engine::Animator;
using engine::AnimatorStateInfo;

void TesskAnimatorBaseStateMachineBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo,
                                                          int layerIndex) {
    const bool inTransition = animator.IsInTransition(layerIndex);
    if (inTransition) {
        // An earlier playback of this state may still be leaving: it goes on as the previous one.
        _playbackStatePrev = _playbackStateCur;
        _playbackStateCur = PlaybackState::NotPaying;
        if (_playbackStatePrev == PlaybackState::EnteredTransitioning) {
            _playbackStatePrev = PlaybackState::Updating;
            OnStateEnterTransitionEnd(animator, stateInfo, layerIndex);
        }
        // Not an else: a playback cut during its own entry blend was just moved to Updating and
        // falls through. It gets enter-end and exit-start here, before the new playback's
        // enter-start.
        if (_playbackStatePrev == PlaybackState::Updating) {
            _playbackStatePrev = PlaybackState::ExitTransitioning;
            OnStateExitTransitionStart(animator, stateInfo, layerIndex);
        }
    }
    _playbackStateCur = PlaybackState::EnteredTransitioning;
    OnStateEnterTransitionStart(animator, stateInfo, layerIndex);
    if (inTransition) {
        // Kept so that OnStateUpdate can tell this blend from a later one that replaces it.
        _transitionHash = animator.GetAnimatorTransitionInfo(layerIndex).fullPathHash;
    } else {
        _playbackStateCur = PlaybackState::Updating;
        OnStateEnterTransitionEnd(animator, stateInfo, layerIndex);
    }
    OnStateUpdated(animator, stateInfo, layerIndex);
}

void TesskAnimatorBaseStateMachineBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                                           int layerIndex) {
    // A changed hash means another transition took over, so the entry counts as ended although a
    // blend still runs. The check at the bottom then starts the exit in the same call.
    if (_playbackStateCur == PlaybackState::EnteredTransitioning &&
        (!animator.IsInTransition(layerIndex) ||
         animator.GetAnimatorTransitionInfo(layerIndex).fullPathHash != _transitionHash)) {
        OnStateEnterTransitionEnd(animator, stateInfo, layerIndex);
        _playbackStateCur = PlaybackState::Updating;
    }
    OnStateUpdated(animator, stateInfo, layerIndex);
    if (_playbackStateCur == PlaybackState::Updating && animator.IsInTransition(layerIndex)) {
        _playbackStateCur = PlaybackState::ExitTransitioning;
        OnStateExitTransitionStart(animator, stateInfo, layerIndex);
    }
}

void TesskAnimatorBaseStateMachineBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo,
                                                         int layerIndex) {
    // Only the earlier slot is cleared here; the new playback keeps its phase.
    if (_playbackStatePrev == PlaybackState::ExitTransitioning) {
        // This exit ends the earlier playback.
        _playbackStatePrev = PlaybackState::NotPaying;
    } else {
        // The state can exit before an update saw the entry blend finish. The two checks run in
        // sequence and supply the missing phases.
        if (_playbackStateCur == PlaybackState::EnteredTransitioning) {
            _playbackStateCur = PlaybackState::Updating;
            OnStateEnterTransitionEnd(animator, stateInfo, layerIndex);
            OnStateUpdated(animator, stateInfo, layerIndex);
        }
        if (_playbackStateCur == PlaybackState::Updating) {
            _playbackStateCur = PlaybackState::ExitTransitioning;
            OnStateExitTransitionStart(animator, stateInfo, layerIndex);
        }
        _playbackStateCur = PlaybackState::NotPaying;
    }
    OnStateExitTransitionEnd(animator, stateInfo, layerIndex);
}

}  // namespace MorvLib::Module::ExAnimator::Runtime
