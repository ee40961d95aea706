/*
 * Checks how tasks wait, pass on results and failures, get canceled and end with the engine. Each
 * test creates its own HeadlessEngine, starts tasks and then steps frames by hand, so a wait's
 * length is an exact frame count at 1/60 s a frame. A task body runs inside the call that starts
 * it up to its first unfinished wait, which is why many checks come before any step. Tests about
 * logging create a LogCapture before starting the tasks whose failures or cancellation they watch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Coroutine bodies are named lambdas that outlive their tasks (a temporary closure would die
// while its coroutine still reads the captures).

TEST(TaskDelay, ScaledDelayOf3000MsEndsAfter180FramesAt60Fps) {
    HeadlessEngine e;
    bool after = false;
    auto body = [&]() -> Task<> {
        co_await Delay(3000);
        after = true;
    };
    Task<> t = body();
    EXPECT_FALSE(t.IsCompleted());
    // 3000 ms at 60 frames a second is 3 * 60 = 180 frames; 400 is only the limit after which the
    // test gives up.
    EXPECT_EQ(e.framesUntil([&] { return after; }, 400), 180);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST(TaskDelay, ScaledDelayStandsStillAtTimeScaleZeroUntilRaised) {
    HeadlessEngine e;
    Task<> scaled = Delay(3000);
    Task<> unscaled = DelayUnscaled(3000);
    e.step(1);  // 1/60 s counted
    Time::SetTimeScale(0.0f);
    // 600 frames are 10 s of real time, well past the unscaled 3 s, but add nothing to scaled
    // time.
    e.step(600);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompleted()) << "real time goes on while the game is paused";
    Time::SetTimeScale(1.0f);
    // The scaled delay needs 180 frames and one was counted before the pause, so 179 remain.
    // Losing or restarting the elapsed time would give 180.
    EXPECT_EQ(e.framesUntil([&] { return scaled.IsCompleted(); }, 400), 179);
}

TEST(TaskDelay, HalfTimeScaleTakesTwiceTheFrames) {
    HeadlessEngine e;
    Time::SetTimeScale(0.5f);
    Task<> t = Delay(1000);
    // At half scale each frame adds 1/120 s, so 1000 ms takes 120 frames instead of 60.
    EXPECT_EQ(e.framesUntil([&] { return t.IsCompleted(); }, 400), 120);
}

TEST(TaskDelay, ZeroDelayEndsOnTheNextFrameNeverInsideTheCall) {
    HeadlessEngine e;
    bool after = false;
    auto body = [&]() -> Task<> {
        co_await Delay(0);
        after = true;
    };
    Task<> t = body();
    // Even a zero delay suspends the body, unlike DelayFrame(0), which ends inside the call.
    EXPECT_FALSE(after);
    e.step(1);
    EXPECT_TRUE(after);
}

// One row of the frame-count table. The name serves twice: it becomes the test's name suffix, so
// it must be unique and hold only letters, digits and underscores, and the name "Yield" selects
// which call is tested.
struct FrameCase {
    const char* name;
    int frames;
    int expected;  // frames stepped until it ends; 0: ended inside the call
};

class TaskFrameDelay : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TaskFrameDelay, CountsFrames) {
    HeadlessEngine e;
    e.step(3);  // not at the very first frame
    const FrameCase& c = GetParam();
    Task<> t = std::string(c.name) == "Yield" ? Yield() : DelayFrame(c.frames);
    // framesUntil gives 0 when the condition already holds before a step, which is what the
    // DelayFrame0 row expects.
    EXPECT_EQ(e.framesUntil([&] { return t.IsCompleted(); }, 50), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, TaskFrameDelay,
                         ::testing::Values(FrameCase{"DelayFrame0", 0, 0}, FrameCase{"DelayFrame1", 1, 1},
                                           FrameCase{"DelayFrame2", 2, 2}, FrameCase{"DelayFrame5", 5, 5},
                                           FrameCase{"Yield", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskFrameDelay, FramesCountedFromTheFrameTheWaitStartsIn) {
    HeadlessEngine e;
    std::vector<int> frames;
    auto body = [&]() -> Task<> {
        co_await DelayFrame(5);
        frames.push_back(Time::frameCount());
        co_await DelayFrame(2);
        frames.push_back(Time::frameCount());
        co_await Yield();
        frames.push_back(Time::frameCount());
    };
    Task<> t = body();
    e.step(10);
    // The body starts at frame 0, and each wait counts from the frame in which the one before it
    // ended: 0 + 5 = 5, 5 + 2 = 7, 7 + 1 = 8.
    EXPECT_EQ(frames, (std::vector<int>{5, 7, 8}));
}

TEST(TaskWaitUntil, ChecksOncePerFrameAndFailsWithThePredicatesException) {
    HeadlessEngine e;
    int checks = 0;
    bool open = false;
    Task<> until = WaitUntil([&] {
        ++checks;
        return open;
    });
    Task<> whileOpen = WaitWhile([&] { return !open; });
    e.step(4);
    // Four steps, four checks: an extra check at the start or a second one within a frame would
    // show up here.
    EXPECT_EQ(checks, 4);
    EXPECT_FALSE(until.IsCompleted());
    open = true;
    e.step(1);
    EXPECT_TRUE(until.IsCompletedSuccessfully());
    EXPECT_TRUE(whileOpen.IsCompletedSuccessfully());

    // The exception must end up in the task instead of escaping from step, and Result then
    // rethrows it.
    Task<> broken = WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
    e.step(1);
    ASSERT_TRUE(broken.IsFaulted());
    EXPECT_THROW(broken.Result(), std::runtime_error);
}

// ---------------------------------------------------------------- results and failures

Task<int> Answer() {
    co_await Yield();
    co_return 42;
}

// Takes the message by value so that it lives in the coroutine frame. A reference to the caller's
// temporary would dangle once the Yield suspends.
Task<int> Failing(std::string message) {
    co_await Yield();
    throw std::runtime_error(message);
}

Task<int> FailingAtOnce() {
    throw std::runtime_error("failed before any wait");
    // Never reached, but the co_return makes this function a coroutine. Without it the throw would
    // leave through the call itself instead of being stored in the returned task.
    co_return 0;
}

TEST(TaskResult, ValueReachesTheAwaiter) {
    HeadlessEngine e;
    int got = 0;
    auto body = [&]() -> Task<int> {
        int v = co_await Answer();
        got = v;
        co_return v + 1;
    };
    Task<int> t = body();
    // One step is enough for the whole chain: Answer ends after its Yield, and its awaiter goes on
    // in the same frame and finishes with 42 + 1.
    e.step(1);
    EXPECT_EQ(got, 42);
    EXPECT_EQ(t.Result(), 43);
}

TEST(TaskResult, AnExceptionFailsTheTaskAndReachesTheAwaiter) {
    HeadlessEngine e;
    LogCapture log;
    std::string caught;
    auto catcher = [&]() -> Task<> {
        try {
            co_await Failing("inner failed");
        } catch (const std::runtime_error& ex) {
            caught = ex.what();
        }
    };
    auto passer = [&]() -> Task<int> {
        // Nothing here catches the exception, so it leaves the body and becomes the failure of
        // this outer task.
        int v = co_await Failing("passed on");
        co_return v;
    };
    Task<> c = catcher();
    Task<int> p = passer();
    e.step(2);
    EXPECT_EQ(caught, "inner failed");
    EXPECT_TRUE(c.IsCompletedSuccessfully());
    ASSERT_TRUE(p.IsFaulted());
    try {
        (void)p.Result();
        FAIL() << "Result must rethrow";
    } catch (const std::runtime_error& ex) {
        EXPECT_STREQ(ex.what(), "passed on");
    }
    // The inner failures were observed by the bodies awaiting them, and the outer one by the
    // Result call above.
    EXPECT_EQ(log.Count(LogType::Exception), 0u) << "observed failures are not logged";
}

TEST(TaskResult, AwaitingAnAlreadyFinishedTaskGoesOnAtOnce) {
    HeadlessEngine e;
    Task<int> done = FromResult(7);
    int got = 0;
    auto body = [&]() -> Task<> {
        got = co_await done;
        got += co_await done;  // a task can be awaited many times
    };
    Task<> t = body();
    // No frame has been stepped. Awaiting a finished task does not suspend, so both awaits ran
    // inside the call and added 7 + 7.
    EXPECT_EQ(got, 14);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_TRUE(CompletedTask().IsCompletedSuccessfully());
    EXPECT_TRUE(Task<>().IsCompleted()) << "an empty Task<void> counts as completed";
}

TEST(TaskForget, AFailedFireAndForgetTaskIsLoggedOnce) {
    HeadlessEngine e;
    LogCapture log;
    Failing("boom in a forgotten task").Forget();
    // The task is still waiting in its Yield and has not failed yet.
    EXPECT_EQ(log.Count(LogType::Exception), 0u);
    // More steps than the failure needs, so that a second log line for it would be caught.
    e.step(3);
    EXPECT_EQ(log.Texts(LogType::Exception), std::vector<std::string>{"boom in a forgotten task"});

    FailingAtOnce().Forget();  // already failed when forgotten
    EXPECT_TRUE(log.Contains(LogType::Exception, "failed before any wait"));
    // One line for each of the two forgotten tasks.
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
}

TEST(TaskForget, AFailureNobodyObservesIsStillLogged) {
    HeadlessEngine e;
    LogCapture log;
    {
        Task<int> dropped = Failing("nobody looked");
        e.step(2);
        // Asking for the state does not count as observing the failure. It is logged only when
        // dropped, the last handle, goes out of scope.
        EXPECT_TRUE(dropped.IsFaulted());
        EXPECT_EQ(log.Count(LogType::Exception), 0u);
    }
    EXPECT_EQ(log.Texts(LogType::Exception), std::vector<std::string>{"nobody looked"});
}

// ---------------------------------------------------------------- cancellation

TEST(TaskCancel, DestroyingTheObjectEndsTheDelayCanceledWithoutAnErrorLine) {
    HeadlessEngine e;
    LogCapture log;
    GameObject& go = GameObject::Create("Owner");
    CancellationToken token = GetCancellationTokenOnDestroy(go);
    bool after = false, sawCancel = false;
    auto plain = [&]() -> Task<> {
        co_await Delay(10000, token);
        after = true;
    };
    auto catching = [&]() -> Task<> {
        try {
            co_await Delay(10000, token);
        } catch (const OperationCanceledException&) {
            sawCancel = true;
        }
    };
    Task<> t = plain();
    // These two have no handle left to inspect: one handles the cancellation itself, the other
    // lets it escape, and neither may leave an error line.
    catching().Forget();
    plain().Forget();
    e.step(5);
    go.SetActive(false);  // deactivation does not cancel
    e.step(1);
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_FALSE(token.IsCancellationRequested());
    // The cancellation is checked after the next step, not directly after this call.
    Destroy(go);
    e.step(1);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(after);
    // For a canceled task Result throws the cancellation instead of returning, so callers have to
    // expect it.
    EXPECT_THROW(t.Result(), OperationCanceledException);
    // Cancellation is not treated as a failure, even for the forgotten task that never caught it.
    EXPECT_EQ(log.Count(LogType::Exception), 0u);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST(TaskCancel, OneTokenPerObject) {
    HeadlessEngine e;
    GameObject& go = GameObject::Create("Owner");
    CancellationToken a = GetCancellationTokenOnDestroy(go);
    CancellationToken b = GetCancellationTokenOnDestroy(go);
    int calls = 0;
    a.Register([&] { ++calls; });
    b.Register([&] { ++calls; });
    Destroy(go);
    e.step(1);
    // Both callbacks run exactly once, whichever copy of the token they were registered through.
    EXPECT_EQ(calls, 2);
}

TEST(TaskCancel, SourceCancelsRunningWaitsAtOnceAndNewOnesStartCanceled) {
    HeadlessEngine e;
    CancellationTokenSource source;
    Task<> delay = Delay(5000, source.Token());
    Task<> frames = DelayFrame(100, source.Token());
    Task<> until = WaitUntil([] { return false; }, source.Token());
    e.step(2);
    source.Cancel();
    // No step lies between Cancel and these checks, so the waits must have ended inside the Cancel
    // call.
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_TRUE(frames.IsCanceled());
    EXPECT_TRUE(until.IsCanceled());
    // With a token that is already canceled the wait is over when the call returns; no frame is
    // needed.
    EXPECT_TRUE(Delay(10, source.Token()).IsCanceled());
    EXPECT_TRUE(Yield(source.Token()).IsCanceled());
    source.Cancel();  // a second cancel does nothing
}

TEST(TaskCancel, AWaitThatEndedNormallyLeavesTheTokenAlone) {
    HeadlessEngine e;
    CancellationTokenSource source;
    Task<> t = DelayFrame(1, source.Token());
    e.step(1);
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    // The token is canceled after the wait has ended, which must not turn its success into a
    // cancellation.
    source.Cancel();
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

// ---------------------------------------------------------------- combinators

TEST(TaskRunOnce, LaterCallsReturnTheFirstRunsResult) {
    HeadlessEngine e;
    int runs = 0;
    RunOnce<int> init([&]() -> Task<int> {
        ++runs;
        co_await DelayFrame(3);
        // The result carries the number of the run: a second run would give 20 instead of 10.
        co_return runs * 10;
    });
    Task<int> first = init();
    // Called while the first run is still waiting, this joins that run and does not start another.
    Task<int> whileRunning = init();
    EXPECT_FALSE(whileRunning.IsCompleted());
    e.step(3);
    EXPECT_EQ(first.Result(), 10);
    EXPECT_EQ(whileRunning.Result(), 10);
    Task<int> later = init();
    EXPECT_TRUE(later.IsCompleted()) << "ends at once once the first run is over";
    EXPECT_EQ(later.Result(), 10);
    EXPECT_EQ(runs, 1);
}

TEST(TaskWhenAll, EndsWithTheLastAndKeepsListOrder) {
    HeadlessEngine e;
    // The waits run side by side, so the total is the longest, 6 frames, and not the sum, 10.
    Task<> all = WhenAll(DelayFrame(3), DelayFrame(1), DelayFrame(6));
    EXPECT_EQ(e.framesUntil([&] { return all.IsCompleted(); }, 20), 6);

    // Captures nothing, and its by-value parameters are kept in each coroutine frame, so the three
    // tasks do not depend on the closure.
    auto after = [](int frames, int value) -> Task<int> {
        co_await DelayFrame(frames);
        co_return value;
    };
    Task<std::vector<int>> values = WhenAll(std::vector<Task<int>>{after(4, 1), after(1, 2), after(2, 3)});
    e.step(4);
    // The tasks end in the order 2, 3, 1, after 1, 2 and 4 frames, yet the values stay in the
    // order of the list.
    EXPECT_EQ(values.Result(), (std::vector<int>{1, 2, 3}));
}

TEST(TaskWhenAll, FailsWithTheFirstFailureInListOrderAfterAllEnd) {
    HeadlessEngine e;
    LogCapture log;
    auto fail = [](int frames, std::string message) -> Task<> {
        co_await DelayFrame(frames);
        throw std::runtime_error(message);
    };
    Task<> all = WhenAll(std::vector<Task<>>{DelayFrame(5), fail(3, "second"), fail(1, "third")});
    e.step(4);
    // Both failures have happened by frame 4, but the first entry still waits for frame 5, and the
    // combined task does not end early.
    EXPECT_FALSE(all.IsCompleted());
    e.step(1);
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
    } catch (const std::runtime_error& ex) {
        // "third" failed two frames sooner, but "second" comes earlier in the list, and list order
        // decides.
        EXPECT_STREQ(ex.what(), "second");
    }
    // The failure that was not passed on counts as observed too.
    EXPECT_EQ(log.Count(LogType::Exception), 0u);
}

TEST(TaskCompletionSourceTest, AwaiterResumesInsideTheSetCall) {
    HeadlessEngine e;
    TaskCompletionSource<std::string> source;
    std::string got;
    auto body = [&]() -> Task<> { got = co_await source.task(); };
    Task<> t = body();
    EXPECT_TRUE(source.TrySetResult(std::string("done")));
    // The awaiter has already gone on by the time TrySetResult returns, so code after a set call
    // must expect the awaiter's side effects.
    EXPECT_EQ(got, "done");
    // Only the first result counts; a later set changes nothing and reports false.
    EXPECT_FALSE(source.TrySetResult(std::string("again")));
    EXPECT_TRUE(t.IsCompleted());
}

// ---------------------------------------------------------------- main thread

TEST(TaskMainThread, SwitchGoesOnAtOnceOnTheMainThread) {
    HeadlessEngine e;
    bool after = false;
    auto body = [&]() -> Task<> {
        co_await SwitchToMainThread();
        after = true;
    };
    Task<> t = body();
    EXPECT_TRUE(after);
    bool ran = false;
    // On the main thread the function runs before the call returns, not in a later frame.
    RunOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(TaskMainThread, WorkFromAnotherThreadRunsOnTheMainThreadInTheNextPass) {
    HeadlessEngine e;
    Task<> warm = Yield();  // the task module exists once tasks were used on the main thread
    std::thread::id ranOn;
    bool ran = false;
    std::thread worker([&] {
        RunOnMainThread([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
    });
    // Joining first makes sure the work has been handed over. Since the lambda then runs on this
    // thread, ran and ranOn need no lock.
    worker.join();
    EXPECT_FALSE(ran);
    e.step(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// ---------------------------------------------------------------- quitting and teardown

TEST(TaskQuit, NothingResumesOnceTheApplicationQuits) {
    HeadlessEngine e;
    int steps = 0;
    auto body = [&]() -> Task<> {
        ++steps;
        co_await DelayFrame(2);
        ++steps;
    };
    TaskCompletionSource<> source;
    auto waiter = [&]() -> Task<> {
        co_await source.task();
        ++steps;
    };
    Task<> t = body();
    Task<> w = waiter();
    Application::Quit();
    e.step(10);
    // Normally this would resume the waiter inside the call; after Quit it must not.
    source.TrySetResult();
    // The single count comes from the start of body, which ran before Quit.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_FALSE(w.IsCompleted());
}

// Reports its own destruction through a flag, which must outlive it.
struct SetOnDestroy {
    bool* flag;
    ~SetOnDestroy() { *flag = true; }
};

TEST(TaskQuit, SuspendedCoroutinesAreDestroyedWithTheEngine) {
    bool destroyed = false, resumed = false;
    auto body = [&]() -> Task<> {
        // Lives in the coroutine frame, so the flag is set when the frame is destroyed, even
        // though the body never reaches its end.
        SetOnDestroy guard{&destroyed};
        co_await Delay(100000);
        resumed = true;
    };
    // Declared outside the engine's scope so that the handle can still be asked after the engine
    // is gone.
    Task<> t;
    {
        HeadlessEngine e;
        t = body();
        e.step(2);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
    // Destroying the suspended body does not complete its task: it is neither successful nor
    // canceled.
    EXPECT_FALSE(t.IsCompleted());
}

}  // namespace
