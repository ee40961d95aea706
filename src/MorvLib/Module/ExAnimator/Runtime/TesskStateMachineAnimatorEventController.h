#pragma once
// An animator-state behaviour that raises events of the TesskAnimatorEventHub on the animator's
// object: one list per phase, and marks on the state's normalised time (optionally repeated on
// every loop, or raised at the end when never reached). Without a hub it raises nothing.
#include <vector>

#include "MorvLib/Module/ExAnimator/Runtime/TesskAnimatorBaseStateMachineBehaviour.h"
#include "MorvLib/Module/ExAnimator/Runtime/TesskAnimatorEventHub.h"
#include "MorvLib/Module/ExAnimator/Runtime/TimelineEventData.h"
#include "engine/core/Ref.h"

namespace MorvLib::Module::ExAnimator::Runtime {

class TesskStateMachineAnimatorEventController : public TesskAnimatorBaseStateMachineBehaviour {
public:
    const char* TypeName() const override { return "TesskStateMachineAnimatorEventController"; }

    std::vector<TimelineEventData> onStateEnterTransitionStart;
    std::vector<TimelineEventData> onStateEnterTransitionEnd;
    std::vector<TimelineEventData> onStateExitTransitionStart;
    std::vector<TimelineEventData> onStateExitTransitionEnd;
    std::vector<TimelineEventData> onStateUpdated;
    std::vector<TimelineEventData> onNormalizedTimeReached;

protected:
    void OnStateEnterTransitionStart(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
    void OnStateEnterTransitionEnd(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                   int layerIndex) override;
    void OnStateExitTransitionStart(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                    int layerIndex) override;
    void OnStateExitTransitionEnd(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                  int layerIndex) override;
    void OnStateUpdated(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    // The hub kept from an earlier call while it lives, else the one on the animator's object.
    TesskAnimatorEventHub* Hub(engine::Animator& animator);
    void Raise(engine::Animator& animator, const std::vector<TimelineEventData>& list);
    void Raise(engine::Animator& animator, int callbackId);

    engine::Ref<TesskAnimatorEventHub> _eventHub;
};

}  // namespace MorvLib::Module::ExAnimator::Runtime
