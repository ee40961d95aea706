#pragma once
// Screen size, full-screen resolutions and the full-screen flag.
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    static void SetResolution(int width, int height, bool fullScreen);
    static Resolution currentResolution();
    // Supported full-screen resolutions (a configured list when headless), smallest first.
    static std::vector<Resolution> resolutions();
    static void SetSupportedResolutions(std::vector<Resolution> list);
    static float dpi();
};

}  // namespace engine
