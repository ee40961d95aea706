#pragma once
// The main loop: headless (fixed step, virtual time) or in a window (real time).
#include "engine/app/Engine.h"

namespace engine {

struct RunOptions {
    int frames = -1;        // stop after this many frames (headless limit), -1: no limit
    double seconds = -1.0;  // stop after this much unscaled game time, -1: no limit
};

// Runs frames until the application quits or the limit is reached, then shuts the engine down.
// Returns the exit code asked for by Application::Quit (0 when the limit ended the run).
int RunMainLoop(Engine& engine, const RunOptions& options);

// True when a display is there to open a window on.
bool DisplayAvailable();

}  // namespace engine
