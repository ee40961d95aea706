#pragma once
// One-shot timers on scaled game time.
//
//   AttachTimer(*this, 1.5f, [this] { Open(); });      // cancelled if *this is destroyed first
//   Disposable t = StartTimer(0.0f, [] { ... });       // tied to no object; t.Dispose() cancels
//
// A timer counts scaled game time from the frame it is started in, so it stands still while
// the time scale is 0. It fires in the AfterUpdate phase of the first later frame whose game
// time reaches the delay (a delay of 0 fires in the next frame, never inside the call that
// starts it). Timers that fall due in the same frame fire in the order they were started.
// AfterUpdate runs after every component's Update, after the task continuations and before
// the routines (see docs/architecture.md, "The frame").
//
// A timer attached to an object is cancelled when that object is destroyed; deactivating the
// object does not stop it. Attached to a component, it is cancelled when the component is
// destroyed (alone or with its object): the action is bound to its owner (engine/core/LiveHandler.h)
// and is never called once the owner is gone. An exception from the action is logged; it does not
// stop the frame or the other timers.
#include <functional>
#include <memory>

#include "engine/core/LiveHandler.h"
#include "engine/rx/Disposable.h"

namespace engine {

class Object;

// The action is bound to `owner` unless it is bound to an object already (a component of the
// owner, say): the timer is then tied to the owner and runs only while that object lives too.
Disposable AttachTimer(Object& owner, float seconds, LiveHandler<void()> action);
Disposable StartTimer(float seconds, LiveHandler<void()> action);

namespace detail {
struct TimerEntry;
// Runs `action` after `seconds` of scaled game time in the current engine, then again every
// `repeatEvery` seconds when that is >= 0 (at most once per frame), while the action's target
// lives. Disposing the result cancels it.
Disposable ScheduleTimer(double seconds, LiveHandler<void()> action, double repeatEvery = -1.0);
}  // namespace detail

}  // namespace engine
