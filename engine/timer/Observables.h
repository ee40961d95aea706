#pragma once
// Streams made from game time.
//
//   Observables::Timer(2.0f).Subscribe([this] { Hide(); }).AddTo(*this);
//   Observables::Interval(0.5f).Take(3).Subscribe([](int64_t n) { ... });
//
// Both count scaled game time (they stand still while the time scale is 0) on the timer
// queue of Timer.h, which is why they live here and not in engine/rx: they deliver in the
// AfterUpdate phase, on a later frame than the subscription, and values due in one frame
// come in the order the timers were started.
#include <cstdint>

#include "engine/rx/Observable.h"

namespace engine {

struct Observables {
    // One value after `seconds`, then the end. Each subscription has its own timer.
    static Observable<Unit> Timer(float seconds);
    // 0, 1, 2, ... every `seconds` (the first after one period; at most one a frame).
    static Observable<int64_t> Interval(float seconds);
};

}  // namespace engine
