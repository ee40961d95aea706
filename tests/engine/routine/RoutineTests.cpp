/*
 * Checks when coroutine routines owned by a component start, resume and end. Each routine writes
 * trace lines stamped with the frame number, the test steps a headless engine by a set number of
 * frames, and the collected lines are compared with the expected order. The fixture points the
 * global trace at its own vector for the length of a test. Other tests watch a routine's handle or
 * a flag set by a destroyed local to see that it was stopped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/Trace.h"

using namespace engine;

namespace {

using testsupport::g_trace;
using testsupport::Trace;
// Adds the current frame number, so "step 2" means the line was written in frame 2 and an expected
// list fixes both order and timing.
std::string At(const std::string& what) { return what + " " + std::to_string(Time::frameCount()); }

// Writes a line in each late pass, which gives the end-of-frame test something to be ordered
// against.
class Owner : public Component {
public:
    ENGINE_TYPE_NAME(Owner)
    void LateUpdate() override { Trace(At("LateUpdate")); }
};

// Sets the flag when destroyed. As a local of a coroutine, it shows that the suspended frame was
// really freed. The bool must outlive the routine.
struct Flag {
    bool* set;
    ~Flag() { *set = true; }
};

// Ends one frame after its last step: started in frame 0 with steps = 3, it writes step 0, step 1,
// step 2 and done 3.
Routine EveryFrame(int steps) {
    for (int i = 0; i < steps; ++i) {
        Trace(At("step"));
        co_await NextFrame{};
    }
    Trace(At("done"));
}

Routine Waits(float seconds) {
    Trace(At("begin"));
    co_await WaitForSeconds{seconds};
    Trace(At("after wait"));
}

// Takes pointers because it can be destroyed long after the starting call. Ten seconds is 600
// frames at the rate these tests use, so stepping 700 would expose a routine that was not stopped.
Routine Guarded(bool* destroyed, bool* resumed) {
    Flag flag{destroyed};
    co_await WaitForSeconds{10.0f};
    *resumed = true;
}

struct RoutineTest : ::testing::Test {
    HeadlessEngine e;
    std::vector<std::string> trace;
    GameObject* go = nullptr;
    Owner* owner = nullptr;
    void SetUp() override {
        g_trace = &trace;
        go = &GameObject::Create("Owner");
        owner = &go->AddComponent<Owner>();
    }
    // The vector is destroyed before the engine, which is declared first, so the global pointer
    // must be cleared before either goes away.
    void TearDown() override { g_trace = nullptr; }
    // Drops the LateUpdate lines; rfind with position 0 matches at the start of the string alone.
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        for (auto& t : trace)
            if (t.rfind("LateUpdate", 0) != 0) out.push_back(t);
        return out;
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallThenOneStepPerFrame) {
    RoutineHandle h = StartRoutine(*owner, EveryFrame(3));
    EXPECT_EQ(Steps(), std::vector<std::string>{"step 0"});
    EXPECT_TRUE(h.IsRunning());
    // Frames 1 to 4 run, but the routine finishes in frame 3, so the fourth adds nothing.
    e.step(4);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"step 0", "step 1", "step 2", "done 3"}));
    EXPECT_FALSE(h.IsRunning());
}

struct WaitCase {
    const char* name;
    float seconds;
    int frame;
};
class RoutineWait : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWait, ResumesInTheFirstFrameThatReachesTheScaledWait) {
    // Starting at frame 2 rather than 0 shows that the wait is measured from the start of the
    // routine.
    e.step(2);
    StartRoutine(*owner, Waits(GetParam().seconds));
    e.step(200);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"begin 2", "after wait " + std::to_string(GetParam().frame)}));
}

// Frames last 1/60 second, so 0.5 s is 30 frames and 2 + 30 = 32, and 2 s gives 2 + 120 = 122. A
// zero wait still gives up the current frame and resumes in frame 3.
INSTANTIATE_TEST_SUITE_P(Seconds, RoutineWait,
                         ::testing::Values(WaitCase{"Zero", 0.0f, 3}, WaitCase{"Half", 0.5f, 32},
                                           WaitCase{"Two", 2.0f, 122}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZero) {
    StartRoutine(*owner, Waits(0.5f));
    e.step(10);
    Time::SetTimeScale(0.0f);
    // The 0.5 s wait needs 30 scaled frames. Ten have passed, these 100 count for nothing, and the
    // 20 after the scale is restored complete it.
    e.step(100);
    EXPECT_EQ(Steps().size(), 1u);
    Time::SetTimeScale(1.0f);
    e.step(20);
    EXPECT_EQ(Steps().size(), 2u);
}

Routine EndOfFrame() {
    Trace(At("before"));
    co_await WaitForEndOfFrame{};
    Trace(At("end of frame"));
    co_await NextFrame{};
    co_await WaitForEndOfFrame{};
    Trace(At("end of frame"));
}

class StartsInUpdate : public Component {
public:
    ENGINE_TYPE_NAME(StartsInUpdate)
    bool once = false;
    void Update() override {
        // Without this guard each frame would start another routine and add lines to the trace.
        if (once) return;
        once = true;
        StartRoutine(*this, EndOfFrame());
    }
};

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterTheLatePassOfTheSameFrame) {
    go->AddComponent<StartsInUpdate>();
    e.step(2);
    // Uses the full trace instead of Steps(), because the position of the LateUpdate lines is what
    // is being tested.
    EXPECT_EQ(trace, (std::vector<std::string>{"before 1", "LateUpdate 1", "end of frame 1", "LateUpdate 2",
                                               "end of frame 2"}));
}

Routine AfterPhysics(int* fixedSeen, int* fixedCounter) {
    co_await WaitForFixedUpdate{};
    *fixedSeen = *fixedCounter;
}

class FixedCounter : public Component {
public:
    ENGINE_TYPE_NAME(FixedCounter)
    int count = 0;
    void FixedUpdate() override { ++count; }
};

TEST_F(RoutineTest, FixedUpdateWaitResumesAfterTheNextFixedStep) {
    auto& counter = go->AddComponent<FixedCounter>();
    e.step(5);
    int before = counter.count;
    // The count is never negative, so -1 marks a routine that has not resumed yet.
    int seen = -1;
    StartRoutine(*owner, AfterPhysics(&seen, &counter.count));
    e.framesUntil([&] { return seen >= 0; }, 10);
    EXPECT_EQ(seen, before + 1);
}

TEST_F(RoutineTest, DeactivationStopsAndReactivationDoesNotResume) {
    bool destroyed = false, resumed = false;
    RoutineHandle h = StartRoutine(*owner, Guarded(&destroyed, &resumed));
    StartRoutine(*owner, EveryFrame(100));
    e.step(2);
    go->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Checked without stepping in between: deactivation must free the routine inside the SetActive
    // call.
    EXPECT_TRUE(destroyed) << "a stopped routine's locals are destroyed";
    size_t steps = Steps().size();
    go->SetActive(true);
    e.step(700);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(Steps().size(), steps);
}

TEST_F(RoutineTest, ParentDeactivationStopsTheChildsRoutines) {
    GameObject& child = GameObject::Create("Child", &go->transform());
    Owner& childOwner = child.AddComponent<Owner>();
    RoutineHandle h = StartRoutine(childOwner, EveryFrame(100));
    e.step(1);
    // Only the parent is switched off; the child's routine must stop although the child was not
    // touched itself.
    go->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DestructionStopsItsRoutines) {
    bool destroyed = false, resumed = false;
    RoutineHandle h = StartRoutine(*owner, Guarded(&destroyed, &resumed));
    Destroy(*owner);
    // Unlike deactivation, destruction is given one frame before its effect is checked.
    e.step(1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(h.IsRunning());
    e.step(700);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, StopRoutineAndStopAll) {
    RoutineHandle a = StartRoutine(*owner, EveryFrame(100));
    RoutineHandle b = StartRoutine(*owner, EveryFrame(100));
    e.step(1);
    StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    StopRoutine(a);                // stopping twice does nothing
    StopRoutine(RoutineHandle());  // nor does an empty handle
    StopAllRoutines(*owner);
    EXPECT_FALSE(b.IsRunning());
    size_t steps = Steps().size();
    e.step(3);
    EXPECT_EQ(Steps().size(), steps);
}

// Needs a pointer to the handle, as the handle does not exist when the routine is created. The
// first step runs before StartRoutine returns, so the handle may be used only after the first
// wait.
Routine StopsItself(RoutineHandle* self) {
    Trace("one");
    co_await NextFrame{};
    // Stopping from within does not cut the current step short: the next trace line is still
    // written, and the routine ends at the following wait.
    StopRoutine(*self);
    Trace("still in the step");
    co_await NextFrame{};
    Trace("never");
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndEndsAtItsNextWait) {
    RoutineHandle h;
    h = StartRoutine(*owner, StopsItself(&h));
    e.step(3);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"one", "still in the step"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ItCannotStartOnAnInactiveObject) {
    LogCapture log;
    go->SetActive(false);
    RoutineHandle h = StartRoutine(*owner, EveryFrame(3));
    EXPECT_FALSE(h.valid());
    // A refused start must not run the first step either, so nothing is traced.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "Routine couldn't be started because the game object 'Owner' is inactive!"));
}

Routine Throws() {
    // Waiting first makes the exception rise while the engine steps a frame, not inside the
    // StartRoutine call.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsThatRoutineOnly) {
    LogCapture log;
    RoutineHandle bad = StartRoutine(*owner, Throws());
    RoutineHandle good = StartRoutine(*owner, EveryFrame(5));
    e.step(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_EQ(log.Texts(LogType::Exception), std::vector<std::string>{"routine failed"});
}

TEST_F(RoutineTest, SeveralRoutinesResumeInStartOrder) {
    StartRoutine(*owner, Waits(0.0f));
    StartRoutine(*owner, EveryFrame(1));
    StartRoutine(*owner, Waits(0.0f));
    // Removes the lines of the first steps, which ran during the three start calls. What remains
    // shows that timed waits and frame waits resume in one shared order.
    trace.clear();
    e.step(1);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"after wait 1", "done 1", "after wait 1"}));
}

// Does without the fixture so that the engine can be destroyed in the inner block while the two
// flags are still alive to be checked.
TEST(RoutineTeardown, RunningRoutinesAreDestroyedWithTheEngine) {
    bool destroyed = false, resumed = false;
    {
        HeadlessEngine e;
        GameObject& go = GameObject::Create("Owner");
        StartRoutine(go.AddComponent<Owner>(), Guarded(&destroyed, &resumed));
        e.step(1);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
}

}  // namespace
