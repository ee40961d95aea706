#pragma once
// The visual state machine: a component with states and transitions, each with a string id,
// one entry state and an any-state node.
//
//   auto& vsm = go.AddComponent<VisualStateMachine>();
//   vsm.AddState("idle"); vsm.AddState("open");
//   vsm.AddTransition("t-open", "idle", "open");
//   vsm.AddTransition("t-reset", VisualStateMachine::kAnyStateId, "idle");
//   vsm.TriggerTransition("t-open");
//
// The machine enters its entry state (the first state added, unless SetEntryState chose
// another) when the component starts, unless a state is already current by then. Entering a
// state: the current state's onExit, then the new state becomes current, then the machine's
// onStateEntered, then the state's own onEnter.
//
// TriggerTransition(id) performs the transition when it starts at the current state or at the
// any-state node; otherwise, and for an unknown id, it changes nothing and logs a warning naming
// the machine's object and the transition. Triggers work whether the component is enabled or
// not; subclasses hook OnEnable / OnDisable as any component does.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graph/Multicast.h"
#include "engine/scene/Component.h"

namespace engine {

class VisualStateMachine : public Component {
public:
    ENGINE_TYPE_NAME(VisualStateMachine)

    static constexpr const char* kAnyStateId = "AnyState";

    class Transition;

    class State {
    public:
        const std::string& id() const { return id_; }
        const std::string& name() const { return name_; }
        bool isAnyState() const { return anyState_; }
        // Outgoing transitions in the order they were added.
        const std::vector<Transition*>& transitions() const { return out_; }

        Multicast<State&> onEnter;
        Multicast<State&> onExit;

    private:
        friend class VisualStateMachine;
        std::string id_;
        std::string name_;
        bool anyState_ = false;
        std::vector<Transition*> out_;
    };

    class Transition {
    public:
        const std::string& id() const { return id_; }
        State& from() const { return *from_; }
        State& to() const { return *to_; }

    private:
        friend class VisualStateMachine;
        std::string id_;
        State* from_ = nullptr;
        State* to_ = nullptr;
    };

    VisualStateMachine();
    ~VisualStateMachine() override;

    // Throws std::invalid_argument for an empty, reserved or repeated id.
    State& AddState(std::string id, std::string name = {});
    // `fromId` may be kAnyStateId. Throws std::invalid_argument for a repeated transition id or
    // a state id the machine does not have.
    Transition& AddTransition(std::string id, std::string_view fromId, std::string_view toId);

    State& anyState() { return *any_; }
    State* FindState(std::string_view id) const;
    Transition* FindTransition(std::string_view id) const;
    const std::vector<State*>& states() const { return stateList_; }

    void SetEntryState(std::string_view id);
    State* entryState() const { return entry_; }
    State* currentState() const { return current_; }
    State* previousState() const { return previous_; }

    // True when the transition was performed.
    bool TriggerTransition(std::string_view id);

    // Raised on every entry into a state, after it became current and before its own onEnter.
    Multicast<State&> onStateEntered;

    void Start() override;

private:
    void Enter(State& state);
    std::string Where() const;

    std::unique_ptr<State> any_;
    std::vector<std::unique_ptr<State>> states_;
    std::vector<State*> stateList_;
    std::vector<std::unique_ptr<Transition>> transitions_;
    State* entry_ = nullptr;
    State* current_ = nullptr;
    State* previous_ = nullptr;
};

}  // namespace engine
