#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CommandLine.h"

TEST(CommandLineTest, FlagsAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        std::string errorFragment;  // empty: accepted
    };
    std::vector<Case> cases = {
        {{"--headless", "--frames", "10"}, ""},
        {{"--seconds", "2.5", "--seed", "42", "--data-dir", "/tmp/x", "--assets", "a", "--scene", "S"}, ""},
        {{"--frames"}, "missing value after --frames"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--seconds", "0x10"}, "--seconds needs a number"},
        {{"--seconds", "1e"}, "--seconds needs a number"},
        {{"--seconds", " 2"}, "--seconds needs a number"},
        {{"--seconds", "inf"}, "--seconds needs a number"},
        {{"--seconds", "1e3"}, ""},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames", "5", "--screenshot", "s.png", "--window", "640x360", "--fullscreen"}, ""},
        {{"--seconds", "1", "--screenshot", "s.png"}, ""},
        {{"--screenshot", "s.png"}, "--screenshot needs --frames N or --seconds S"},
        {{"--frames", "5", "--screenshot", ""}, "--screenshot needs a non-empty value"},
        {{"--window", "640"}, "--window needs a size WIDTHxHEIGHT"},
        {{"--window", "0x360"}, "--window needs a size WIDTHxHEIGHT"},
        {{"--window", "640x-1"}, "--window needs a size WIDTHxHEIGHT"},
        {{"--window", "20000x100"}, "--window needs a size WIDTHxHEIGHT"},
        {{"--window"}, "missing value after --window"},
        {{"--view-check", "--view-check-sizes", "1920x1080,600x900"}, ""},
        {{"--view-check-sizes", "600x900"}, "--view-check-sizes needs --view-check"},
        {{"--view-check", "--view-check-sizes", "600x900,"}, "--view-check-sizes needs sizes WIDTHxHEIGHT"},
        {{"--view-check", "--view-check-sizes", "600x900;1920x1080"}, "--view-check-sizes needs sizes WIDTHxHEIGHT"},
        {{"--view-check", "--view-check-sizes", "0x900"}, "--view-check-sizes needs sizes WIDTHxHEIGHT"},
        {{"--view-check", "--view-check-sizes"}, "missing value after --view-check-sizes"},
        {{"--fps", "30"}, ""},
        {{"--fps", "0"}, "--fps needs a whole number of frames a second from 1 to 1000"},
        {{"--fps", "1001"}, "--fps needs a whole number"},
        {{"--fps", "29.97"}, "--fps needs a whole number"},
        {{"--fps"}, "missing value after --fps"},
        {{"--debug"}, ""},
        {{"--debug-mode", "full"}, ""},
        {{"--debug-mode", "on"}, "--debug-mode needs off, simplified or full, not 'on'"},
        {{"--debug-mode"}, "missing value after --debug-mode"},
        // A flag given twice once left the run to the last value, unsaid.
        {{"--seed", "1", "--frames", "5", "--seed", "1"}, "--seed is given twice"},
        {{"--data-dir", "/tmp/a", "--data-dir", "/tmp/b"}, "--data-dir is given twice"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--help", "-h"}, "-h is given twice"},
        {{"--debug", "--debug-mode", "full"}, ""},
    };
    for (const auto& c : cases) {
        app::ParseResult r = app::ParseCommandLine(c.args);
        if (c.errorFragment.empty()) {
            EXPECT_TRUE(r.error.empty()) << r.error;
        } else {
            EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << "got: " << r.error;
        }
    }
    app::ParseResult ok = app::ParseCommandLine({"--headless", "--frames", "10", "--seed", "7"});
    EXPECT_TRUE(ok.options.headlessGiven);
    EXPECT_EQ(ok.options.frames, 10);
    EXPECT_EQ(*ok.options.seed, 7u);
    EXPECT_EQ(ok.options.fps, 0);
    EXPECT_EQ(app::ParseCommandLine({"--fps", "30"}).options.fps, 30);
    app::ParseResult shot = app::ParseCommandLine({"--frames", "3", "--screenshot", "out.png", "--window", "800X600"});
    EXPECT_EQ(shot.options.screenshot, "out.png");
    EXPECT_EQ(shot.options.windowWidth, 800);
    EXPECT_EQ(shot.options.windowHeight, 600);
    EXPECT_FALSE(shot.options.fullscreen);
    const auto sizes = app::ParseCommandLine({"--view-check", "--view-check-sizes", "1920x1080,600X900"}).options.viewCheckSizes;
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{1920, 1080}, {600, 900}}));

    // The debug button bar at every start; the other modes on request.
    EXPECT_EQ(ok.options.debugMode, "simplified");
    EXPECT_EQ(app::ParseCommandLine({"--debug-mode", "off"}).options.debugMode, "off");
    EXPECT_EQ(app::ParseCommandLine({"--debug"}).options.debugMode, "simplified");
    EXPECT_EQ(app::ParseCommandLine({"--debug-mode", "full"}).options.debugMode, "full");
}

