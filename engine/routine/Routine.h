#pragma once
// Routines: resumable steps run on behalf of a component.
//
//   Routine Blink(Ref<SpriteRenderer> r) {
//       for (int i = 0; i < 3; ++i) {
//           Toggle(r);
//           co_await WaitForSeconds{0.2f};   // scaled seconds
//       }
//   }
//   RoutineHandle blink = StartRoutine(*this, Blink(renderer));
//   StopRoutine(blink);
//
// StartRoutine runs the routine's first step at once, inside the call, up to its first wait.
// After that each wait resumes it once, never in the step that started the wait:
//   co_await NextFrame{}            the routine pass of the next frame;
//   co_await WaitForSeconds{s}      the routine pass of the first later frame whose scaled game
//                                   time reaches s (0 waits one frame; it stands still while the
//                                   time scale is 0);
//   co_await WaitForEndOfFrame{}    the EndOfFrame phase of this frame (of the next one when
//                                   awaited outside a frame);
//   co_await WaitForFixedUpdate{}   after the next fixed step's physics (FixedStep phase).
// The routine pass is in the AfterUpdate phase, after the task continuations and the timers;
// routines due in the same pass resume in the order they were started.
//
// A routine stops (its coroutine is destroyed, its locals' destructors run, it never resumes)
// when StopRoutine or StopAllRoutines asks, when the component's object is deactivated, or
// when the component is destroyed. A routine cannot start on an inactive object (an error is
// logged). An exception leaving a routine is logged and ends that routine.
#include <coroutine>
#include <memory>

namespace engine {

class Component;

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

class Routine;
class RoutineHandle;

namespace detail {

struct RoutineEntry;

class RoutinePromise {
public:
    Routine get_return_object();
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept;

    struct WaitAwaiter {
        RoutinePromise* promise;
        int kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const;
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame) { return {this, 0, 0.0f}; }
    WaitAwaiter await_transform(WaitForSeconds w) { return {this, 1, w.seconds}; }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return {this, 2, 0.0f}; }
    WaitAwaiter await_transform(WaitForFixedUpdate) { return {this, 3, 0.0f}; }

    RoutineEntry* entry = nullptr;  // set when started
};

}  // namespace detail

// A routine not started yet. Starting it hands it to the engine; dropping it unstarted
// destroys it without running it.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class detail::RoutinePromise;
    friend RoutineHandle StartRoutine(Component& owner, Routine routine);
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

// Refers to a started routine; empty when it could not start.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    bool valid() const { return !entry_.expired(); }

private:
    friend RoutineHandle StartRoutine(Component& owner, Routine routine);
    friend void StopRoutine(const RoutineHandle& handle);
    std::weak_ptr<detail::RoutineEntry> entry_;
};

RoutineHandle StartRoutine(Component& owner, Routine routine);
// Stops the routine (nothing when it already ended or the handle is empty). A routine may
// stop itself: it ends at its next wait.
void StopRoutine(const RoutineHandle& handle);
void StopAllRoutines(Component& owner);

}  // namespace engine
