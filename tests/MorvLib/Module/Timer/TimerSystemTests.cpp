/*
 * Drives a TimerSystem by hand on a fixed clock and checks when, in what order and how often its
 * timers fire. Tick advances that clock, refreshes TimeInfo and updates the timers. A timer
 * carries a handler number and a string argument; when it comes due, the handler registered in the
 * EventSystem under that number receives the argument, and Record's handlers append it to fired.
 * The services involved are process-wide, so the fixture resets them around each test.
 */
#include "MorvLib/Module/Timer/TimerSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MorvLib/Core/EventSystem/EventSystem.h"
#include "MorvLib/Core/Pool/SimpleObjectPool.h"
#include "TesskUtil/Core/Module/Time/TimeInfo.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace {

using MorvLib::Core::EventSystem::AbstractTypeCommandHandler;
using MorvLib::Core::EventSystem::EventSystem;
using MorvLib::Module::Timer::TimerActionParam;
using MorvLib::Module::Timer::TimerSystem;
using TesskUtil::Core::Module::Time::TimeInfo;

// Forwards to fn so that a test can supply a lambda. Set fn before a timer comes due, since
// calling an empty std::function throws std::bad_function_call.
struct Handler : AbstractTypeCommandHandler<TimerActionParam> {
    std::function<void(TimerActionParam&)> fn;
    void Handle(TimerActionParam& args) override { fn(args); }
};

class TimerSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventSystem::ResetForTests();
        MorvLib::Core::Pool::SimpleObjectPool::ResetForTests();
        TimeInfo::ResetForTests();
        clock = std::make_shared<engine::FixedClock>(1'000'000);
        engine::Clock::SetCurrent(clock);
        // A zero-length tick gives TimeInfo its frame time from the new clock, so Now() is usable
        // before the first timer is added. It needs clock to be set already.
        Tick(0);
    }
    void TearDown() override {
        engine::Clock::SetCurrent(nullptr);
        EventSystem::ResetForTests();
        TimeInfo::ResetForTests();
        MorvLib::Core::Pool::SimpleObjectPool::ResetForTests();
    }
    // Advances the wall clock, refreshes the frame clock and ticks.
    void Tick(int64_t ms) {
        clock->AdvanceMilliseconds(ms);
        // This must come before timers.Update(): deadlines are compared with the frame time, which
        // would otherwise still be the previous tick's.
        TimeInfo::Instance()->Update();
        timers.Update();
    }
    // Frame time, not clock time, so it stays the same between ticks and two deadlines written as
    // Now() + 20 are equal.
    int64_t Now() { return TimeInfo::Instance()->frameTime; }
    // Handler `kind` records "<tag>" for the string argument it gets.
    void Record(int kind, std::function<void(const std::string&)> extra = nullptr) {
        auto handler = std::make_shared<Handler>();
        handler->fn = [this, extra](TimerActionParam& p) {
            // The cast needs an exact std::string; an argument held as const char* would throw
            // std::bad_any_cast, so the tests wrap their literals.
            std::string tag = std::any_cast<std::string>(p.Argument);
            fired.push_back(tag);
            if (extra) extra(tag);
        };
        EventSystem::Instance()->RegisterInvoke<TimerActionParam>(kind, handler);
    }

    std::shared_ptr<engine::FixedClock> clock;
    TimerSystem timers;
    std::vector<std::string> fired;
};

TEST_F(TimerSystemTest, SameDeadlineFiresInAddOrderAndAtItsOwnFrameTime) {
    Record(1);
    timers.AddOnceTimer(Now() + 50, 1, std::string("b"));
    // Added after b but due sooner: a1 and a2 fire at 20 ms, while b waits for the last tick,
    // which brings the total to 120, past its 50.
    timers.AddOnceTimer(Now() + 20, 1, std::string("a1"));
    timers.AddOnceTimer(Now() + 20, 1, std::string("a2"));
    Tick(19);
    EXPECT_TRUE(fired.empty());
    Tick(1);  // deadline equal to the frame time is due
    EXPECT_EQ(fired, (std::vector<std::string>{"a1", "a2"}));
    Tick(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"a1", "a2", "b"}));
    EXPECT_EQ(timers.ScheduledCount(), 0u);
}

