// Timers a component starts again and again allocate nothing once they are made.
#include <gtest/gtest.h>

#include "engine/testing/HeadlessEngine.h"
#include "engine/timer/Timer.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// Two timers handing over to each other, as a speech bubble shown and hidden in turns.
class Blinker : public Component {
public:
    ENGINE_TYPE_NAME(Blinker)
    int shows = 0, hides = 0;
    RestartableTimer show{*this, [this] {
                              ++shows;
                              hide.Start(0.05f);
                          }};
    RestartableTimer hide{*this, [this] {
                              ++hides;
                              show.Start(0.1f);
                          }};
};

TEST(TimerAllocation, RestartableTimersStartedByEachOtherAllocateNothing) {
    HeadlessEngine e;
    Blinker& blinker = GameObject::Create("Bubble").AddComponent<Blinker>();
    blinker.show.Start(0.0f);
    e.step(60);  // the timer list at its size
    const int before = blinker.shows + blinker.hides;
    testing_support::AllocationScope scope;
    e.step(120);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GE(blinker.shows + blinker.hides - before, 10) << "the timers kept firing";
}

}  // namespace
