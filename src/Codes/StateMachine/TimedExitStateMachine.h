#pragma once
// A visual state machine with automatic exits: for a state, `autoExits` lists transitions that
// fire by themselves some seconds after the state was entered. Each entry into a state that has
// enabled entries schedules the shortest one (the first listed among equal durations) on an
// object-tied timer; the timer is not cancelled when the state is left, so a late trigger is
// refused by the machine unless it is back in that state (or the transition starts at the
// any-state node). Pending exits end with the machine's object.
//
// Obsolete: kept for scenes that hold it; no game code refers to it.
#include <string>
#include <vector>

#include "engine/graph/VisualStateMachine.h"

namespace Codes::StateMachine {

class TimedExitStateMachine : public engine::VisualStateMachine {
public:
    ENGINE_TYPE_NAME(TimedExitStateMachine)

    struct AutoExit {
        bool isEnable = false;
        float exitDuration = 0.0f;  // seconds after the entry into `from`
        std::string transitionId;   // the transition to trigger
        std::string from;           // the state the entry belongs to
        std::string to;             // the transition's target, for reading only

        // By exitDuration: -1 when `other` is absent or longer, 0 when the two differ by less
        // than 0.001, else 1.
        int CompareTo(const AutoExit* other) const;
    };

    std::vector<AutoExit> autoExits;

    void OnEnable() override;
    void OnDisable() override;

    // The state-entered handler: schedules the state's automatic exit, if it has one.
    void ScheduleAutoExit(State& state);

private:
    engine::Multicast<State&>::Id listener_ = 0;
};

}  // namespace Codes::StateMachine
