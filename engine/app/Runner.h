#pragma once
// The main loop: headless (fixed step, virtual time) or in a window (real time).
//
// Each windowed frame: the window's events (devices, resizes, close), the engine frame (real time,
// or a fixed step when a script plays), the window following the engine's screen state, the whole
// picture drawn (FrameRender::Render), shown, and the pacing wait. Headless frames draw nothing:
// with a screenshot asked for, the picture of the last frame is drawn once, after it.
#include <string>

#include "engine/scene/Engine.h"

namespace engine {

struct RunOptions {
    int frames = -1;        // stop after this many frames (headless limit), -1: no limit
    double seconds = -1.0;  // stop after this much unscaled game time, -1: no limit
    std::string screenshot; // a PNG of the last frame is written here when not empty
    bool fullscreen = false;  // start the window in full screen
    bool fixedStep = false;   // in a window too, every frame is one step of 1/frame rate (scripted input)
    bool realTimeHeadless = false;  // headless frames wait for their time (a run nobody scripts or limits)
    bool unpaced = false;     // a scripted window run shows its frames back to back, not at the frame rate
};

// Runs frames until the application quits, the limit is reached or SIGINT or SIGTERM arrives
// (a quit with code 0), then shuts the engine down.
// Returns the exit code asked for by Application::Quit (0 when the limit ended the run or the
// window was closed); 1 when the window cannot open or the screenshot cannot be written.
int RunMainLoop(Engine& engine, const RunOptions& options);

// True when a display is there to open a window on.
bool DisplayAvailable();

}  // namespace engine
