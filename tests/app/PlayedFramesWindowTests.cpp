// The played frames in a window (benchmarks/PlayedFrameRun): a short idle run of a level
// presented in a window under a virtual X server, beside the same run headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PlayedFrameRun.h"
#include "engine/time/Clock.h"
#include "engine/storage/SettingsStore.h"
#include "support/XvfbServer.h"
#include "tests/Codes/GameProcessForTests.h"

namespace {

bench::PlayedRunOptions ShortRun(bool windowed, std::vector<std::uint64_t>* hashes) {
    bench::PlayedRunOptions options;
    options.scene = "L102";  // the cheque's scratch surface slides in: new pixels in most frames
    options.width = 640;
    options.height = 360;
    options.frames = 120;
    options.windowed = windowed;
    options.frameHashes = hashes;
    return options;
}

}  // namespace

// Every frame of the windowed run is the headless run's, pixel for pixel, and its figures are
// whole: each draw counted through its present, the window's share apart.
TEST(WindowUnderXvfb, PlayedFramesInAWindowDrawTheHeadlessFramesAndCountThePresent) {
    testing_support::Xvfb server;
    std::string why;
    const std::string display = server.Start(why);
    if (display.empty()) GTEST_SKIP() << "The window test cannot run: " << why;
    std::vector<std::uint64_t> headlessHashes, windowedHashes;
    const bench::PlayedRun headless = bench::PlayLevelFrames(ShortRun(false, &headlessHashes));
    setenv("DISPLAY", display.c_str(), 1);
    const bench::PlayedRun windowed = bench::PlayLevelFrames(ShortRun(true, &windowedHashes));
    unsetenv("DISPLAY");
    ASSERT_EQ(headless.error, "");
    ASSERT_EQ(windowed.error, "");
    ASSERT_EQ(windowed.draws.size(), 120u);
    ASSERT_EQ(windowed.renders.size(), 120u);
    ASSERT_EQ(windowed.presents.size(), 120u);
    EXPECT_TRUE(headless.renders.empty());
    EXPECT_TRUE(headless.presents.empty());
    EXPECT_TRUE(windowed.sharedMemory);  // Xvfb's 24-bit screen takes the shared-memory present
    ASSERT_EQ(windowedHashes.size(), headlessHashes.size());
    int differing = 0, firstDiffering = -1;
    for (size_t f = 0; f < headlessHashes.size(); ++f) {
        if (windowedHashes[f] != headlessHashes[f]) {
            if (firstDiffering < 0) firstDiffering = static_cast<int>(f);
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "first at frame " << firstDiffering;
    EXPECT_EQ(windowed.lastFrameHash, headless.lastFrameHash);
    // The run changes its pixels: the hashes compare something.
    EXPECT_NE(headlessHashes.front(), headlessHashes.back());
    double presented = 0.0;
    for (size_t f = 0; f < windowed.draws.size(); ++f) {
        EXPECT_GE(windowed.presents[f], 0.0);
        EXPECT_NEAR(windowed.draws[f], windowed.renders[f] + windowed.presents[f], 1e-6) << "frame " << f;
        presented += windowed.presents[f];
    }
    EXPECT_GT(presented, 0.0);
}

// Without a display the windowed run says so and plays nothing.
TEST(WindowUnderXvfb, PlayedFramesInAWindowWithoutADisplayAreAnError) {
    const char* had = std::getenv("DISPLAY");
    const std::string saved = had ? had : "";
    unsetenv("DISPLAY");
    const bench::PlayedRun run = bench::PlayLevelFrames(ShortRun(true, nullptr));
    if (had) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(run.error, "no display (run it under xvfb-run)");
    EXPECT_TRUE(run.draws.empty());
}

// Played through the exit: "End", the level's own way to "Exit", the page turn to the next level
// in story order, then that level's first frames; the hand-over's frames lie between the two marks.
TEST(PlayedFramesThroughExit, HandsOverToTheNextLevelAndMarksThePageTurn) {
    bench::PlayedRunOptions options;
    options.scene = "L054";  // its graph gives "Exit" 3 s after "End"
    options.width = 640;
    options.height = 360;
    options.frames = 10;
    options.throughExit = true;
    options.framesAfterExit = 30;
    const bench::PlayedRun run = bench::PlayLevelFrames(options);
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.nextScene, "L055");
    // "Exit" by the graph, 3 s after "End" (given after the 10 idle frames).
    EXPECT_NEAR(run.exitAt, 10 + 180, 3);
    // The page turn takes frames of its own, and the next level's 30 follow its last.
    EXPECT_GT(run.nextFirstAt - run.exitAt, 30);
    EXPECT_EQ(run.draws.size(), static_cast<size_t>(run.nextFirstAt) + 30u);
    EXPECT_EQ(run.steps.size(), run.draws.size());
}

// What a level shows of the time of day comes from the run's own clock, not the wall clock: L053's
// desk clock reads the same in runs made at different times (the sweeps once compared runs made
// minutes apart, and its frames, and those of the page turn into it, differed from the first).
TEST(PlayedFrames, ShowTheSameDeskClockWhateverTheWallClockSays) {
    const std::shared_ptr<engine::Clock> before = engine::Clock::Current();
    std::vector<std::vector<std::uint64_t>> runs;
    for (const int64_t wallMs : {int64_t{1798969740000}, int64_t{1798972260000}}) {  // 2027-01-04 09:49, 10:31 UTC
        engine::Clock::SetCurrent(std::make_shared<engine::FixedClock>(wallMs));
        std::vector<std::uint64_t> hashes;
        bench::PlayedRunOptions options;
        options.scene = "L053";
        options.width = 320;
        options.height = 180;
        options.frames = 3;
        options.frameHashes = &hashes;
        const bench::PlayedRun run = bench::PlayLevelFrames(options);
        EXPECT_EQ(run.error, "");
        runs.push_back(hashes);
    }
    engine::Clock::SetCurrent(before);
    ASSERT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[0], runs[1]);
}

