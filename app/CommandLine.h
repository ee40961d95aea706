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
// Checks the paths of parsed flags against the file system: --assets must name a folder. The
// error text, or empty when they are good. (--input is checked when the script is read.)
std::string CheckPaths(const Options& options);
const char* UsageText();

}  // namespace app
