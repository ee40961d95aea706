#pragma once
// Tasks: C++20 coroutines that run on the main thread and are resumed by the frame loop.
//
//   Task<int> CountDown() {
//       co_await Delay(3000);          // 3 s of scaled game time
//       co_await DelayFrame(2);
//       co_return 42;
//   }
//   Task<> Start() { int n = co_await CountDown(); ... }
//   Start().Forget();                   // fire and forget; a failure is logged
//
// A task starts running at the call, up to its first wait, like the game's scripts expect
// ("starts and goes on at once"). A running task keeps itself alive: dropping every Task
// handle does not stop it. A Task is a shared handle to its outcome; it can be awaited by any
// number of tasks, before or after it ends, and copies are the same task.
//
// Outcomes: succeeded (with its value), failed (an exception left the coroutine: awaiting it
// rethrows that exception) or canceled (it ended with OperationCanceledException: awaiting it
// rethrows that). A failure that nobody observes (awaits, reads with Result or Exception) is
// logged at the Exception level with the exception's message, at the latest when the last
// handle and the coroutine are gone; Forget() logs it as soon as it happens. Cancellations are
// never logged.
//
// A coroutine lambda keeps its captures in the lambda object, not in the coroutine: pass what a
// task needs as parameters (they are copied into the coroutine), or keep the lambda alive while
// the task runs. Parameters taken by reference must outlive the task too.
//
// Where tasks resume (see docs/architecture.md, "The frame"): waits on time, frames and
// predicates in the AfterUpdate phase (before the timers and routines); a task awaiting
// another task right when that one ends; engine operations when the engine completes them.
// Once the application is quitting nothing resumes; coroutines still suspended then are
// destroyed (their locals' destructors run) when the engine goes away.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.h"

namespace engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;

namespace detail {

// True while nothing may resume: the engine is quitting or tearing its modules down.
bool ResumeBlocked();
// Blocks every resumption while it lives (engine modules hold one while they free their state).
struct TeardownScope {
    TeardownScope();
    ~TeardownScope();
    TeardownScope(const TeardownScope&) = delete;
    TeardownScope& operator=(const TeardownScope&) = delete;
};
// Logs an exception that no one observed.
void LogUnobservedTaskException(const std::exception_ptr& error) noexcept;

struct FrameRegistry;
FrameRegistry* CurrentFrameRegistry();
void AddFrame(FrameRegistry* registry, void* frame);
void RemoveFrame(FrameRegistry* registry, void* frame) noexcept;

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();

    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    bool observed = false;
    bool forgotten = false;

    bool done() const { return status != TaskStatus::Pending; }

    int AddWaiter(std::coroutine_handle<> handle) {
        int id = nextWaiter_++;
        waiters_.push_back({id, handle, nullptr});
        return id;
    }
    int AddCallback(std::function<void()> callback) {
        int id = nextWaiter_++;
        waiters_.push_back({id, nullptr, std::move(callback)});
        return id;
    }
    void RemoveWaiter(int id) noexcept {
        for (auto it = waiters_.begin(); it != waiters_.end(); ++it) {
            if (it->id == id) {
                waiters_.erase(it);
                return;
            }
        }
    }

    // Records a failure: OperationCanceledException cancels, anything else faults.
    void SetFailed(std::exception_ptr e) noexcept {
        error = std::move(e);
        status = TaskStatus::Faulted;
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            status = TaskStatus::Canceled;
        } catch (...) {
        }
    }
    void SetCanceled() noexcept { SetFailed(std::make_exception_ptr(OperationCanceledException())); }

    // Resumes the tasks waiting for this one (unless resuming is blocked) and runs callbacks.
    void Finish() noexcept;

    // Rethrows the failure (marking it observed).
    void Rethrow() {
        observed = true;
        if (error) std::rethrow_exception(error);
    }

private:
    struct Waiter {
        int id;
        std::coroutine_handle<> handle;
        std::function<void()> callback;
    };
    std::vector<Waiter> waiters_;
    int nextWaiter_ = 1;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
    void SetValue(T v) {
        value.emplace(std::move(v));
        status = TaskStatus::Succeeded;
    }
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    void SetValue() { status = TaskStatus::Succeeded; }
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        auto state = h.promise().state;
        h.destroy();  // the frame goes first, so what it held is released before waiters resume
        state->Finish();
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() { RemoveFrame(registry_, frame_); }

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state->SetFailed(std::current_exception()); }

