#pragma once
// An animator-state behaviour that turns the animator's enter, update and exit calls into five
// phases that follow the blended transitions: entering transition started, entering transition
// ended, updated, exiting transition started, exiting transition ended. Every playback of the
// state passes through them in that order, also when the animator skips or cuts a blend short;
// a re-entry of the state while its previous playback is still leaving finishes that playback
// at the next exit.
#include "engine/animator/Animator.h"
#include "engine/animator/StateMachineBehaviour.h"

namespace MorvLib::Module::ExAnimator::Runtime {

class TesskAnimatorBaseStateMachineBehaviour : public engine::StateMachineBehaviour {
public:
    enum class PlaybackState {
        NotPaying = 0,             // the state is not playing
        EnteredTransitioning = 1,  // entered; the transition into it is still blending
        Updating = 2,              // fully in the state
        ExitTransitioning = 3,     // a transition out of it is blending
    };

    const char* TypeName() const override { return "TesskAnimatorBaseStateMachineBehaviour"; }

    PlaybackState currentState() const { return _playbackStateCur; }
    PlaybackState previousPlayback() const { return _playbackStatePrev; }

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

protected:
    // The phases; nothing here.
    virtual void OnStateExitTransitionStart(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                            int layerIndex) {}
    virtual void OnStateEnterTransitionEnd(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                           int layerIndex) {}
    virtual void OnStateExitTransitionEnd(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                          int layerIndex) {}
    virtual void OnStateEnterTransitionStart(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                             int layerIndex) {}
    virtual void OnStateUpdated(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) {}

    PlaybackState _playbackStateCur = PlaybackState::NotPaying;
    PlaybackState _playbackStatePrev = PlaybackState::NotPaying;
    int _transitionHash = 0;  // full-path hash of the transition blending at the entry
};

}  // namespace MorvLib::Module::ExAnimator::Runtime
