#include "engine/app/Runner.h"

#include <cstdlib>

#include "engine/platform/Window.h"
#include "engine/time/Time.h"

namespace engine {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

namespace {
bool LimitReached(Engine& engine, const RunOptions& options, int frames) {
    if (options.frames >= 0 && frames >= options.frames) return true;
    if (options.seconds >= 0 && engine.time().unscaledTime + Time::kTolerance >= options.seconds) return true;
    return false;
}
}  // namespace

int RunMainLoop(Engine& engine, const RunOptions& options) {
    int frames = 0;
    if (engine.config().headless) {
        while (!engine.quitRequested() && !LimitReached(engine, options, frames)) {
            engine.Frame();
            ++frames;
        }
    } else {
        Window window;
        if (!window.Open("moments", engine.screen().width, engine.screen().height)) {
            return 1;
        }
        double last = window.Seconds();
        while (!engine.quitRequested() && !LimitReached(engine, options, frames)) {
            if (!window.PumpEvents()) break;
            double now = window.Seconds();
            double delta = now - last;
            last = now;
            engine.Frame(delta);
            window.Present();
            ++frames;
            window.WaitForFrame(1.0 / engine.targetFrameRate());
        }
        window.Close();
    }
    engine.Shutdown();
    return engine.exitCode();
}

}  // namespace engine
