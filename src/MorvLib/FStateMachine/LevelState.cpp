/*
 * Replaces the base update so that the end of the enter list never calls Finish, even with no
 * update actions.
 */
#include "MorvLib/FStateMachine/LevelState.h"

namespace MorvLib::FStateMachine {

void LevelState::OnUpdate() {
    if (!enterListFinished_) {
        if (_onEnterList->Execute(graphAgent(), graphBlackboard()) != engine::Status::Running) enterListFinished_ = true;
    }
    _onUpdateList->Execute(graphAgent(), graphBlackboard());
}

}  // namespace MorvLib::FStateMachine
