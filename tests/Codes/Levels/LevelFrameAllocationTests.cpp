// A story level's engine frame, once the level plays on its own ("Interaction" with no input),
// allocates nothing: its flow's state machine, timers, tweens and views run on what they hold.
// This executable counts every operator new of the test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include <string>

#include "support/AllocationCounter.h"
#include "support/BuiltScenes.h"
#include "support/SteadyLevelEngine.h"

namespace {

class LevelFrameAllocation : public ::testing::TestWithParam<std::string> {};

// Where a level's steady second lies: ten seconds in, past every opening, unless the level's own
// idle play has left "Interaction" by then (its "End" saves and poses, which is no steady frame).
int SteadyFrameOf(const std::string& scene) {
    // L054: the screen is hit once a second all through "Interaction" and "End" comes with the
    // seventh hit (8 s in); its second from 6.25 s holds the sixth hit (its crack, its shake, the
    // sixth line shown) among five flickering lines.
    if (scene == "L054") return 375;
    // L064: the candidate inside leaves and the first one on the bench is called and walks in
    // between about 6 and 13 s; its interview (40 to 60 s) is the steady wait.
    if (scene == "L064") return 1200;
    // L080: the intro runs to 14.3 s (the stretcher, the kick-out, the intern's opening and
    // closing); from then the operation's countdown is the steady wait.
    if (scene == "L080") return 1200;
    // L081: the stories change every 10 s from "Interaction" (a second in), the bubble's first
    // close then starting its timers; the wait between is the steady one.
    if (scene == "L081") return 300;
    // L093: a hand moves or a tile is dealt in most seconds; Peter's first thought (about 13 to
    // 15 s in, between his return to rest and his discard) is a steady wait.
    if (scene == "L093") return 800;
    // L094: a tissue is blown out every 5 s (a new one made and raised over 0.5 s); the second
    // from 11.5 s lies between two, the flying tissues and the one in the box in the wind.
    if (scene == "L094") return 690;
    return 600;
}

TEST_P(LevelFrameAllocation, ASteadyEngineFrameAllocatesNothing) {
    testing_support::SteadyLevelEngine e;
    ASSERT_TRUE(e.Load(GetParam()));
    e.step(SteadyFrameOf(GetParam()));  // the opening is over
    testing_support::AllocationScope frames;
    e.step(60);
    const long long count = frames.count();
    MOMENTS_EXPECT_OR_KNOWN(count == 0, GetParam(), "steady frame allocation", "*") << count << " allocations over 60 frames";
}

// Every built level and variant; one whose frame still allocates is a known failure
// (tests/known-failures.txt) until it is made free.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFrameAllocation, ::testing::ValuesIn(testsupport::PlayedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace

namespace {

// The wedding's vicar types four lines of different lengths into one bubble, a silence after each:
// once his first line is out, every frame of his speech to the last silence is steady, a longer
// line following a shorter one included.
TEST(WeddingSpeechAllocation, EveryFrameOfTheVicarsSpeechAllocatesNothing) {
    testing_support::SteadyLevelEngine e;
    ASSERT_TRUE(e.Load("L070"));
    e.step(400);  // "Interaction" came at 2.4 s; his first line is typed out by 7.6 s
    testing_support::AllocationScope frames;
    e.step(1150);  // to just before "End" (about 31.4 s)
    EXPECT_EQ(frames.count(), 0);
}

}  // namespace
