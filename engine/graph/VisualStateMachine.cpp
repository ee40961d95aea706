/*
 * Keeps a graph of named states and moves between them when a transition is triggered by id.
 * States and transitions are owned by unique pointers, so the raw pointers that link them stay
 * valid while the lists grow. Start and TriggerTransition both go through Enter, which updates the
 * previous and current state and raises the events. Building errors throw, while a bad id at run
 * time logs a warning and leaves the machine as it was.
 */
#include "engine/graph/VisualStateMachine.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The any-state node lives outside states_, so FindState does not return it and it cannot become
// the entry state or the target of a transition.
VisualStateMachine::VisualStateMachine() : any_(std::make_unique<State>()) {
    any_->id_ = kAnyStateId;
    any_->name_ = "Any State";
    any_->anyState_ = true;
}

VisualStateMachine::~VisualStateMachine() = default;

VisualStateMachine::State& VisualStateMachine::AddState(std::string id, std::string name) {
    if (id.empty()) throw std::invalid_argument("a visual state machine state needs an id");
    if (id == kAnyStateId) throw std::invalid_argument(std::string("the state id '") + kAnyStateId + "' is reserved");
    if (FindState(id)) throw std::invalid_argument("the visual state machine already has a state '" + id + "'");
    auto state = std::make_unique<State>();
    // The name must be settled before the next line moves the id away, because an empty name falls
    // back to the id.
    state->name_ = name.empty() ? id : std::move(name);
    state->id_ = std::move(id);
    State& result = *state;
    states_.push_back(std::move(state));
    stateList_.push_back(&result);
    if (!entry_) entry_ = &result;
    return result;
}

VisualStateMachine::Transition& VisualStateMachine::AddTransition(std::string id, std::string_view fromId,
                                                                  std::string_view toId) {
    if (id.empty()) throw std::invalid_argument("a visual state machine transition needs an id");
    if (FindTransition(id))
        throw std::invalid_argument("the visual state machine already has a transition '" + id + "'");
    // The reserved id is accepted for the source alone; as a target it goes through FindState and
    // is refused as unknown.
    State* from = fromId == kAnyStateId ? any_.get() : FindState(fromId);
    State* to = FindState(toId);
    if (!from) throw std::invalid_argument("transition '" + id + "': no state '" + std::string(fromId) + "'");
    if (!to) throw std::invalid_argument("transition '" + id + "': no state '" + std::string(toId) + "'");
    auto transition = std::make_unique<Transition>();
    transition->id_ = std::move(id);
    transition->from_ = from;
    transition->to_ = to;
    Transition& result = *transition;
    transitions_.push_back(std::move(transition));
    from->out_.push_back(&result);
    return result;
}

VisualStateMachine::State* VisualStateMachine::FindState(std::string_view id) const {
    for (const auto& s : states_)
        if (s->id_ == id) return s.get();
    return nullptr;
}

VisualStateMachine::Transition* VisualStateMachine::FindTransition(std::string_view id) const {
    for (const auto& t : transitions_)
        if (t->id_ == id) return t.get();
    return nullptr;
}

void VisualStateMachine::SetEntryState(std::string_view id) {
    State* state = FindState(id);
    if (!state) {
        Log::Warning(Where() + ": no state '" + std::string(id) + "' to make the entry state");
        return;
    }
    entry_ = state;
}

std::string VisualStateMachine::Where() const {
    return "VisualStateMachine '" + name() + "'";
}

bool VisualStateMachine::TriggerTransition(std::string_view id) {
    Transition* t = FindTransition(id);
    if (!t) {
        Log::Warning(Where() + ": no transition with id '" + std::string(id) + "'");
        return false;
    }
    // A transition from the any-state node passes even while no state is current; Enter then has
    // no onExit to raise.
    if (!t->from_->anyState_ && t->from_ != current_) {
        Log::Warning(Where() + ": transition '" + t->id_ + "' starts at state '" + t->from_->id_ +
                     "', not at the current state '" + (current_ ? current_->id_ : std::string("none")) +
                     "'; not triggered");
        return false;
    }
    Enter(*t->to_);
    return true;
}

void VisualStateMachine::Enter(State& state) {
    // A transition from a state to itself raises onExit and onEnter too, and leaves previous_
    // equal to current_. On the first entry there is no old state and previous_ stays null.
    if (State* old = current_) old->onExit.Invoke(*old);
    previous_ = current_;
    current_ = &state;
    onStateEntered.Invoke(state);
    state.onEnter.Invoke(state);
}

void VisualStateMachine::Start() {
    // Does nothing for a machine without states, or when a trigger has already made a state
    // current.
    if (!current_ && entry_) Enter(*entry_);
}

}  // namespace engine
