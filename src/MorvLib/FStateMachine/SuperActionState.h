#pragma once
// A state that runs three action lists (all actions of a list at once): the enter list from its
// entry until it has finished, the update list at every execution, and the exit list once when
// the state is left. Without update actions the state finishes with the enter list's result,
// so its condition-less transitions pass at its next check.
#include <memory>

#include "MorvLib/FStateMachine/FSMachineState.h"
#include "engine/graph/Tasks.h"

namespace MorvLib::FStateMachine {

class SuperActionState : public FSMachineState {
public:
    SuperActionState();
    const char* TypeName() const override { return "SuperActionState"; }

    std::unique_ptr<engine::ActionList> _onEnterList;
    std::unique_ptr<engine::ActionList> _onUpdateList;
    std::unique_ptr<engine::ActionList> _onExitList;

    bool enterListFinished() const { return enterListFinished_; }

protected:
    void OnValidate() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnPause() override;
    void OnExit() override;

    // Makes the lists that are missing.
    void EnsureLists();

    bool enterListFinished_ = false;
};

}  // namespace MorvLib::FStateMachine