protected:
    void Register(void* frame) {
        frame_ = frame;
        registry_ = CurrentFrameRegistry();
        AddFrame(registry_, frame_);
    }

private:
    FrameRegistry* registry_ = nullptr;
    void* frame_ = nullptr;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->SetValue(T(std::forward<U>(v)));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() { state->SetValue(); }
};

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        if (waiter_) state_->RemoveWaiter(waiter_);  // the awaiting frame was destroyed
    }

    bool await_ready() const noexcept { return !state_ || state_->done(); }
    void await_suspend(std::coroutine_handle<> h) { waiter_ = state_->AddWaiter(h); }
    T await_resume() {
        waiter_ = 0;
        if (!state_) {
            if constexpr (std::is_void_v<T>) {
                return;
            } else {
                throw std::logic_error("awaiting an empty task");
            }
        }
        state_->Rethrow();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>) {
                return *state_->value;
            } else {
                return std::move(*state_->value);
            }
        }
    }

private:
    std::shared_ptr<TaskState<T>> state_;
    int waiter_ = 0;
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using value_type = T;
    using ResultRef = std::conditional_t<std::is_void_v<T>, void, std::add_lvalue_reference_t<const T>>;

    // An empty handle. An empty Task<void> counts as completed; awaiting an empty Task<T>
    // throws std::logic_error.
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool valid() const { return state_ != nullptr; }
    TaskStatus Status() const {
        if (!state_) return std::is_void_v<T> ? TaskStatus::Succeeded : TaskStatus::Pending;
        return state_->status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The value of a succeeded task; rethrows the failure of a failed or canceled one;
    // std::logic_error while it is pending.
    ResultRef Result() const {
        if (!state_) {
            if constexpr (std::is_void_v<T>) {
                return;
            } else {
                throw std::logic_error("the task is empty");
            }
        }
        if (!state_->done()) throw std::logic_error("the task has not completed");
        state_->Rethrow();
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }
    // The failure (null while pending or after success); reading it counts as observing it.
    std::exception_ptr Exception() const {
        if (!state_) return nullptr;
        state_->observed = true;
        return state_->error;
    }

    // Lets the task run on its own: its failure is logged (cancellation is not). Drops this
    // handle.
    void Forget() {
        if (!state_) return;
        auto state = std::move(state_);
        state_.reset();
        state->forgotten = true;
        if (state->status == TaskStatus::Faulted && !state->observed) {
            state->observed = true;
            detail::LogUnobservedTaskException(state->error);
        }
    }

    // Runs `callback` when the task ends (at once when it has); it does not observe a failure.
    void OnCompleted(std::function<void()> callback) const {
        if (!state_ || state_->done()) {
            callback();
            return;
        }
        state_->AddCallback(std::move(callback));
    }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(state_); }

    friend bool operator==(const Task& a, const Task& b) { return a.state_ == b.state_; }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    this->Register(std::coroutine_handle<TaskPromise>::from_promise(*this).address());
    return Task<T>(this->state);
}

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    this->Register(std::coroutine_handle<TaskPromise>::from_promise(*this).address());
    return Task<void>(this->state);
}

// ---------------------------------------------------------------- ready-made tasks

inline Task<> CompletedTask() {
    auto state = std::make_shared<detail::TaskState<void>>();
    state->SetValue();
    return Task<>(std::move(state));
}

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto state = std::make_shared<detail::TaskState<std::decay_t<T>>>();
    state->SetValue(std::forward<T>(value));
    return Task<std::decay_t<T>>(std::move(state));
}

template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->SetFailed(std::move(error));
    return Task<T>(std::move(state));
}

template <class T = void>
Task<T> FromCanceled() {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->SetCanceled();
    return Task<T>(std::move(state));
}

// A task finished by code rather than by a coroutine (a callback, a tween's end).
// A shared handle: copies finish the same task. The first Set wins; later ones return false.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> task() const { return Task<T>(state_); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) const {
        if (state_->done()) return false;
        state_->SetValue(std::move(value));
        Finish();
        return true;
    }
    bool TrySetResult() const
        requires std::is_void_v<T>
    {
        if (state_->done()) return false;
        state_->SetValue();
        Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) const {
        if (state_->done()) return false;
        state_->SetFailed(std::move(error));
        Finish();
        return true;
    }
    bool TrySetCanceled() const {
        if (state_->done()) return false;
        state_->SetCanceled();
        Finish();
        return true;
    }

private:
    void Finish() const {
        auto keep = state_;
        keep->Finish();
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
