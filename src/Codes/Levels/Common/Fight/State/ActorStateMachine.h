#pragma once
// ActorStateMachine: the states of an actor under integer ids, one of them current. It forwards
// the frame, the physics step and the input to the current state and switches on request.
//
// A change to the current id re-enters it (Reenter with no arguments; no Exit, no Enter). While
// stopped it ignores ticks, input and changes; StartMachine still works. An id that was never
// registered throws std::invalid_argument "State not registered: <id>" and leaves the current
// state as it was. States are shared with the machine, so a state that switches the machine (or
// clears it) from inside its own call stays alive until that call returns.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Fight/State/IActorState.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::Fight::State {

class ActorStateMachine {
public:
    ActorStateMachine() = default;

    // Initialize(args), then stores the state under its id (replacing one of the same id).
    void RegisterState(std::shared_ptr<IActorState> state, const StateArgs& args);

    // Keeps the enumeration's member names for display, then makes the initial state current
    // and enters it with the initial id as the state it came from. Does not exit a state that
    // was current before.
    template <class TEnum>
    void StartMachine(int initialStateId, const StateArgs& args) {
        std::vector<std::string> names;
        for (int i = 0;; ++i) {
            const char* name = engine::EnumNames<TEnum>::Name(static_cast<TEnum>(i));
            if (!name) break;
            names.emplace_back(name);
        }
        StartMachine(std::move(names), initialStateId, args);
    }
    void StartMachine(std::vector<std::string> enumNames, int initialStateId, const StateArgs& args);

    void ChangeState(int stateId, const StateArgs& args);

    void Tick(float deltaTime);
    void FixedTick(float fixedDeltaTime);
    void OnInputMove(const engine::Vector2& move);
    void OnInputInteractionUp(const Input::PlayerInputInfo& info);

    // Whether a state is registered under the id.
    bool HasState(int stateId) const { return states.count(stateId) != 0; }
    // The current state's id; 0 when there is none.
    int GetCurrentStateId() const { return currentState ? currentState->StateId() : 0; }
    IActorState* GetCurrentState() const { return currentState.get(); }
    bool IsStopped() const { return isStopped; }
    const std::vector<std::string>& StateNames() const { return stateNames; }

    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    // Empties the table and forgets the current state without calling its Exit.
    void ClearStates();

private:
    std::shared_ptr<IActorState> Find(int stateId) const;

    std::map<int, std::shared_ptr<IActorState>> states;
    std::vector<std::string> stateNames;
    std::shared_ptr<IActorState> currentState;
    bool isStopped = false;
};

}  // namespace Codes::Levels::Common::Fight::State
