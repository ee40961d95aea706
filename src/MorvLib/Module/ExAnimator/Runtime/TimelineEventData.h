#pragma once
// One event of an animator-state event controller: the hub id to raise and, for normalised-time
// marks, where and how often.
#include <string>

namespace MorvLib::Module::ExAnimator::Runtime {

struct TimelineEventData {
    std::string eventName;       // label
    int callbackId = 0;          // id of the hub event
    float normalizedTime = 0;    // the mark (marks only)
    bool repeat = false;         // fire again on every later loop
    bool atLeastOnce = false;    // fire when the state ends if the mark was never reached
    bool neverWhileExit = false; // do not test the mark while the entering transition blends
    // The mark fires when normalised time >= normalizedTime + nextNormalizedTime.
    int nextNormalizedTime = 0;

    std::string ToString() const { return eventName; }
};

}  // namespace MorvLib::Module::ExAnimator::Runtime