namespace {

// A scripted run plays the game's start-up, so each test starts and leaves the process's
// services fresh.
class ScriptedPlayedFrames : public ::testing::Test {
protected:
    void SetUp() override { GameProcessForTests::StartOnBuildData(); }
    void TearDown() override {
        engine::SettingsStore::Current().DeleteAll();
        GameProcessForTests::ResetProcessState();
    }
    static bench::PlayedRunOptions PausePage(int frames, std::string mark) {
        bench::PlayedRunOptions options;
        options.scene = "L012";
        options.width = 320;
        options.height = 180;
        options.frames = frames;
        options.inputScript = std::string(MOMENTS_SOURCE_DIR) + "/benchmarks/inputs/pause_page.txt";
        options.mark = std::move(mark);
        options.markFrames = 150;
        return options;
    }
};

}  // namespace

// The pause page's script, played after the start-up as a route's is: the marked frames start
// with the frame that opened the page, and its close comes within them.
TEST_F(ScriptedPlayedFrames, MarkTheFramesFromTheLineThatOpenedThePausePage) {
    const bench::PlayedRun run = bench::PlayLevelFrames(PausePage(3600, "SwitchPauseMenu True"));
    ASSERT_EQ(run.error, "");
    EXPECT_NE(run.markLine.find("SwitchPauseMenu True"), std::string::npos) << run.markLine;
    // Opened 2 s into "Interaction", after the start-up and the level's introduction.
    EXPECT_GT(run.markAt, 120);
    EXPECT_EQ(run.draws.size(), static_cast<size_t>(run.markAt) + 150u);
    EXPECT_EQ(run.steps.size(), run.draws.size());
    EXPECT_TRUE(run.scriptDone);  // closed again ("SwitchPauseMenu False") within the marked frames
}

// A mark that never comes within the frames given fails the run, naming it, rather than timing
// frames that are not the ones asked for.
TEST_F(ScriptedPlayedFrames, AMarkThatNeverComesIsAnError) {
    const bench::PlayedRun run = bench::PlayLevelFrames(PausePage(30, "SwitchPauseMenu True"));
    EXPECT_EQ(run.error.rfind("no log line held \"SwitchPauseMenu True\" within 30 frames", 0), 0u) << run.error;
    EXPECT_EQ(run.markAt, -1);
}
