/*
 * Wraps ScheduleTimer in observables: subscribing starts the timer, and its callback feeds the
 * observer.
 */
#include "engine/timer/Observables.h"

#include "engine/timer/Timer.h"

namespace engine {

Observable<Unit> Observables::Timer(float seconds) {
    return Observable<Unit>([seconds](Observer<Unit> down) {
        return detail::ScheduleTimer(seconds, [down] {
            down.OnNext(Unit{});
            down.OnCompleted();
        });
    });
}

Observable<int64_t> Observables::Interval(float seconds) {
    return Observable<int64_t>([seconds](Observer<int64_t> down) {
        // Created on each subscription, so every count starts at 0; the shared pointer lets the
        // callback change it between ticks.
        auto count = std::make_shared<int64_t>(0);
        double period = seconds > 0 ? seconds : 0.0;
        return detail::ScheduleTimer(period, [down, count] { down.OnNext((*count)++); }, period);
    });
}

}  // namespace engine