TEST_F(TimerSystemTest, RepeatIntervalBelow100IsRefused) {
    Record(1);
    engine::LogCapture capture;
    EXPECT_EQ(timers.AddRepeatedTimer(99, 1, std::string("r")), 0);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("time too small: 99"), std::string::npos);
    EXPECT_EQ(timers.ScheduledCount(), 0u);

    int64_t id = timers.AddRepeatedTimer(100, 1, std::string("r"));
    EXPECT_GT(id, 0);
    Tick(99);
    EXPECT_TRUE(fired.empty());
    Tick(1);
    Tick(100);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerSystemTest, OnceTimerInThePastIsLoggedAndFiresNextTick) {
    Record(1);
    engine::LogCapture capture;
    timers.AddOnceTimer(Now() - 5, 1, std::string("late"));
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_NE(capture.Lines()[0].text.find("new once time too small: " + std::to_string(Now() - 5)), std::string::npos);
    Tick(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"late"}));
}

TEST_F(TimerSystemTest, CancelInsideHandlers) {
    // Declared before the handler and captured by reference, because the ids are assigned only
    // when the timers are added, after registration.
    int64_t repeatId = 0, victimId = 0, selfOnceId = 0;
    bool repeatCancel = false, selfOnceCancel = true;
    Record(1, [&](const std::string& tag) {
        if (tag == "repeat") repeatCancel = timers.CancelTimer(repeatId);
        if (tag == "killer") {
            EXPECT_TRUE(timers.CancelTimer(victimId));
        }
        if (tag == "self") selfOnceCancel = timers.CancelTimer(selfOnceId);
    });
    repeatId = timers.AddRepeatedTimer(100, 1, std::string("repeat"));
    timers.AddOnceTimer(Now() + 100, 1, std::string("killer"));
    // Due in the same tick as killer but added after it, so the cancel arrives before its turn and
    // its tag stays out of fired.
    victimId = timers.AddOnceTimer(Now() + 100, 1, std::string("victim"));
    selfOnceId = timers.AddOnceTimer(Now() + 100, 1, std::string("self"));
    Tick(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"repeat", "killer", "self"}));
    EXPECT_TRUE(repeatCancel);     // re-armed before its handler, so still scheduled
    EXPECT_FALSE(selfOnceCancel);  // a once entry has left the table when its handler runs
    EXPECT_EQ(selfOnceId, 0);
    Tick(500);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(timers.ScheduledCount(), 0u);
}

TEST_F(TimerSystemTest, CancelZeroesTheCallersIdEvenWhenItFails) {
    int64_t never = 12345;
    EXPECT_FALSE(timers.CancelTimer(never));
    EXPECT_EQ(never, 0);
    EXPECT_FALSE(timers.CancelTimer(never));
}

TEST_F(TimerSystemTest, TimerAddedByAHandlerFiresAtALaterTick) {
    Record(1, [&](const std::string& tag) {
        // A deadline of Now() is already due, yet the update in progress does not take it; the
        // later Tick(0) does, without time moving.
        if (tag == "first") timers.AddOnceTimer(Now(), 1, std::string("second"));
    });
    timers.AddOnceTimer(Now() + 10, 1, std::string("first"));
    Tick(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    Tick(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TimerSystemTest, FrameTimerFiresOncePerTickFromTheNext) {
    Record(1);
    timers.AddFrameTimer(1, std::string("f"));
    EXPECT_TRUE(fired.empty());
    Tick(16);
    Tick(16);
    // No time passes here and the timer still fires: it counts updates, not milliseconds, so three
    // ticks give three tags.
    Tick(0);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimerSystemTest, AThrowingHandlerLosesNoOtherTimer) {
    Record(1);
    auto boom = std::make_shared<Handler>();
    boom->fn = [](TimerActionParam&) { throw std::runtime_error("boom"); };
    EventSystem::Instance()->RegisterInvoke<TimerActionParam>(2, boom);
    timers.AddOnceTimer(Now() + 10, 2, std::string("x"));
    // Shares the deadline but comes second, so the exception leaves the update before this timer's
    // turn, and it must survive until the next one.
    timers.AddOnceTimer(Now() + 10, 1, std::string("after"));
    EXPECT_THROW(Tick(10), std::runtime_error);
    EXPECT_TRUE(fired.empty());
    // Nothing else is scheduled, yet the id left behind fires at the next tick.
    Tick(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"after"}));
    EXPECT_EQ(timers.ScheduledCount(), 0u);
}

TEST_F(TimerSystemTest, ATimerWithoutHandlerFailsWithTheInvokeError) {
    // No handler is registered under 9. Adding the timer still succeeds; the error surfaces from
    // the tick in which it comes due.
    timers.AddOnceTimer(Now() + 1, 9, std::string("x"));
    try {
        Tick(1);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invoke error: TimerActionParam");
    }
}

}  // namespace
