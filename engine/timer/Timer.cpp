#include "engine/timer/Timer.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/core/BlockPool.h"

namespace engine {

namespace detail {

// A timer's entry is its handle's state too: disposing the handle ends it (the state's own
// ending, no closure), so starting a timer makes one block, taken from the tweens' pool of
// blocks (a timer started again and again reuses the last one's).
struct TimerEntry : DisposableState {
    double due = 0;         // scaled game time
    int startFrame = 0;     // never fires in this frame
    double period = -1.0;   // < 0: one-shot
    LiveHandler<void()> action;  // bound to the owner of an attached timer
    bool ended = false;

    TimerEntry() {
        ending = [](DisposableState& state) {
            auto& e = static_cast<TimerEntry&>(state);
            e.ended = true;
            e.action = nullptr;  // what it held goes with the timer, though a handle keeps the entry
        };
    }
};

namespace {

// Timers fire in the AfterUpdate phase after the task continuations (order 100) and before
// the routines (order 300).
constexpr int kTimerHookOrder = 200;

struct TimerModule {
    Engine* engine = nullptr;
    std::vector<std::shared_ptr<TimerEntry>> entries;  // in start order

    TimerModule() = default;
    TimerModule(const TimerModule&) = delete;
    ~TimerModule() {
        TeardownScope blocked;  // what the actions held is released without resuming anything
        for (auto& e : entries) {  // a handle kept beyond the engine keeps the entry, not its action
            e->ended = true;
            e->action = nullptr;
        }
        entries.clear();
    }

    void Pass() {
        if (engine->quitRequested()) return;
        const double now = engine->time().time;
        const int frame = engine->time().frameCount;
        const size_t count = entries.size();  // timers started by these actions wait for a later frame
        for (size_t i = 0; i < count && i < entries.size(); ++i) {
            std::shared_ptr<TimerEntry> e = entries[i];
            if (e->ended) continue;
            if (e->action.dead()) {
                // Its owner is gone (the destroy listener normally ends it first).
                e->ended = true;
                e->action = nullptr;
                continue;
            }
            if (frame <= e->startFrame || now + Time::kTolerance < e->due) continue;
            if (e->period < 0) {
                auto action = std::move(e->action);
                e->action = nullptr;
                e->Dispose();  // ends it and drops what AddTo attached
                if (action) InvokeSafely("timer", [&action] { action(); });
            } else {
                e->due = std::max(e->due + e->period, now);
                e->startFrame = frame;
                auto action = e->action;
                if (action) InvokeSafely("timer", [&action] { action(); });
            }
            if (engine->quitRequested()) break;
        }
        std::erase_if(entries, [](const std::shared_ptr<TimerEntry>& e) { return e->ended; });
    }
};

TimerModule& Timers() {
    Engine& engine = Engine::Current();
    auto& module = engine.ModuleState<TimerModule>();
    if (!module.engine) {
        module.engine = &engine;
        engine.AddHook(FramePhase::AfterUpdate, [m = &module] { m->Pass(); }, kTimerHookOrder);
    }
    return module;
}

}  // namespace

Disposable ScheduleTimer(double seconds, LiveHandler<void()> action, double repeatEvery) {
    TimerModule& timers = Timers();
    auto entry = MakePooled<TimerEntry>();
    const auto& t = timers.engine->time();
    entry->due = t.time + std::max(0.0, seconds);
    entry->startFrame = t.frameCount;
    entry->period = repeatEvery < 0 ? -1.0 : repeatEvery;
    entry->action = std::move(action);
    timers.entries.push_back(entry);
    return Disposable::Of(std::move(entry));
}

}  // namespace detail

Disposable AttachTimer(Object& owner, float seconds, LiveHandler<void()> action) {
    if (!action.target().bound()) action = LiveHandler<void()>(LiveTarget(&owner), action.function());
    Disposable timer = detail::ScheduleTimer(seconds, std::move(action));
    timer.AddTo(owner);
    return timer;
}

Disposable StartTimer(float seconds, LiveHandler<void()> action) {
    return detail::ScheduleTimer(seconds, std::move(action));
}

}  // namespace engine
