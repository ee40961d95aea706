#pragma once
// Behaviours attached to animator states. The animator makes one instance per state and layer
// for each animator (from the factory the state holds) and calls it:
//   OnStateEnter   when the state starts playing: at the start of the transition into it, or at
//                  once when it is entered without a blend (Play, the default state, a transition
//                  of duration 0);
//   OnStateUpdate  in every later animator update while the state plays, blending or not;
//   OnStateExit    when the state stops playing: once the transition out of it has finished.
// Each call gets the animator, the state's information (normalised time among it) and the layer.
#include "engine/animator/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual const char* TypeName() const { return "StateMachineBehaviour"; }

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
};

}  // namespace engine
