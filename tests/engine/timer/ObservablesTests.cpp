/*
 * Runs observable timers and intervals in a headless engine, frame by frame at 60 fps. The
 * subscribed lambdas write to locals, which the test compares after stepping. Disposing the
 * returned handle ends the subscription, before its first value or between values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/timer/Observables.h"

using namespace engine;

namespace {

TEST(RxTime, TimerFiresOnceAfterItsSecondsAndStandsStillAtTimeScaleZero) {
    HeadlessEngine e;
    int fired = 0;
    bool ended = false;
    (void)Observables::Timer(0.5f).Subscribe([&] { ++fired; }, [&] { ended = true; });
    e.step(10);
    Time::SetTimeScale(0.0f);
    e.step(100);
    EXPECT_EQ(fired, 0);
    Time::SetTimeScale(1.0f);
    // Ten of the 30 frames in 0.5 s passed before the freeze, so 20 remain; the 100 frozen frames
    // add nothing.
    EXPECT_EQ(e.framesUntil([&] { return fired > 0; }, 100), 20);
    EXPECT_TRUE(ended);
    e.step(60);
    EXPECT_EQ(fired, 1);
}

TEST(RxTime, IntervalCountsPeriodsUntilDisposed) {
    HeadlessEngine e;
    std::vector<std::pair<int64_t, int>> seen;  // value, frame
    Disposable d = Observables::Interval(0.25f).Subscribe([&](int64_t n) { seen.push_back({n, Time::frameCount()}); });
    e.step(45);
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int>>{{0, 15}, {1, 30}, {2, 45}}));
    d.Dispose();
    e.step(30);
    EXPECT_EQ(seen.size(), 3u);

    std::vector<int64_t> taken;
    (void)Observables::Interval(0.1f).Take(2).Subscribe([&](int64_t n) { taken.push_back(n); });
    e.step(60);
    // 60 frames hold about ten periods of 0.1 s, so it is Take that ends the list at two values.
    EXPECT_EQ(taken, (std::vector<int64_t>{0, 1}));
}

TEST(RxTime, DisposingATimerCancelsIt) {
    HeadlessEngine e;
    int fired = 0;
    Disposable d = Observables::Timer(0.0f).Subscribe([&] { ++fired; });
    d.Dispose();
    e.step(3);
    EXPECT_EQ(fired, 0);
}

}  // namespace
