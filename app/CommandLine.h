#pragma once
// The executable's flags.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool headlessGiven = false;
    int frames = -1;
    int fps = 0;  // 0: the game's own frame rate
    double seconds = -1.0;
    std::string inputFile;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::optional<unsigned> seed;
    std::string screenshot;  // a PNG of the last frame
    bool viewCheck = false;     // check what the level shows at its key moments (LevelViewCheck)
    std::vector<std::pair<int, int>> viewCheckSizes;  // the screen sizes it checks besides the run's own
    std::string endScreenshot;  // a PNG of the level's "End" moment
    int windowWidth = 0;     // 0: the default size
    int windowHeight = 0;
    bool fullscreen = false;
    // The developer tools: "off" (the default), "simplified" (--debug) or "full".
    std::string debugMode = "simplified";
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the flags were good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// Checks the paths of parsed flags against the file system: --data-dir must name a folder that
// is there or can be made, in which a file can be made (the store's lock file is made when it
// is missing); --assets must name a folder that holds at least one of the game's table files.
// The error text, or empty when they are good.
// (--input is checked when the script is read.)
std::string CheckPaths(const Options& options);
const char* UsageText();

// What a frame of the --window size takes, in bytes: the drawn frame (four bytes a pixel), the
// window's two picture buffers when there is a window (eight), and with --screenshot the picture's copies while it
// is read back and encoded (fourteen bytes a pixel). Zero without --window (the default size).
unsigned long long FrameMemoryBytes(const Options& options, bool headless);
// The memory this run can still have, in bytes: the system's available memory and free swap,
// within the process's address-space and data limits (what they leave above what it uses now).
unsigned long long AvailableMemoryBytes();
// The error text when the --window size needs more than `availableBytes` (naming the size and
// both amounts), or empty. The run then stops at once with exit code 1, before it allocates.
std::string CheckFrameMemory(const Options& options, bool headless, unsigned long long availableBytes);

}  // namespace app
