// Level "L065"'s lift goes round its floors all through the play: a minute of it, with a stop at
// the lobby (the line that tells it, the doors opening and closing) and the moves between
// floors, allocates nothing. Adam waits in the stairwell, so that no door sound is
// posted. This executable counts every operator new of the test's thread.
#include <gtest/gtest.h>

#include <string>

#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"
#include "engine/core/Log.h"
#include "support/AllocationCounter.h"
#include "support/SteadyLevelEngine.h"

namespace {

using namespace Codes::Levels::L065::Container;

TEST(L065LiftAllocation, TheLiftsStopsAtTheLobbyAllocateNothing) {
    int stops = 0;
    const auto sink = engine::Log::AddSink([&stops](const engine::LogLine& line) {
        if (line.text.find("L065: the lift stops at the lobby") != std::string::npos) ++stops;
    });
    {
        testing_support::SteadyLevelEngine e;
        ASSERT_TRUE(e.Load("L065"));
        e.step(300);  // "Interaction"
        Command::ChangeStandingPlaceCommand toStairs(EStandingPlace::StairsRoom);
        WaitForElevatorContainer::Container()->SendCommand(toStairs);
        e.step(600);
        const int before = stops;
        testing_support::AllocationScope cycle;
        e.step(3600);
        const long long count = cycle.count();
        ASSERT_GE(stops - before, 1) << "the lift stopped at the lobby in the minute: " << stops << " stops, " << before << " of them before";
        EXPECT_EQ(count, 0) << "allocations over minute of the lift's cycle";
    }
    engine::Log::RemoveSink(sink);
}

}  // namespace
