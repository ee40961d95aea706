/*
 * Drives three action lists through the state's life: entry runs the first update at once, later
 * updates continue the lists, and exit ends them before the exit list runs.
 */
#include "MorvLib/FStateMachine/SuperActionState.h"

namespace MorvLib::FStateMachine {

using engine::ActionList;
using engine::Status;

SuperActionState::SuperActionState() { EnsureLists(); }

void SuperActionState::EnsureLists() {
    // Only null lists are filled, so the call from OnValidate keeps existing ones.
    if (!_onEnterList) _onEnterList = std::make_unique<ActionList>(ActionList::Mode::Parallel);
    if (!_onUpdateList) _onUpdateList = std::make_unique<ActionList>(ActionList::Mode::Parallel);
    if (!_onExitList) _onExitList = std::make_unique<ActionList>(ActionList::Mode::Parallel);
}

void SuperActionState::OnValidate() { EnsureLists(); }

void SuperActionState::OnEnter() {
    // Must come before OnUpdate: a true left from an earlier visit would skip the enter list.
    enterListFinished_ = false;
    OnUpdate();
}

void SuperActionState::OnUpdate() {
    if (!enterListFinished_) {
        Status s = _onEnterList->Execute(graphAgent(), graphBlackboard());
        if (s != Status::Running) {
            enterListFinished_ = true;
            // An enter list ending in Failure gives Finish(false) here; with update actions
            // present its result is dropped.
            if (_onUpdateList->empty()) Finish(s == Status::Success);
        }
    }
    _onUpdateList->Execute(graphAgent(), graphBlackboard());
}

void SuperActionState::OnPause() {
    _onEnterList->Pause();
    _onUpdateList->Pause();
}

void SuperActionState::OnExit() {
    _onEnterList->EndAction(false);
    _onUpdateList->EndAction(false);
    _onExitList->Execute(graphAgent(), graphBlackboard());
    _onExitList->EndAction(false);
}

}  // namespace MorvLib::FStateMachine
