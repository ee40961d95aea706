/*
 * Runs an actor's behaviour as interchangeable state objects kept in a map by id. States are
 * registered first, StartMachine picks the opening one, and ChangeState then goes through Exit,
 * swap and Enter. Frame, physics and input calls share one pattern: return when stopped, take a
 * local copy of the current pointer, forward the call.
 */
#include "Codes/Levels/Common/Fight/State/ActorStateMachine.h"

#include <stdexcept>

#include "Codes/Levels/Common/Fight/Input/PlayerInputInfo.h"

namespace Codes::Levels::Common::Fight::State {

void ActorStateMachine::RegisterState(std::shared_ptr<IActorState> state, const StateArgs& args) {
    if (!state) return;
    state->Initialize(args);
    // std::move is only a cast here, so StateId() still reads a live pointer before the assignment
    // takes it. Replacing the entry of the current id leaves currentState on the old object.
    states[state->StateId()] = std::move(state);
}

std::shared_ptr<IActorState> ActorStateMachine::Find(int stateId) const {
    auto it = states.find(stateId);
    if (it == states.end()) throw std::invalid_argument("State not registered: " + std::to_string(stateId));
    return it->second;
}

void ActorStateMachine::StartMachine(std::vector<std::string> enumNames, int initialStateId, const StateArgs& args) {
    stateNames = std::move(enumNames);
    std::shared_ptr<IActorState> initial = Find(initialStateId);
    currentState = initial;
    initial->Enter(initialStateId, args);
}

void ActorStateMachine::ChangeState(int stateId, const StateArgs& args) {
    if (isStopped) return;
    // Looked up before Exit runs, so the throw for an unknown id comes while nothing has changed
    // yet.
    std::shared_ptr<IActorState> next = Find(stateId);
    int fromId = 0;
    if (std::shared_ptr<IActorState> current = currentState) {
        fromId = current->StateId();
        if (fromId == stateId) {
            current->Reenter(StateArgs{});
            return;
        }
        current->Exit(stateId, args);
    }
    // Set before Enter, so a ChangeState made inside Enter exits this state and not the one just
    // left.
    currentState = next;
    next->Enter(fromId, args);
}

void ActorStateMachine::Tick(float deltaTime) {
    if (isStopped) return;
    if (std::shared_ptr<IActorState> current = currentState) current->Tick(deltaTime);
}

void ActorStateMachine::FixedTick(float fixedDeltaTime) {
    if (isStopped) return;
    if (std::shared_ptr<IActorState> current = currentState) current->FixedTick(fixedDeltaTime);
}

void ActorStateMachine::OnInputMove(const engine::Vector2& move) {
    if (isStopped) return;
    if (std::shared_ptr<IActorState> current = currentState) current->OnInputMove(move);
}

void ActorStateMachine::OnInputInteractionUp(const Input::PlayerInputInfo& info) {
    if (isStopped) return;
    if (std::shared_ptr<IActorState> current = currentState) current->OnInputInteractionUp(info);
}

void ActorStateMachine::ClearStates() {
    states.clear();
    currentState.reset();
}

}  // namespace Codes::Levels::Common::Fight::State
