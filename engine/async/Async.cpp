/*
 * Runs the engine's task waits: a wait started by Delay, DelayFrame, WaitUntil and the like is
 * stored in the engine's AsyncModule, and the AfterUpdate hook tests it until it is due.
 * Completing a wait sets its task state and then calls Finish, which resumes the coroutines
 * waiting on it right there, inside the pass. Work from other threads enters through one
 * mutex-guarded queue that the same pass empties first. Once teardown begins or a quit is
 * requested nothing is resumed any more; frames still suspended are destroyed with the module.
 */
#include "engine/async/Async.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/async/AsyncModule.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace engine {
namespace detail {

namespace {

// A count rather than a flag, so that nested scopes keep resumption blocked until the outermost
// one ends.
int g_tearingDown = 0;


// Task waits resume first in the AfterUpdate phase; the timers follow (order 200), then the
// routines (order 300).
constexpr int kTaskHookOrder = 100;

std::mutex& MainQueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& MainQueue() {
    static std::vector<std::function<void()>> q;
    return q;
}

// Called from noexcept functions, where an exception escaping the logger would end the process; it
// is swallowed instead.
void LogException(const char* what) noexcept {
    try {
        Log::Exception(what);
    } catch (...) {
    }
}

}  // namespace

TeardownScope::TeardownScope() { ++g_tearingDown; }
TeardownScope::~TeardownScope() { --g_tearingDown; }

bool ResumeBlocked() {
    if (g_tearingDown > 0) return true;
    Engine* e = Engine::CurrentOrNull();
    return e && e->quitRequested();
}

// Rethrowing is the way to look inside an exception_ptr. Cancellation is a normal way for a task
// to end, so it is dropped without a log line.
void LogUnobservedTaskException(const std::exception_ptr& error) noexcept {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& e) {
        LogException(e.what());
    } catch (...) {
        LogException("task: unknown exception");
    }
}

// Last chance to report a failure: once the state is gone, nobody can await the task and see its
// error.
TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed) LogUnobservedTaskException(error);
}

// Expects the status to be set already. A forgotten task reports its failure here at once, and
// setting `observed` keeps the destructor from logging it a second time.
void TaskStateBase::Finish() noexcept {
    if (forgotten && status == TaskStatus::Faulted && !observed) {
        observed = true;
        LogUnobservedTaskException(error);
    }
    if (waiters_.empty()) return;
    // Resumed code can reach this same state and add waiters, so the loop walks a list of its own
    // that such additions cannot invalidate.
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto& w : waiters) {
        if (ResumeBlocked()) return;  // the waiting frames are destroyed with the engine
        if (w.handle) {
            w.handle.resume();
        } else if (w.callback) {
            try {
                w.callback();
            } catch (const std::exception& e) {
                LogException(e.what());
            } catch (...) {
                LogException("task callback: unknown exception");
            }
        }
    }
}

// Null without an engine or during teardown, which AddFrame and RemoveFrame accept and ignore.
// This also keeps a teardown from creating the module anew through Current().
FrameRegistry* CurrentFrameRegistry() {
    if (!Engine::CurrentOrNull() || g_tearingDown > 0) return nullptr;
    return &AsyncModule::Current().registry;
}

void AddFrame(FrameRegistry* registry, void* frame) {
    if (registry) registry->frames.insert(frame);
}

void RemoveFrame(FrameRegistry* registry, void* frame) noexcept {
    if (registry) registry->frames.erase(frame);
}

// The first use in an engine stores the engine pointer and adds the hook; the pointer then serves
// as the mark that keeps the hook from being added twice.
AsyncModule& AsyncModule::Current() {
    Engine& engine = Engine::Current();
    auto& module = engine.ModuleState<AsyncModule>();
    if (!module.engine) {
        module.engine = &engine;
        engine.AddHook(FramePhase::AfterUpdate, [m = &module] { m->Pass(); }, kTaskHookOrder);
    }
    return module;
}

