#pragma once
// What a state of a FiniteStateMachine shows to the machine's listeners (level flows, tests):
// its name, tag and time in the state, the machine it belongs to and its transitions.
#include <string>
#include <vector>

namespace MorvLib::FStateMachine {

class FiniteStateMachine;
class StateMachineTransition;

class IState {
public:
    virtual ~IState() = default;

    // The name the machine matches when a state is triggered by name (exact comparison).
    virtual std::string name() const = 0;
    virtual const std::string& tag() const = 0;
    // Seconds of graph time since the state was entered (frozen once it finished).
    virtual float elapsedTime() const = 0;
    virtual FiniteStateMachine& FSM() const = 0;
    // The outgoing transitions, in connection order.
    virtual std::vector<StateMachineTransition*> GetTransitions() const = 0;
    // Performs the first passing transition; true when one was performed.
    virtual bool CheckTransitions() = 0;
    // Ends the state with success (true) or failure (false).
    virtual void Finish(bool success) = 0;
};

}  // namespace MorvLib::FStateMachine
