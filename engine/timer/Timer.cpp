#include "engine/timer/Timer.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {

struct TimerEntry {
    double due = 0;         // scaled game time
    int startFrame = 0;     // never fires in this frame
    double period = -1.0;   // < 0: one-shot
    LiveHandler<void()> action;  // bound to the owner of an attached timer
    Disposable handle;      // disposed when a one-shot fires (drops what AddTo attached)
    bool ended = false;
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
                e->ended = true;
                auto action = std::move(e->action);
                e->action = nullptr;
                Disposable handle = std::move(e->handle);
                e->handle = Disposable();
                handle.Dispose();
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
    auto entry = std::make_shared<TimerEntry>();
    const auto& t = timers.engine->time();
    entry->due = t.time + std::max(0.0, seconds);
    entry->startFrame = t.frameCount;
    entry->period = repeatEvery < 0 ? -1.0 : repeatEvery;
    entry->action = std::move(action);
    timers.entries.push_back(entry);
    // The handle does not keep the timer (or what its action holds) alive.
    std::weak_ptr<TimerEntry> weak = entry;
    Disposable handle = Disposable::Create([weak] {
        if (auto e = weak.lock()) {
            e->ended = true;
            e->action = nullptr;
            e->handle = Disposable();
        }
    });
    if (entry->period < 0) entry->handle = handle;
    return handle;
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
