/*
 * Checks when timers fire, in what order, and what cancels them, by stepping a headless engine at
 * 60 fps and recording into locals from the timer actions. Timers are started either on their own
 * with StartTimer or tied to an object or component with AttachTimer, whose returned handle can
 * cancel them. Time counts in scaled game time, so freezing the time scale holds a timer where it
 * is. The recording locals are captured by reference and have to outlive the steps in which the
 * actions run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"

using namespace engine;

namespace {

struct DueCase {
    const char* name;
    float seconds;
    int frame;  // the frame it fires in at 60 fps, started before frame 1
};

class TimerDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(TimerDue, FiresInTheFirstFrameThatReachesItsDelay) {
    HeadlessEngine e;
    GameObject& go = GameObject::Create("Owner");
    // -1 is no valid frame, so a timer that never fires fails the comparison. The 200 steps below
    // reach past the longest case, 180 frames.
    int firedAt = -1;
    AttachTimer(go, GetParam().seconds, [&] { firedAt = Time::frameCount(); });
    e.step(200);
    EXPECT_EQ(firedAt, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Delays, TimerDue,
                         ::testing::Values(DueCase{"Zero", 0.0f, 1}, DueCase{"Negative", -1.0f, 1},
                                           DueCase{"OneFrame", 1.0f / 60.0f, 1}, DueCase{"Half", 0.5f, 30},
                                           DueCase{"One", 1.0f, 60}, DueCase{"Three", 3.0f, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

class Starter : public Component {
public:
    ENGINE_TYPE_NAME(Starter)
    std::vector<std::string>* trace = nullptr;
    bool started = false;
    // Traces each frame but starts its timer only in the first, so the trace shows on which side
    // of Update the action runs. Without the flag a new timer would start every frame.
    void Update() override {
        trace->push_back("Update " + std::to_string(Time::frameCount()));
        if (started) return;
        started = true;
        AttachTimer(*this, 0.0f, [this] { trace->push_back("timer " + std::to_string(Time::frameCount())); });
        trace->push_back("after start call");
    }
};

TEST(Timer, ZeroSecondsNeverFiresInsideItsStartCallNorInTheSameFrame) {
    HeadlessEngine e;
    std::vector<std::string> trace;
    bool fired = false;
    StartTimer(0.0f, [&] { fired = true; });
    EXPECT_FALSE(fired);

    GameObject& go = GameObject::Create("Owner");
    // The trace pointer has to be set before the first step, because Update uses it without a null
    // check.
    go.AddComponent<Starter>().trace = &trace;
    e.step(3);
    EXPECT_TRUE(fired);
    // The timer started during Update 1 skips the rest of frame 1 and fires in frame 2, after that
    // frame's Update.
    EXPECT_EQ(trace, (std::vector<std::string>{"Update 1", "after start call", "Update 2", "timer 2", "Update 3"}));
}

TEST(Timer, StopsCountingWhileTheTimeScaleIsZero) {
    HeadlessEngine e;
    bool fired = false;
    StartTimer(1.0f, [&] { fired = true; });
    e.step(30);
    Time::SetTimeScale(0.0f);
    e.step(300);
    EXPECT_FALSE(fired);
    Time::SetTimeScale(1.0f);
    // 30 frames ran before the freeze, so 30 of the 60 in one second are left.
    EXPECT_EQ(e.framesUntil([&] { return fired; }, 100), 30);
}

TEST(Timer, CancelledByDestructionNotByDeactivation) {
    HeadlessEngine e;
    GameObject& kept = GameObject::Create("Kept");
    GameObject& doomed = GameObject::Create("Doomed");
    int fired = 0;
    // The two actions add 1 and 10, so the sum alone tells which of them ran: 11 would mean both,
    // 10 only the destroyed object's.
    AttachTimer(kept, 0.5f, [&] { fired += 1; });
    AttachTimer(doomed, 0.5f, [&] { fired += 10; });
    kept.SetActive(false);
    e.step(1);
    Destroy(doomed);
    e.step(60);
    EXPECT_EQ(fired, 1) << "the inactive object's timer fired, the destroyed one's did not";
}

TEST(Timer, DisposingCancelsAndDisposingAfterFiringDoesNothing) {
    HeadlessEngine e;
    GameObject& go = GameObject::Create("Owner");
    int fired = 0;
    // At 60 fps this one is due after 12 frames and the next after 6. Disposing after one frame
    // catches both still pending, and the 20 further steps pass both due times.
    Disposable early = AttachTimer(go, 0.2f, [&] { fired += 1; });
    Disposable late = AttachTimer(go, 0.1f, [&] { fired += 10; });
    e.step(1);
    early.Dispose();
    e.step(20);
    EXPECT_EQ(fired, 10);
    EXPECT_TRUE(late.IsDisposed()) << "a fired timer reads as disposed";
    late.Dispose();
    Destroy(go);
    e.step(1);
    EXPECT_EQ(fired, 10);
}

class Part : public Component {
public:
    ENGINE_TYPE_NAME(Part)
};

TEST(Timer, TiedToAComponentItEndsWithTheComponent) {
    HeadlessEngine e;
    GameObject& go = GameObject::Create("Owner");
    Part& part = go.AddComponent<Part>();
    bool fired = false;
    AttachTimer(part, 0.5f, [&] { fired = true; });
    // Only the component is destroyed and its object lives on, so the timer must follow the
    // component it was given, not the object.
    Destroy(part);
    e.step(60);
    EXPECT_FALSE(fired);
}

TEST(Timer, TimersDueInOneFrameFireInStartOrder) {
    HeadlessEngine e;
    std::vector<std::string> order;
    // All fall due in frame 2 (game time 1/30 s); C is started first with the longest delay.
    StartTimer(0.033f, [&] { order.push_back("C"); });
    // Ordering by due time would give F, D, E, C instead, since F is due at 1/60 s, D at 0.020 s,
    // E at 0.030 s and C at 0.033 s.
    StartTimer(0.020f, [&] { order.push_back("D"); });
    StartTimer(0.030f, [&] { order.push_back("E"); });
    e.step(1);
    StartTimer(0.0f, [&] { order.push_back("F"); });  // started later, due in frame 2 too
    e.step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "D", "E", "F"}));
}

TEST(Timer, AFailingActionIsLoggedAndTheOthersStillFire) {
    HeadlessEngine e;
    LogCapture log;
    std::vector<int> fired;
    StartTimer(0.0f, [&] { fired.push_back(1); });
    // Placed between two working timers so that the third shows the exception does not end the
    // pass over the due timers.
    StartTimer(0.0f, [] { throw std::runtime_error("timer action failed"); });
    StartTimer(0.0f, [&] { fired.push_back(3); });
    e.step(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(LogType::Exception, "timer action failed"));
}

TEST(Timer, ATimerStartedByATimerWaitsForALaterFrame) {
    HeadlessEngine e;
    std::vector<int> frames;
    StartTimer(0.0f, [&] {
        frames.push_back(Time::frameCount());
        // Started while the due timers are being fired. Zero delay does not let it join that pass,
        // so a timer that restarts itself cannot loop forever within one frame.
        StartTimer(0.0f, [&] { frames.push_back(Time::frameCount()); });
    });
    e.step(3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

}  // namespace