AsyncModule::~AsyncModule() {
    TeardownScope blocked;
    // Suspended coroutines are destroyed, not resumed; each one leaves the registry as it goes.
    while (!registry.frames.empty()) {
        // Destroying a frame runs its locals' destructors, which may remove further frames from
        // the set, so the loop takes begin() afresh each time instead of holding an iterator.
        void* frame = *registry.frames.begin();
        registry.frames.erase(registry.frames.begin());
        std::coroutine_handle<>::from_address(frame).destroy();
    }
    waits.clear();
    destroyTokens.clear();
    {
        // Work posted for this engine's frames must not reach a later engine.
        std::lock_guard<std::mutex> lock(MainQueueMutex());
        MainQueue().clear();
    }
}

// A token already cancelled yields a cancelled task and stores no wait. Otherwise the wait ends
// once, through Pass or through the token, and `ended` tells the later of the two to do nothing.
Task<> AsyncModule::Add(std::shared_ptr<Wait> wait, const CancellationToken& token) {
    if (token.IsCancellationRequested()) return FromCanceled();
    wait->state = std::make_shared<TaskState<void>>();
    Task<> task(wait->state);
    if (token.CanBeCanceled()) {
        // The weak pointer keeps the token's callback from prolonging the wait's life; a wait
        // already gone is simply skipped.
        std::weak_ptr<Wait> weak = wait;
        wait->registration = token.Register([weak] {
            auto w = weak.lock();
            if (!w || w->ended) return;
            w->ended = true;
            auto state = w->state;
            state->SetCanceled();
            state->Finish();
        });
    }
    waits.push_back(std::move(wait));
    return task;
}

// Finish may run any game code from inside this loop: it can add waits, cancel others or ask to
// quit. Ended waits therefore stay in place until the loop is over, which keeps the indices valid.
void AsyncModule::Pass() {
    if (ResumeBlocked()) return;
    DrainMainThreadQueue();
    const Engine::TimeState& t = engine->time();
    const size_t count = waits.size();  // waits started by resumed tasks are checked next frame
    for (size_t i = 0; i < count && i < waits.size(); ++i) {
        // A copy of the pointer, since a wait added by resumed code can reallocate the vector.
        std::shared_ptr<Wait> w = waits[i];
        if (w->ended) continue;
        bool due = false;
        try {
            switch (w->kind) {
                case Wait::Kind::Scaled:
                    // The frame test makes even Delay(0) last until a later frame: started in
                    // frame 10, it ends in frame 11 at the earliest.
                    due = t.frameCount > w->startFrame && t.time + Time::kTolerance >= w->due;
                    break;
                case Wait::Kind::Unscaled:
                    due = t.frameCount > w->startFrame && t.unscaledTime + Time::kTolerance >= w->due;
                    break;
                case Wait::Kind::Frames:
                    due = t.frameCount >= w->dueFrame;
                    break;
                case Wait::Kind::Until:
                    due = w->predicate();
                    break;
                case Wait::Kind::While:
                    due = !w->predicate();
                    break;
            }
        } catch (...) {
            if (w->ended) continue;  // the predicate cancelled its own wait
            w->ended = true;
            w->registration.Dispose();
            auto state = w->state;
            state->SetFailed(std::current_exception());
            state->Finish();
            continue;
        }
        // `ended` is tested again because a predicate may have cancelled its own wait and still
        // returned normally.
        if (!due || w->ended) continue;
        w->ended = true;
        // Dropped before the waiters run, as the token has no more say over a finished wait.
        w->registration.Dispose();
        auto state = w->state;
        state->SetValue();
        state->Finish();
        if (ResumeBlocked()) break;
    }
    std::erase_if(waits, [](const std::shared_ptr<Wait>& w) { return w->ended; });
}

void PostToMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(MainQueueMutex());
    MainQueue().push_back(std::move(fn));
}

// The batch is swapped out so that the work runs without the lock: a function that posts again
// does not deadlock, and its new work waits for the next drain.
void DrainMainThreadQueue() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(MainQueueMutex());
        batch.swap(MainQueue());
    }
    for (auto& fn : batch) InvokeSafely("main thread work", fn);
}

}  // namespace detail

// ---------------------------------------------------------------- waits

