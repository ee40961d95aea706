// Where tasks, timers, routines and object streams run within one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/EngineTasks.h"
#include "engine/routine/Routine.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/timer/Observables.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"

using namespace engine;

namespace {

// Points at the running test's trace vector, or is null, in which case Trace drops its text. Free
// functions, routines and scene builders can then record without holding the fixture.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

class Probe : public Component {
public:
    ENGINE_TYPE_NAME(Probe)
    void Start() override { Trace("Start"); }
    void Update() override { Trace("Update"); }
    void LateUpdate() override { Trace("LateUpdate"); }
};

// Leaves one line in each of two places within the same frame: after the NextFrame wait and after
// the end-of-frame wait.
Routine OrderRoutine() {
    co_await NextFrame{};
    Trace("routine");
    co_await WaitForEndOfFrame{};
    Trace("end-of-frame routine");
}

struct FrameOrder : ::testing::Test {
    HeadlessEngine e;
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    // Fixture members are destroyed after TearDown in reverse order, trace before e. Clearing the
    // pointer here keeps a Trace made while the engine shuts down from writing to a destroyed
    // vector.
    void TearDown() override { g_trace = nullptr; }
};

TEST_F(FrameOrder, UpdatesThenTasksThenTimersThenRoutinesThenLateThenEndOfFrame) {
    GameObject& go = GameObject::Create("Actor");
    Probe& probe = go.AddComponent<Probe>();
    // Gets the probe's Start out of the way, so the measured frame holds only per-frame calls.
    e.step(1);
    trace.clear();

    // Started in the reverse of the order they run in.
    StartRoutine(probe, OrderRoutine());
    StartTimer(0.0f, [] { Trace("timer"); });
    auto body = []() -> Task<> {
        co_await Yield();
        Trace("task");
    };
    Task<> t = body();
    (void)UpdateAsObservable(go).Subscribe([] { Trace("update stream"); });
    e.step(1);
    // Only the second round is measured. The stream subscription carries over from the first,
    // while the routine, timer and task have ended and are started again.
    trace.clear();

    StartRoutine(probe, OrderRoutine());
    StartTimer(0.0f, [] { Trace("timer"); });
    Task<> t2 = body();
    e.step(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"Update", "update stream", "task", "timer", "routine", "LateUpdate",
                                               "end-of-frame routine"}));
}

TEST_F(FrameOrder, AZeroSecondTimerStartedAfterASceneLoadFiresAfterTheNewSceneStartsAndUpdates) {
    // A static initializer runs once per process, so repeating the test does not register the
    // scene a second time.
    static const bool registered = [] {
        SceneRegistry::Register("E2OrderLevel", [](Scene) { GameObject::Create("Flow").AddComponent<Probe>(); });
        return true;
    }();
    (void)registered;
    auto startup = []() -> Task<> {
        co_await LoadSceneTask("E2OrderLevel");
        Trace("loaded, frame " + std::to_string(Time::frameCount()));
        Probe* flow = FindObjectOfType<Probe>();
        AttachTimer(*flow, 0.0f, [] { Trace("Introduction, frame " + std::to_string(Time::frameCount())); });
    };
    Task<> t = startup();
    e.step(2);
    // The load ends in frame 1 and the task goes on there. The new probe gets Start and Update in
    // frame 2, and the timer set in frame 1 fires between that Update and LateUpdate.
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded, frame 1", "Start", "Update", "Introduction, frame 2",
                                               "LateUpdate"}));
}

// Never ends, so a resumption is still pending whenever the application quits.
Routine Forever() {
    for (;;) {
        co_await NextFrame{};
        Trace("routine");
    }
}

TEST_F(FrameOrder, NothingResumesOnceTheApplicationQuits) {
    GameObject& go = GameObject::Create("Actor");
    Component& c = go.AddComponent<Probe>();
    e.step(1);
    StartRoutine(c, Forever());
    StartTimer(0.0f, [] { Trace("timer"); });
    auto body = []() -> Task<> {
        co_await Yield();
        Trace("task");
    };
    Task<> t = body();
    (void)Observables::Interval(0.0f).Subscribe([] { Trace("interval"); });
    // At this point the routine, timer, task and interval are all waiting and would each be due
    // within the next frame.
    Application::Quit();
    trace.clear();
    e.step(3);
    for (const auto& line : trace) {
        EXPECT_TRUE(line == "Update" || line == "LateUpdate") << line;
    }
}

}  // namespace
