#pragma once
// The animator: a component that plays an AnimatorController on its object.
//
// While the animator is enabled and its object active, the engine updates it once per frame in
// the Animation phase (after the component updates and the tweens) by the scaled frame time
// times `speed`; Evaluate(seconds) does the same by hand ("update by 0 s" after Rebind shows the
// default state at once). One update, layer by layer:
//   1. a Play asked since the last update: the playing states exit (current, then the blend's
//      destination) and the named state is entered at the asked normalised time;
//   2. a layer that plays nothing yet enters its default state;
//   3. the playing states advance (normalised time += dt * state speed / clip length), and the
//      clip events passed on the way call their methods (MethodRegistry) on the object;
//   4. a blend that reached its duration ends: the destination becomes the current state and
//      the source exits;
//   5. when no blend runs, the first passing transition starts (any-state transitions first,
//      then the current state's, in order); a blend enters its destination at once and exits the
//      source when it ends, a transition of duration 0 exits the source and enters the
//      destination in this update;
//   6. every state that plays and was not entered in this update gets OnStateUpdate;
//   7. the curves of the playing clips are written (layer by layer, a later layer's over an
//      earlier one's): at the clip time of the current state (looping clips wrap, others hold
//      their end), during a blend mixed with the destination's by the blend's progress (floats
//      in proportion; stepped curves and the active flag take the destination's from half way);
//      a property keyed by one side alone takes that side's value. A curve whose object (or, for
//      a material float, renderer material) is not found is skipped, warned once per animator
//      and path.
// A running blend is not interrupted by other transitions. Parameters set in Update are seen
// by the same frame's animator update.
//
// Rebind() puts every parameter back to its default and forgets the playing states without
// calling the behaviours; the next update enters the default states again. Disabling the
// animator stops its updates and keeps its state.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator/AnimationClip.h"
#include "engine/animator/AnimatorController.h"
#include "engine/animator/AnimatorStateInfo.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {

class Engine;

class Animator : public Component {
public:
    ENGINE_TYPE_NAME(Animator)
    Animator();
    ~Animator() override;

    // The id of a parameter, state or tag name (see AnimatorStringToHash).
    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Setting a controller binds it: this animator makes its own behaviours and starts afresh
    // (as Rebind). Faults of the controller (a transition to an unknown state, a condition on a
    // missing or unfitting parameter) are logged here, naming the controller, and such a
    // transition never fires. Changes made to the controller later need SetController again.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Parameters by name or id. An unknown parameter, or one of another type, is a warning that
    // names the animator's object and the parameter; reads then give 0 / false.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;

    // Plays a state from `normalizedTime` at the next update. layer -1: the first layer that has
    // the state. An unknown state is a warning and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);

    // Updates by `deltaTime` seconds (times `speed`), whether enabled or not.
    void Evaluate(float deltaTime);
    void Rebind();

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    // Whether the layer has a state with this short-name or full-path hash.
    bool HasState(int layer, int stateHash) const;

    // The current state (the blend's source during a blend); all zero when nothing plays.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The blend's destination; all zero when no blend runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

    // This animator's behaviours of type T (first / all), over every layer and state.
    template <class T>
    T* GetBehaviour() const {
        for (auto* b : AllBehaviours())
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (auto* b : AllBehaviours())
            if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }

    void OnEnable() override;
    void OnDisable() override;

    struct Runtime;  // the playing state (internal)

private:
    std::vector<StateMachineBehaviour*> AllBehaviours() const;
    void Bind();
    void Warn(const std::string& what) const;
    void ApplyCurves();
    struct ParameterSlot;
    ParameterSlot* FindParameter(int id, AnimatorControllerParameterType type, std::string_view shown) const;

    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<Runtime> runtime_;
    float speed_ = 1.0f;
    int hook_ = 0;
    Engine* hookEngine_ = nullptr;
    std::shared_ptr<const std::function<void()>> hookFn_;
};

}  // namespace engine