namespace {
std::shared_ptr<detail::Wait> TimeWait(detail::Wait::Kind kind, double base, int milliseconds, int frame) {
    auto w = std::make_shared<detail::Wait>();
    w->kind = kind;
    w->due = base + std::max(0, milliseconds) / 1000.0;
    w->startFrame = frame;
    return w;
}
}  // namespace

Task<> Delay(int milliseconds, CancellationToken token) {
    auto& m = detail::AsyncModule::Current();
    const auto& t = m.engine->time();
    return m.Add(TimeWait(detail::Wait::Kind::Scaled, t.time, milliseconds, t.frameCount), token);
}

Task<> DelayUnscaled(int milliseconds, CancellationToken token) {
    auto& m = detail::AsyncModule::Current();
    const auto& t = m.engine->time();
    return m.Add(TimeWait(detail::Wait::Kind::Unscaled, t.unscaledTime, milliseconds, t.frameCount), token);
}

// Cancellation is tested before the count, so a cancelled token wins even for zero frames. Called
// in frame 10 with 3, the wait is due in frame 13.
Task<> DelayFrame(int frames, CancellationToken token) {
    if (token.IsCancellationRequested()) return FromCanceled();
    if (frames <= 0) return CompletedTask();
    auto& m = detail::AsyncModule::Current();
    auto w = std::make_shared<detail::Wait>();
    w->kind = detail::Wait::Kind::Frames;
    w->dueFrame = m.engine->time().frameCount + frames;
    return m.Add(std::move(w), token);
}

Task<> Yield(CancellationToken token) { return DelayFrame(1, std::move(token)); }

// The predicate is not tried here but in the next pass, so the task is pending on return even if
// the condition already holds.
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    auto& m = detail::AsyncModule::Current();
    auto w = std::make_shared<detail::Wait>();
    w->kind = detail::Wait::Kind::Until;
    w->predicate = std::move(predicate);
    return m.Add(std::move(w), token);
}

Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    auto& m = detail::AsyncModule::Current();
    auto w = std::make_shared<detail::Wait>();
    w->kind = detail::Wait::Kind::While;
    w->predicate = std::move(predicate);
    return m.Add(std::move(w), token);
}

// Awaits the tasks in list order and goes on past failures, so every task has ended before an
// error is rethrown. The error kept is the first by position in the list, not by time; a cancelled
// task counts as one too.
Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

// ---------------------------------------------------------------- main thread

bool MainThreadAwaiter::await_ready() const noexcept {
    // Without an engine there is no main thread to switch to, and the coroutine simply continues
    // where it is.
    Engine* e = Engine::CurrentOrNull();
    return !e || e->IsMainThread();
}

// The block is tested when the work runs, not when it is posted, because a quit may be requested
// in between.
void MainThreadAwaiter::await_suspend(std::coroutine_handle<> handle) const {
    detail::PostToMainThread([handle] {
        if (!detail::ResumeBlocked()) handle.resume();
    });
}

// Run directly, `fn` has finished on return and its exceptions reach the caller; posted from
// another thread, it runs later in a pass.
void RunOnMainThread(std::function<void()> fn) {
    Engine* e = Engine::CurrentOrNull();
    if (!e || e->IsMainThread()) {
        fn();
        return;
    }
    detail::PostToMainThread(std::move(fn));
}

// ---------------------------------------------------------------- object tokens

CancellationToken GetCancellationTokenOnDestroy(Object& object) {
    // One source per instance ID, so repeated calls for an object share a token and add a single
    // destroy listener.
    auto& m = detail::AsyncModule::Current();
    const int id = object.GetInstanceID();
    auto it = m.destroyTokens.find(id);
    if (it != m.destroyTokens.end()) return it->second.Token();
    CancellationTokenSource source;
    m.destroyTokens.emplace(id, source);
    object.AddDestroyListener([module = &m, id, source] {
        // The entry goes before Cancel, which can run code that calls back into this module and
        // changes the map.
        module->destroyTokens.erase(id);
        source.Cancel();
    });
    return source.Token();
}

}  // namespace engine
