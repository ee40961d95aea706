#pragma once
// IActorState: one state of an actor's state machine, registered under its id (a value of the
// host's state enumeration).
#include <any>
#include <vector>

#include "engine/math/Vector2.h"

namespace Codes::Levels::Common::Fight::Input {
struct PlayerInputInfo;
}

namespace Codes::Levels::Common::Fight::State {

// The loose arguments handed through set-up, enter, exit and re-enter (the host first, as a rule).
using StateArgs = std::vector<std::any>;

class IActorState {
public:
    virtual ~IActorState() = default;
    virtual void Tick(float deltaTime) = 0;
    virtual int StateId() const = 0;
    virtual void OnInputInteractionUp(const Input::PlayerInputInfo& info) = 0;
    virtual void Exit(int nextStateId, const StateArgs& args) = 0;
    // The physics step; most states need none.
    virtual void FixedTick(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // A change asked for the state that is already current.
    virtual void Reenter(const StateArgs& args) = 0;
    // Once, when the state is registered.
    virtual void Initialize(const StateArgs& args) = 0;
    virtual void OnInputMove(const engine::Vector2& move) = 0;
    virtual void Enter(int fromStateId, const StateArgs& args) = 0;
};

}  // namespace Codes::Levels::Common::Fight::State
