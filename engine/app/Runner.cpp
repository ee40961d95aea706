#include "engine/app/Runner.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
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

bool WriteScreenshot(const RunOptions& options, int frames) {
    if (options.screenshot.empty()) return true;
    if (frames == 0) Graphics::RenderFrame();  // no frame ran: the picture of the scene as loaded
    if (!Graphics::SaveScreenshot(options.screenshot)) return false;
    Log::Info("Screenshot written to " + options.screenshot);
    return true;
}
}  // namespace

int RunMainLoop(Engine& engine, const RunOptions& options) {
    int frames = 0;
    bool shotOk = true;
    if (engine.config().headless) {
        bool draw = !options.screenshot.empty();
        while (!engine.quitRequested() && !LimitReached(engine, options, frames)) {
            engine.Frame();
            if (draw) Graphics::RenderFrame();
            ++frames;
        }
        shotOk = WriteScreenshot(options, frames);
    } else {
        Window window;
        WindowOptions wo;
        wo.width = engine.screen().width;
        wo.height = engine.screen().height;
        wo.fullscreen = options.fullscreen || engine.fullScreen();
        if (!window.Open(engine, wo)) {
            engine.Shutdown();
            return 1;
        }
        double last = window.Seconds();
        while (!engine.quitRequested() && !LimitReached(engine, options, frames)) {
            if (!window.PumpEvents()) {
                // Closing the window is a normal quit.
                engine.RequestQuit(0);
                break;
            }
            double now = window.Seconds();
            double delta = now - last;
            last = now;
            engine.Frame(delta);
            window.ApplyScreenState();
            Graphics::RenderFrame();
            window.Present();
            ++frames;
            window.WaitForFrame(1.0 / engine.targetFrameRate());
        }
        shotOk = WriteScreenshot(options, frames);
        window.Close();
    }
    engine.Shutdown();
    if (!shotOk) return 1;
    return engine.exitCode();
}

}  // namespace engine
