#pragma once
// The state node of the level flow graphs ("Entry", "Introduction", "Interaction", "End",
// "Exit"): it runs its enter list until that has finished and its update list at every
// execution, and never finishes, so it stays current until a condition on one of its
// transitions holds or another state is triggered by name.
#include "MorvLib/FStateMachine/SuperActionState.h"

namespace MorvLib::FStateMachine {

class LevelState : public SuperActionState {
public:
    const char* TypeName() const override { return "LevelState"; }

protected:
    void OnUpdate() override;
};

}  // namespace MorvLib::FStateMachine
