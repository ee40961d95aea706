#pragma once
// Waits, combinators and main-thread deferral for tasks (engine/async/Task.h).
//
// Time, frame and predicate waits resume their task in the AfterUpdate phase of the frame they
// fall due, in the order they were started, before the timers (engine/timer) and routines
// (engine/routine). They always end on a later frame than the one they were started in
// (a wait never ends inside the call that starts it), except a predicate wait, which is
// checked at the next AfterUpdate pass (the same frame when started before it).
// Given a token, a wait ends canceled as soon as the token is cancelled (inside Cancel(), or
// inside the destruction of the object the token is tied to): the awaiting task gets
// OperationCanceledException.
#include <functional>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace engine {

// Milliseconds of scaled game time (stands still while the time scale is 0).
Task<> Delay(int milliseconds, CancellationToken token = {});
// Milliseconds of unscaled (real) time.
Task<> DelayUnscaled(int milliseconds, CancellationToken token = {});
// `frames` frames: DelayFrame(1) ends in the next frame. 0 or less ends at once.
Task<> DelayFrame(int frames, CancellationToken token = {});
// The next frame.
Task<> Yield(CancellationToken token = {});
// Until the predicate holds / while it holds; checked once per frame. An exception from it
// fails the task.
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

// ---------------------------------------------------------------- when-all

// Ends when every task has ended. If some failed, it fails with the first failure in list
// order (the others count as observed); a cancellation counts as a failure here.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr first;
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}

template <class... More>
    requires(std::is_same_v<More, Task<>> && ...)
Task<> WhenAll(Task<> first, More... more) {
    return WhenAll(std::vector<Task<>>{std::move(first), std::move(more)...});
}

// ---------------------------------------------------------------- run once

// A task started on the first call; every later call returns that same task, so it ends at
// once with the first run's outcome when that run is over (or when it ends, if it is still
// running). The function is kept as long as the RunOnce lives: a coroutine lambda keeps its
// captures there.
template <class T = void>
class RunOnce {
public:
    explicit RunOnce(std::function<Task<T>()> start) : start_(std::move(start)) {}

    Task<T> operator()() {
        if (!started_) {
            task_ = start_();
            started_ = true;
        }
        return task_;
    }
    bool started() const { return started_; }

private:
    std::function<Task<T>()> start_;
    Task<T> task_;
    bool started_ = false;
};

// ---------------------------------------------------------------- main thread

// co_await SwitchToMainThread(): goes on at once when already on the main thread; from another
// thread the task resumes on the main thread in the next AfterUpdate pass.
struct MainThreadAwaiter {
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};
inline MainThreadAwaiter SwitchToMainThread() { return {}; }

// Runs `fn` at once on the main thread; from another thread, in the next AfterUpdate pass.
// Work posted from other threads is run by the engine's task module, which exists once any
// task facility was used on the main thread.
void RunOnMainThread(std::function<void()> fn);

}  // namespace engine
