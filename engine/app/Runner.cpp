#include "engine/app/Runner.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/app/Window.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"

namespace engine {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

namespace {
// The signal that asked the run to end (SIGINT from Ctrl+C, SIGTERM), or 0.
volatile std::sig_atomic_t g_stopSignal = 0;

// The first signal asks for the quit; both signals take their default action from then on, so
// another one ends the process at once.
extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGINT, &fallback, nullptr);
    sigaction(SIGTERM, &fallback, nullptr);
}

// While a run lasts, SIGINT and SIGTERM quit it as the game's own quit does (the frame ends, the
// quit sequence runs, the settings are saved). SDL keeps a handler that is already there, so
// this also holds once the window or the sound output starts SDL.
class StopSignals {
public:
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Asks the engine to quit once a signal came; true from then on.
    bool Check(Engine& engine) {
        int signal = g_stopSignal;
        if (signal == 0) return false;
        if (!reported_) {
            reported_ = true;
            Log::Info(std::string("Quitting on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
            engine.RequestQuit(0);
        }
        return true;
    }

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    bool reported_ = false;
};

bool LimitReached(Engine& engine, const RunOptions& options, int frames) {
    if (options.frames >= 0 && frames >= options.frames) return true;
    if (options.seconds >= 0 && engine.time().unscaledTime + Time::kTolerance >= options.seconds) return true;
    return false;
}

bool WriteScreenshot(const RunOptions& options, bool drawn) {
    if (options.screenshot.empty()) return true;
    if (!drawn) FrameRender::Render();  // the picture of the scene as the last frame left it
    if (!Graphics::SaveScreenshot(options.screenshot)) return false;
    Log::Info("Screenshot written to " + options.screenshot);
    return true;
}
}  // namespace

int RunMainLoop(Engine& engine, const RunOptions& options) {
    StopSignals signals;
    int frames = 0;
    bool shotOk = true;
    if (engine.config().headless) {
        // Nothing is shown, so a frame is drawn only for the screenshot, once, after the last one (the
        // picture is the one every frame drawn would have ended with, to a unit of rounding).
        using Clock = std::chrono::steady_clock;
        Clock::time_point due = Clock::now();
        while (!signals.Check(engine) && !engine.quitRequested() && !LimitReached(engine, options, frames)) {
            engine.Frame();
            ++frames;
            if (options.realTimeHeadless) {
                // Each frame waits for its moment on the clock; one that came late starts the count
                // again from now rather than running the next ones back to back.
                const int rate = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
                due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
                const Clock::time_point now = Clock::now();
                if (due < now) due = now;
                std::this_thread::sleep_until(due);
            }
        }
        shotOk = WriteScreenshot(options, false);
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
        while (!signals.Check(engine) && !engine.quitRequested() && !LimitReached(engine, options, frames)) {
            if (!window.PumpEvents()) {
                // Closing the window is a normal quit.
                engine.RequestQuit(0);
                break;
            }
            double now = window.Seconds();
            double delta = now - last;
            last = now;
            // A scripted run steps fixed frames as headless does, so its script means the same
            // whatever the machine's load; the window still paces the frames.
            engine.Frame(options.fixedStep ? -1.0 : delta);
            window.ApplyScreenState();
            FrameRender::Render();
            window.Present();
            ++frames;
            if (!(options.unpaced && options.fixedStep)) window.WaitForFrame(1.0 / engine.targetFrameRate());
        }
        shotOk = WriteScreenshot(options, frames > 0);
        window.Close();
    }
    engine.Shutdown();
    if (!shotOk) return 1;
    return engine.exitCode();
}

}  // namespace engine