// --assets names a streaming-assets folder; a file, a missing path or a folder without a single
// table is refused before the engine starts (a file once ran the start-up and failed on six
// missing tables, and a folder without tables printed seven error lines). --data-dir names a
// folder that is there or can be made and takes files (a file, /dev/null or /proc once played
// on in memory after one error line, saving nothing).
TEST(CommandLineTest, PathsThatCannotServeTheirFlagAreRefused) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("moments-cli-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets / "Datatable/GenerateDatas/bytes");
    std::ofstream(assets / "Datatable/GenerateDatas/bytes/level_tblevelconfig.bytes") << "x";
    const std::filesystem::path file = dir / "file";
    std::ofstream(file) << "x";
    struct Case {
        std::string assets, dataDir;
        std::string error;
    };
    const Case cases[] = {
        {"", "", ""},
        {assets.string(), "", ""},
        {file.string(), "", "--assets needs a folder, but '" + file.string() + "' is not a folder"},
        {(dir / "no-such-folder-here").string(), "", "--assets needs a folder, but '" + (dir / "no-such-folder-here").string() + "' is missing"},
        {dir.string(), "", "--assets needs the game's streaming-assets folder, but '" + dir.string() +
                               "' holds none of its tables (Datatable/GenerateDatas/bytes/*.bytes)"},
        {"", (dir / "data" / "made").string(), ""},
        {"", file.string(), "--data-dir needs a folder, but '" + file.string() + "' is not a folder"},
        {"", "/dev/null", "--data-dir needs a folder, but '/dev/null' is not a folder"},
        {"", (file / "below").string(), "--data-dir needs a folder, but '" + (file / "below").string() + "' cannot be made: "},
        {"", "/proc", "--data-dir needs a folder the game can write in, but no file can be made in '/proc': "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assets + " " + c.dataDir);
        app::Options options;
        options.assetsDir = c.assets;
        options.dataDir = c.dataDir;
        const std::string error = app::CheckPaths(options);
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
    // The folder made, with the lock file the store takes; a lock file already there is left
    // as it is, whatever it is (the store says what is wrong with it).
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data" / "made" / "settings.lock"));
    std::filesystem::create_directories(dir / "held" / "settings.lock");
    app::Options held;
    held.dataDir = (dir / "held").string();
    EXPECT_EQ(app::CheckPaths(held), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "held" / "settings.lock"));
    std::filesystem::remove_all(dir);
}

// A --window size is refused before anything is allocated when its frame (with the window's
// buffers, and the screenshot's copies when one is asked for) needs more than the run can have;
// the message names the size and both amounts.
TEST(CommandLineTest, AWindowSizeWhoseFrameDoesNotFitIsRefusedNamingIt) {
    constexpr unsigned long long kMiB = 1ull << 20;
    struct Case {
        int width, height;
        bool screenshot, headless;
        unsigned long long available;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        // 16384 x 16384 x (4 + 14) bytes = 4608 MiB
        {16384, 16384, true, true, 4096 * kMiB,
         "a frame of 16384x16384 pixels with its screenshot needs 4608 MiB, more than the 4096 MiB of memory this run "
         "can have; choose a smaller --window"},
        {16384, 16384, true, true, 4608 * kMiB, ""},
        {16384, 16384, false, true, 1024 * kMiB, ""},  // 1024 MiB: the frame alone fits exactly
        // In a window: the frame and the window's two picture buffers, 12 bytes a pixel.
        {16384, 16384, false, false, 1024 * kMiB, "a frame of 16384x16384 pixels needs 3072 MiB, more than the 1024 MiB"},
        {1280, 720, false, false, 1 * kMiB, "a frame of 1280x720 pixels needs 11 MiB, more than the 1 MiB"},
        {0, 0, true, false, 0, ""},  // the default size: not checked here
    };
    for (const Case& c : cases) {
        app::Options options;
        options.windowWidth = c.width;
        options.windowHeight = c.height;
        if (c.screenshot) options.screenshot = "shot.png";
        const std::string error = app::CheckFrameMemory(options, c.headless, c.available);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.screenshot ? " screenshot" : "") +
                     (c.headless ? " headless" : " window"));
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
    // This machine's figure is one it can have: more than a small frame, not nothing.
    EXPECT_GT(app::AvailableMemoryBytes(), 64 * kMiB);
}
