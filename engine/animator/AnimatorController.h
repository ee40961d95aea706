#pragma once
// The animator's state machine, authored in code (scene builders) and shared by the animators
// that play it: parameters, layers, states with clips and speeds, and transitions.
//
//   auto controller = std::make_shared<AnimatorController>("CheckBox");
//   controller->AddParameter("Check", AnimatorControllerParameterType::Trigger);
//   auto& layer = controller->AddLayer("Base Layer");
//   auto& idle = layer.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
//   auto& checked = layer.AddState("Checked", std::make_shared<AnimationClip>("Checked", 0.5f));
//   idle.AddTransition("Checked").If("Check").duration = 0.25f;
//   checked.AddBehaviour<MyBehaviour>();
//
// A transition passes when all its conditions hold and, with hasExitTime, once the source
// state's normalised time has reached exitTime (for a looping state and an exitTime below 1: at
// or after that point of every loop). A transition with neither conditions nor an exit time
// never passes. The triggers its conditions use are consumed when it starts. Its blend lasts
// `duration` seconds (hasFixedDuration) or `duration` loops of the source state; the
// destination starts at normalised time `offset`.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animator/AnimationClip.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/resources/Resources.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // bool or trigger set
    IfNot,     // bool or trigger not set
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int other than the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    std::string name;              // optional, for AnimatorTransitionInfo::IsUserName
    std::string destinationState;  // a state of the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;         // normalised time of the source state
    float duration = 0.0f;         // of the blend; 0 switches at once
    bool hasFixedDuration = true;  // duration in seconds (else in loops of the source state)
    float offset = 0.0f;           // normalised start time of the destination
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& If(std::string parameter) {
        return AddCondition(AnimatorConditionMode::If, 0, std::move(parameter));
    }
    AnimatorStateTransition& IfNot(std::string parameter) {
        return AddCondition(AnimatorConditionMode::IfNot, 0, std::move(parameter));
    }
};

class AnimatorState {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    AnimatorState(std::string name, std::shared_ptr<AnimationClip> clip) : name(std::move(name)), motion(std::move(clip)) {}

    AnimatorStateTransition& AddTransition(std::string destinationState) {
        transitions.emplace_back();
        transitions.back().destinationState = std::move(destinationState);
        return transitions.back();
    }
    // Each animator gets its own behaviour from the factory.
    void AddBehaviour(BehaviourFactory factory) { behaviours.push_back(std::move(factory)); }
    template <class T, class... Args>
    void AddBehaviour(Args... args) {
        behaviours.push_back([args...]() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(args...); });
    }

    // Seconds of one loop of the motion (1 when there is no motion or it has no length).
    float clipLength() const { return motion && motion->length > 0 ? motion->length : 1.0f; }
    bool looping() const { return motion && motion->isLooping; }

    std::string name;
    std::shared_ptr<AnimationClip> motion;
    float speed = 1.0f;
    std::string tag;
    std::deque<AnimatorStateTransition> transitions;  // checked in this order
    std::vector<BehaviourFactory> behaviours;
};

class AnimatorControllerLayer {
public:
    explicit AnimatorControllerLayer(std::string name) : name(std::move(name)) {}

    // The first state added is the default state unless defaultState names another.
    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip = nullptr) {
        states.emplace_back(std::move(stateName), std::move(clip));
        if (defaultState.empty()) defaultState = states.back().name;
        return states.back();
    }
    AnimatorStateTransition& AddAnyStateTransition(std::string destinationState) {
        anyStateTransitions.emplace_back();
        anyStateTransitions.back().destinationState = std::move(destinationState);
        return anyStateTransitions.back();
    }
    AnimatorState* FindState(const std::string& stateName) {
        for (auto& s : states)
            if (s.name == stateName) return &s;
        return nullptr;
    }

    std::string name;
    std::string defaultState;
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;  // checked before the state's own
};

class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string controllerName) { name = std::move(controllerName); }

    AnimatorControllerParameter& AddParameter(std::string parameterName, AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(std::string layerName) {
        layers.emplace_back(std::move(layerName));
        return layers.back();
    }

    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;
};

}  // namespace engine
