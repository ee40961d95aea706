/*
 * Runs a clock for a counted number of frames and compares its time span and the Z rotation of its
 * three hand pivots with worked values. Clock time advances five times as fast as game time by
 * default, and the hands turn towards negative angles. Make prepares the clock on an inactive
 * object and then activates it, after which the tests step frames, set a time or reset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Codes/Levels/Common/MiscItem/Clock.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

namespace clock_tests {

using Codes::Levels::Common::MiscItem::Clock;
using engine::TimeSpan;

namespace {

constexpr double kFrame = 1.0 / 16.0;  // x 5 = 0.3125 clock seconds, exact in binary

// Counts the calls of the protected end hook, which tells a countdown that reports once from one
// that reports in every frame.
class CountingClock : public Clock {
public:
    int ends = 0;

protected:
    void OnCountDownEnd() override { ++ends; }
};

struct ClockTest : ::testing::Test {
    engine::HeadlessEngine e;
    engine::Transform* hourHand = nullptr;
    engine::Transform* minuteHand = nullptr;
    engine::Transform* secondHand = nullptr;

    // The object stays inactive while the hands are assigned and configure runs, so the settings
    // are in place when the clock wakes. A second call builds another clock and points the three
    // hand fields at its hands.
    template <class T = Clock>
    T& Make(void (*configure)(T&) = nullptr) {
        auto& go = engine::GameObject::Create("Clock");
        go.SetActive(false);
        hourHand = &engine::GameObject::Create("H", &go.transform()).transform();
        minuteHand = &engine::GameObject::Create("M", &go.transform()).transform();
        secondHand = &engine::GameObject::Create("S", &go.transform()).transform();
        T& c = go.AddComponent<T>();
        c.hoursPivot = hourHand;
        c.minutesPivot = minuteHand;
        c.secondsPivot = secondHand;
        if (configure) configure(c);
        go.SetActive(true);
        return c;
    }
    // Rounds to the nearest whole frame: 12 s / 0.0625 s is 192 frames.
    void seconds(double s) { e.step(static_cast<int>(s / kFrame + 0.5), kFrame); }
    // The hand stands at `degrees` about Z (turns beyond 360 told apart by the quaternion's sign).
    static void ExpectAngle(const engine::Transform& hand, float degrees) {
        const engine::Quaternion want = engine::Quaternion::Euler(0.0f, 0.0f, degrees);
        const engine::Quaternion got = hand.localRotation();
        // Comparing w as well as z separates a full turn from none: -360 degrees gives w = -1,
        // while 0 gives w = 1.
        EXPECT_NEAR(got.z, want.z, 1e-5f) << degrees;
        EXPECT_NEAR(got.w, want.w, 1e-5f) << degrees;
    }
};

}  // namespace

TEST_F(ClockTest, TwelveSecondsAtDefaultSpeedIsOneClockMinute) {
    Clock& c = Make();
    seconds(12.0);
    EXPECT_EQ(c.CurrentTimeSpan(), TimeSpan(0, 0, 1, 0, 0));
    // One clock minute is 360 / 60 = 6 degrees for the minute hand, a whole turn for the second
    // hand and 30 / 60 = 0.5 degrees for the hour hand.
    ExpectAngle(*minuteHand, -6.0f);
    ExpectAngle(*secondHand, -360.0f);
    ExpectAngle(*hourHand, -0.5f);
}

TEST_F(ClockTest, SecondHandStepsOrSweeps) {
    const struct {
        bool smooth;
        // At 6 degrees a second, 12.7 s is 76.2 degrees when sweeping; stepping drops the 0.7 s
        // and leaves 72.
        float angle;
    } cases[] = {{false, -72.0f}, {true, -76.2f}};
    for (const auto& c : cases) {
        Clock& clock = Make();
        clock.smoothSecondHand = c.smooth;
        clock.SetClockInitTime(0, 0, 0, 12, 700);
        ExpectAngle(*secondHand, c.angle);
        EXPECT_EQ(clock.CurrentTimeSpan(), TimeSpan(0, 0, 0, 12, 700));
    }
}

TEST_F(ClockTest, ADayIsTwoTurnsOfTheHourHand) {
    Clock& clock = Make(+[](Clock& c) { c.days = 1; });
    e.step(1, kFrame);
    EXPECT_EQ(clock.CurrentTimeSpan(), TimeSpan(1, 0, 0, 0, 0) + TimeSpan::FromSeconds(0.3125));
    // The day gives 2 x 360 degrees, and the single frame adds 0.3125 clock seconds at 30 degrees
    // an hour.
    ExpectAngle(*hourHand, static_cast<float>(-720.0 - 30.0 * 0.3125 / 3600.0));
}

TEST_F(ClockTest, PausingCountDownStopsInTheFrameItsTimeRunsOut) {
    auto& clock = Make<CountingClock>(+[](CountingClock& c) {
        c.isCountDownTimer = true;
        c.pauseWhenCountDownEnds = true;
    });
    int frames = 0;
    // The frame limit keeps a clock that fails to stop from hanging the test; the countdown is due
    // after 36 / 0.0625 = 576 frames.
    while (clock.isRunning() && frames < 2000) {
        e.step(1, kFrame);
        ++frames;
    }
    ASSERT_FALSE(clock.isRunning());
    EXPECT_NEAR(engine::Time::time(), 36.0, kFrame + 1e-6) << "36 s of game time at speed 5";
    EXPECT_GE(clock.elapsedSeconds(), 180.0f);
    // The clock stops on the first frame at or past 180 s, so it may overshoot by less than one
    // frame's 0.3125 clock seconds.
    EXPECT_LT(clock.elapsedSeconds(), 180.0f + 5 * kFrame);
    EXPECT_GE(clock.CurrentTimeSpan(), TimeSpan(0, 0, 3, 0, 0));
    EXPECT_EQ(clock.ends, 1);
    const TimeSpan shown = clock.CurrentTimeSpan();
    seconds(5.0);
    EXPECT_EQ(clock.ends, 1) << "told once";
    EXPECT_EQ(clock.CurrentTimeSpan(), shown) << "stopped";
}

TEST_F(ClockTest, CountDownWithoutPausingRunsOnAndTellsEveryFrame) {
    auto& clock = Make<CountingClock>(+[](CountingClock& c) { c.isCountDownTimer = true; });
    seconds(40.0);
    EXPECT_TRUE(clock.isRunning());
    // From 36 s to 40 s there are 64 frames, and the frame that reaches 36 s reports too, which
    // makes 65.
    EXPECT_EQ(clock.ends, static_cast<int>(4.0 / kFrame) + 1);
    // 40 s at speed 5 is 200 clock seconds, or 3:20.
    EXPECT_GT(clock.CurrentTimeSpan(), TimeSpan(0, 0, 3, 15, 0));
}

TEST_F(ClockTest, InitTimeShowsAtOnceAndBecomesTheStartOnlyAtReset) {
    Clock& clock = Make();
    seconds(1.0);  // 5 clock seconds
    clock.SetClockInitTime(0, 9, 0, 0, 0);
    ExpectAngle(*hourHand, -270.0f);
    EXPECT_EQ(clock.CurrentTimeSpan(), TimeSpan(0, 9, 0, 0, 0));
    e.step(1, kFrame);
    // Setting the time moved the hands but not the elapsed time, so the 17th frame shows 17 x
    // 0.3125 s.
    EXPECT_EQ(clock.CurrentTimeSpan(), TimeSpan::FromSeconds(5.3125)) << "back to the running time";
    clock.ResetTimer();
    e.step(1, kFrame);
    EXPECT_EQ(clock.CurrentTimeSpan(), TimeSpan(0, 9, 0, 0, 0) + TimeSpan::FromSeconds(0.3125));
}

TEST_F(ClockTest, WithoutAutoStartTheHandsKeepTheirScenePose) {
    Clock& clock = Make(+[](Clock& c) { c.autoStart = false; });
    // Set after activation, so a clock that wrote its hands while stopped would overwrite this
    // angle.
    secondHand->SetLocalEulerAngles({0.0f, 0.0f, 42.0f});
    seconds(3.0);
    EXPECT_FALSE(clock.isRunning());
    ExpectAngle(*secondHand, 42.0f);
}

}  // namespace clock_tests
