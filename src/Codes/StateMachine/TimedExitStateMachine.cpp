#include "Codes/StateMachine/TimedExitStateMachine.h"

#include <cmath>

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"

namespace Codes::StateMachine {

using TesskUtil::Core::FluentExt::RxTimerExtension;

int TimedExitStateMachine::AutoExit::CompareTo(const AutoExit* other) const {
    if (!other) return -1;
    if (other->exitDuration > exitDuration) return -1;
    if (std::fabs(other->exitDuration - exitDuration) < 0.001f) return 0;
    return 1;
}

void TimedExitStateMachine::OnEnable() {
    if (listener_) return;
    listener_ = onStateEntered.Add([this](State& state) { ScheduleAutoExit(state); });
}

void TimedExitStateMachine::OnDisable() {
    if (listener_) onStateEntered.Remove(listener_);
    listener_ = 0;
}

void TimedExitStateMachine::ScheduleAutoExit(State& state) {
    // The first minimum in list order: a later entry replaces it only when it compares below.
    const AutoExit* picked = nullptr;
    for (const AutoExit& entry : autoExits) {
        if (!entry.isEnable || entry.from != state.id()) continue;
        if (!picked || entry.CompareTo(picked) < 0) picked = &entry;
    }
    if (!picked) return;
    std::string transitionId = picked->transitionId;
    engine::Ref<TimedExitStateMachine> self(this);
    RxTimerExtension::AttachRxTimer(*this, picked->exitDuration, [self, transitionId] {
        // The timer lives with the object; a machine component destroyed on its own is skipped.
        if (TimedExitStateMachine* machine = self.get()) machine->TriggerTransition(transitionId);
    });
}

}  // namespace Codes::StateMachine
