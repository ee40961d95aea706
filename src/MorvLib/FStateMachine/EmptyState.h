#pragma once
// A pass-through state: entering it finishes it and checks its transitions at once, so the
// machine moves on to the first active transition whose condition holds (or that has none) in
// the same call. Its state name is its node name in upper case.
#include <string>

#include "MorvLib/FStateMachine/FSMachineState.h"

namespace MorvLib::FStateMachine {

class EmptyState : public FSMachineState {
public:
    const char* TypeName() const override { return "EmptyState"; }
    std::string name() const override;

protected:
    void OnEnter() override;
};

}  // namespace MorvLib::FStateMachine
