#include <gtest/gtest.h>

#include "engine/scene/Application.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// The run's frame rate (`--fps`) holds whatever the game asks for; without it the game's own
// request sets the headless step.
TEST(FrameRate, AFixedRateHoldsAgainstTheGamesRequest) {
    struct Case {
        int fixed, requested, expectedRate;
    };
    for (Case c : {Case{30, 60, 30}, Case{60, 30, 60}, Case{0, 30, 30}, Case{0, 60, 60}}) {
        EngineConfig config;
        config.fixedFrameRate = c.fixed;
        HeadlessEngine e(config);
        Application::SetTargetFrameRate(c.requested);
        EXPECT_EQ(Application::targetFrameRate(), c.expectedRate);
        e.step(c.expectedRate);
        EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6) << c.fixed << " / " << c.requested;
        EXPECT_NEAR(Time::deltaTime(), 1.0 / c.expectedRate, 1e-6);
    }
}

}  // namespace
