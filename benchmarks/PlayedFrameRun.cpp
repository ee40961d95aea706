// The played frames' loop (PlayedFrameRun.h).
#include "PlayedFrameRun.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "LevelEngine.h"
#include "engine/app/Window.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace bench {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

// The process's CPU time (every thread's), in ms, to the nanosecond.
double ProcessCpuClockMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

std::uint64_t ScreenHash() {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t w : engine::Graphics::ScreenBuffer()->CpuWords()) {
        h ^= w;
        h *= 1099511628211ull;
    }
    return h;
}

PlayedRun PlayLevelFrames(const PlayedRunOptions& options) {
    PlayedRun run;
    if (options.windowed && !std::getenv("DISPLAY")) {
        run.error = "no display (run it under xvfb-run)";
        return run;
    }
    const double budget = PlayedBudgetMs(options.height);
    const WorkerLimitScope limit(options.workers);
    engine::LogCapture quiet;
    engine::EngineConfig config = Seed1();  // the level routes' seed: the random moments fall in the same frames
    config.headless = !options.windowed;
    engine::HeadlessEngine e(config);
    engine::Resources::AddFileRoot(engine::StreamingAssets::ExecutableDir() / "Resources");
    engine::Screen::SetResolution(options.width, options.height, false);
    std::unique_ptr<engine::Window> window;  // closed before the engine ends
    if (options.windowed) {
        window = std::make_unique<engine::Window>();
        engine::WindowOptions opened;
        opened.width = options.width;
        opened.height = options.height;
        if (!window->Open(e.engine(), opened)) {
            run.error = "the window did not open";
            return run;
        }
        run.sharedMemory = window->presentsThroughSharedMemory();
    }
    LoadLevel(e, options.scene);

    // One frame drawn as the game's loop draws it: windowed, the window brought to the screen's
    // state, the frame drawn and presented (the present may leave the server copying it).
    double renderMs = 0.0, presentMs = 0.0;
    auto draw = [&] {
        const double start = NowMs();
        if (window) window->ApplyScreenState();
        engine::FrameRender::Render();
        const double drawn = NowMs();
        if (window) window->Present();
        const double end = NowMs();
        renderMs = drawn - start;
        presentMs = end - drawn;
        return end - start;
    };
    const auto frames = static_cast<size_t>(std::max(1, options.frames));
    run.draws.reserve(frames);
    run.steps.reserve(frames);
    if (window) {
        run.renders.reserve(frames);
        run.presents.reserve(frames);
    }
    for (size_t f = 0; f < frames; ++f) {
        const double stepStart = NowMs();
        if (window) window->PumpEvents();
        e.step(1);
        run.steps.push_back(NowMs() - stepStart);
        const double cpuStart = ProcessCpuClockMs();
        const double ms = draw();
        const double cpu = ProcessCpuClockMs() - cpuStart;
        run.draws.push_back(ms);
        if (window) {
            run.renders.push_back(renderMs);
            run.presents.push_back(presentMs);
        }
        if (options.frameHashes) options.frameHashes->push_back(ScreenHash());
        // A frame over the budget is drawn again at once (not counted): a redraw under half in
        // wall and CPU time alike tells a first draw of new content, under half in wall time only
        // a frame the machine's load held up.
        if (ms > budget) {
            const double cpuAgainStart = ProcessCpuClockMs();
            const double again = draw();
            const double cpuAgain = ProcessCpuClockMs() - cpuAgainStart;
            if (again < ms * 0.5 && !(cpuAgain < cpu * 0.5)) {
                ++run.heldUp;
            } else if (again < ms * 0.5) {
                ++run.firstDrawsOver;
                if (f > 0 && ms > run.firstDraw) {
                    run.firstDraw = ms;
                    run.firstDrawAt = static_cast<int>(f);
                }
            }
        }
    }
    run.lastFrameHash = ScreenHash();
    run.workers = engine::parallel::WorkerCount();
    if (window) {
        window->WaitForPresent();
        window->Close();
    }
    return run;
}

}  // namespace bench
