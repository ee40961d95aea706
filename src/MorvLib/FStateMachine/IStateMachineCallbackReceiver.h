#pragma once
// Components on the agent's object of a FiniteStateMachine that implement this interface are
// told when the machine enters a state, once per frame while a state runs, and when it leaves one.
#include "MorvLib/FStateMachine/IState.h"

namespace MorvLib::FStateMachine {

class IStateMachineCallbackReceiver {
public:
    virtual ~IStateMachineCallbackReceiver() = default;
    virtual void OnStateEnter(IState& state) = 0;
    virtual void OnStateUpdate(IState& state) = 0;
    virtual void OnStateExit(IState& state) = 0;
};

}  // namespace MorvLib::FStateMachine
