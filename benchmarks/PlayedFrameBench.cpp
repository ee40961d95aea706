// Frames as the game plays them, and what the worker threads cost.
//
// BM_PlayedFrames/<level>/<W>x<H>[/workers:N]: a level's idle run (no input, from its
// "Introduction"), each frame stepped and drawn once, as the game does: the draws' mean, p99 and max, the first frame,
// the worst frame after it, how many frames went over the budget and the steps' own cost.
// A frame over the budget is drawn a second time at once (not counted in the figures): when that
// redraw costs under half, in wall time and in the process's CPU time (every thread's) alike,
// the first was a first draw of new content (pictures of texts and shapes made, textures taken
// up), and the worst of those after the level's first frame is `first_draw_ms`. A frame over the
// budget whose redraw is under half in wall time only took no more work: the machine's load held
// it up (`held_up_by_load`).
//
// BM_PlayedFramesWindowed/<level>/<W>x<H>[/workers:N] (with MOMENTS_PLAYED_WINDOWED=1; needs a
// display, e.g. xvfb-run): the same run in a window of that size, each frame presented as the
// game's windowed loop does, back to back (no sleep to the frame rate), the draws timed through
// the present; besides, the draws without it (`render_*_ms`) and the presents alone (`present_*_ms`).
//
// MOMENTS_PLAYED_EXIT=1: every played row goes on through the level's exit: after the idle run
// the flow is given "End" (and "Exit" when its graph has not moved on within 20 s), the page turn
// to the next level is played to its end and then the next level's first 60 frames. Besides the
// figures above (over all those frames): the draws' median (`p50_ms`), the hand-over's frames
// (from the one "Exit" was entered in through the page turn's last: `handover_max_ms`,
// `handover_p50_ms`, `handover_frames`, `handover_over_budget`) and the next level's first frame
// after the page turn (`next_first_ms`).
//
// MOMENTS_PLAYED_INPUT=<script> with MOMENTS_PLAYED_MARK=<text>: every played row plays the input
// script (a route's, run by the routes' own world) from the level's load in place of the idle
// run, until the frame whose step logged a line holding the text and MOMENTS_PLAYED_MARK_SECONDS
// (4 by default) from it, the wait for the line at most MOMENTS_PLAYED_SECONDS (here 120 by
// default): e.g. the pause page (opened, held, closed; mark "SwitchPauseMenu True") or a sticker's
// flight (mark "is unlocked!"). Besides the figures above (over all the frames): the marked
// frames' alone (`marked_p50_ms`, `marked_p99_ms`, `marked_max_ms`, `marked_first_ms`,
// `marked_frames`, `marked_over_budget`, and the worst's index among them, `marked_max_frame`),
// and whether the script had played through by the run's end (`script_done`).
// Such a run plays the game's start-up, whose services are the process's: one row a process
// (--benchmark_filter=BM_PlayedFramesWindowed/<level>/<W>x<H>/).
//
// BM_FrameCpu/<scene>: one frame (the crowd's, the start menu's, each level's 10 s into its idle
// run) drawn again and again with the default workers, with none and with three: the process's CPU
// time a frame against the same frame's CPU time with no workers (`cpu_ratio`) and with three, and
// the worker wake-ups a frame and a worker's a second at 60 frames a second.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/StartupSequence.h"
#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/frame/FrameRender.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "LevelEngine.h"
#include "PlayedFrameRun.h"

namespace {

using bench::NowMs;

// The process's user and system time (every thread's), in ms.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// Whether the played rows go on through the level's exit (MOMENTS_PLAYED_EXIT=1).
bool PlayedThroughExit() {
    const char* text = std::getenv("MOMENTS_PLAYED_EXIT");
    return text && std::atoi(text) > 0;
}

// The input script the played rows follow, and the log text their marked frames start at
// (MOMENTS_PLAYED_INPUT, MOMENTS_PLAYED_MARK; none by default: the idle run).
std::string PlayedInput() {
    const char* text = std::getenv("MOMENTS_PLAYED_INPUT");
    return text ? text : "";
}
std::string PlayedMark() {
    const char* text = std::getenv("MOMENTS_PLAYED_MARK");
    return text ? text : "";
}
// The seconds of the marked frames (MOMENTS_PLAYED_MARK_SECONDS, 4 by default).
int PlayedMarkFrames() {
    const char* text = std::getenv("MOMENTS_PLAYED_MARK_SECONDS");
    return (text ? std::max(1, std::atoi(text)) : 4) * 60;
}

// The seconds of the idle run played (MOMENTS_PLAYED_SECONDS, 30 by default), or the most a
// scripted run waits for its mark (120 by default).
int PlayedFrameCount() {
    const char* text = std::getenv("MOMENTS_PLAYED_SECONDS");
    const int seconds = text ? std::max(1, std::atoi(text)) : PlayedInput().empty() ? 30 : 120;
    return seconds * 60;
}

// The folder each played row writes its frames' hashes into, one a line (MOMENTS_PLAYED_HASHES;
// none by default): "<scene>-<width>x<height>.txt", to compare two builds' pixels frame by frame.
const char* PlayedHashFolder() { return std::getenv("MOMENTS_PLAYED_HASHES"); }

// The worker counts the played frames also run at besides the machine's own
// (MOMENTS_PLAYED_WORKERS, e.g. "1,2,3"; none by default, since every count is a full run).
std::vector<int> PlayedWorkerCounts() {
    std::vector<int> counts;
    const char* text = std::getenv("MOMENTS_PLAYED_WORKERS");
    if (!text) return counts;
    std::string list(text);
    size_t at = 0;
    while (at <= list.size()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        const std::string item = list.substr(at, comma - at);
        if (!item.empty()) counts.push_back(std::max(0, std::atoi(item.c_str())));
        at = comma + 1;
    }
    return counts;
}

struct PlayedEngine {
    engine::LogCapture quiet;
    engine::HeadlessEngine e;

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.headless = true;
        config.seed = 1;  // the level routes' seed: the random moments fall in the same frames
        config.hasSeed = true;
        return config;
    }

    PlayedEngine(const std::string& scene, int width, int height) : e(Config()) {
        engine::Resources::AddFileRoot(engine::StreamingAssets::ExecutableDir() / "Resources");
        engine::Screen::SetResolution(width, height, false);
        engine::SceneManager::LoadSceneNow(scene);
        e.step(1);
        if (auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>())
            Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
        e.step(1);
    }
};

// The mean, median, p99 and max of a run's values.
struct Spread {
    double mean, p50, p99, max;
};
Spread SpreadOf(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    double sum = 0.0;
    for (double v : values) sum += v;
    return {sum / static_cast<double>(n), sorted[n / 2], sorted[std::min(n - 1, n * 99 / 100)], sorted.back()};
}

void PlayedFrames(benchmark::State& state, const std::string& scene, int width, int height, int workers, bool windowed) {
    const double budget = bench::PlayedBudgetMs(height);
    for (auto _ : state) {
        bench::PlayedRunOptions options;
        options.scene = scene;
        options.width = width;
        options.height = height;
        options.workers = workers;
        options.frames = PlayedFrameCount();
        options.windowed = windowed;
        options.throughExit = PlayedThroughExit();
        options.inputScript = PlayedInput();
        options.mark = PlayedMark();
        options.markFrames = PlayedMarkFrames();
        std::vector<std::uint64_t> hashes;
        if (PlayedHashFolder()) options.frameHashes = &hashes;
        const bench::PlayedRun run = bench::PlayLevelFrames(options);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        if (const char* folder = PlayedHashFolder()) {
            const std::string path =
                std::string(folder) + "/" + scene + "-" + std::to_string(width) + "x" + std::to_string(height) + ".txt";
            if (std::FILE* out = std::fopen(path.c_str(), "w")) {
                for (const std::uint64_t h : hashes) std::fprintf(out, "%016llx\n", static_cast<unsigned long long>(h));
                std::fclose(out);
            } else {
                state.SkipWithError(("cannot write " + path).c_str());
                return;
            }
        }
        const std::vector<double>& draws = run.draws;
        const size_t n = draws.size();
        const Spread drawn = SpreadOf(draws), stepped = SpreadOf(run.steps);
        const int over = static_cast<int>(std::count_if(draws.begin(), draws.end(), [&](double d) { return d > budget; }));
        state.SetIterationTime(drawn.mean * 1e-3);
        state.counters["mean_ms"] = drawn.mean;
        state.counters["p99_ms"] = drawn.p99;
        state.counters["max_ms"] = drawn.max;
        state.counters["first_ms"] = draws.front();
        const auto worstAfterFirst = n > 1 ? std::max_element(draws.begin() + 1, draws.end()) : draws.begin();
        state.counters["max_after_first_ms"] = n > 1 ? *worstAfterFirst : 0.0;
        // Which frame of the run it was (its index from the first, 0): the frame to look into.
        state.counters["max_after_first_frame"] = n > 1 ? static_cast<double>(worstAfterFirst - draws.begin()) : -1.0;
        state.counters["over_budget_pct"] = 100.0 * over / static_cast<double>(n);
        state.counters["first_draws_over"] = run.firstDrawsOver;
        state.counters["held_up_by_load"] = run.heldUp;
        state.counters["first_draw_ms"] = run.firstDraw;
        state.counters["first_draw_frame"] = run.firstDrawAt;
        state.counters["step_mean_ms"] = stepped.mean;
        state.counters["step_max_ms"] = stepped.max;
        state.counters["frames"] = static_cast<double>(n);
        state.counters["workers"] = run.workers;
        // The last frame's pixels (the low 32 bits of their hash): the same in a window as headless.
        state.counters["last_frame_hash"] = static_cast<double>(run.lastFrameHash & 0xffffffffu);
        if (options.throughExit) {
            state.counters["p50_ms"] = drawn.p50;
            const std::vector<double> handOver(draws.begin() + run.exitAt, draws.begin() + run.nextFirstAt);
            const Spread handed = SpreadOf(handOver);
            state.counters["handover_max_ms"] = handed.max;
            state.counters["handover_p50_ms"] = handed.p50;
            state.counters["handover_frames"] = static_cast<double>(handOver.size());
            state.counters["handover_over_budget"] =
                static_cast<double>(std::count_if(handOver.begin(), handOver.end(), [&](double d) { return d > budget; }));
            state.counters["next_first_ms"] = draws[static_cast<size_t>(run.nextFirstAt)];
            // The level's own frames between its first and the hand-over (its idle run and "End"):
            // the steady frames the budget is for.
            if (run.exitAt > 1) {
                const std::vector<double> steady(draws.begin() + 1, draws.begin() + run.exitAt);
                const Spread held = SpreadOf(steady);
                state.counters["steady_p99_ms"] = held.p99;
                state.counters["steady_max_ms"] = held.max;
                state.counters["steady_max_frame"] =
                    static_cast<double>(1 + (std::max_element(steady.begin(), steady.end()) - steady.begin()));
                state.counters["steady_over_budget"] =
                    static_cast<double>(std::count_if(steady.begin(), steady.end(), [&](double d) { return d > budget; }));
            }
            state.SetLabel("to " + run.nextScene);
        }
        if (run.markAt >= 0) {
            const std::vector<double> marked(draws.begin() + run.markAt, draws.end());
            const Spread spread = SpreadOf(marked);
            state.counters["marked_p50_ms"] = spread.p50;
            state.counters["marked_p99_ms"] = spread.p99;
            state.counters["marked_max_ms"] = spread.max;
            state.counters["marked_first_ms"] = marked.front();
            state.counters["marked_max_frame"] = static_cast<double>(std::max_element(marked.begin(), marked.end()) - marked.begin());
            state.counters["marked_frames"] = static_cast<double>(marked.size());
            state.counters["marked_over_budget"] =
                static_cast<double>(std::count_if(marked.begin(), marked.end(), [&](double d) { return d > budget; }));
            state.counters["script_done"] = run.scriptDone;
            state.SetLabel(run.markLine);
        }
        if (!windowed) continue;
        // The window's share: the draws without their presents, and the presents alone.
        for (const auto& [name, values] : {std::pair{"render", &run.renders}, std::pair{"present", &run.presents}}) {
            const Spread spread = SpreadOf(*values);
            state.counters[std::string(name) + "_mean_ms"] = spread.mean;
            state.counters[std::string(name) + "_p99_ms"] = spread.p99;
            state.counters[std::string(name) + "_max_ms"] = spread.max;
        }
        state.counters["shared_memory"] = run.sharedMemory;
    }
}

// The same frame drawn `count` times: wall and process CPU per frame, and worker wake-ups.
struct FrameCost {
    double wallMs, cpuMs, wakes, idleWakes;
};
FrameCost DrawAgain(int count) {
    const uint64_t wakes = engine::parallel::WorkerWakeCount();
    const uint64_t idle = engine::parallel::WorkerIdleWakeCount();
    const double cpu = ProcessCpuMs(), wall = NowMs();
    for (int i = 0; i < count; ++i) engine::FrameRender::Render();
    return {(NowMs() - wall) / count, (ProcessCpuMs() - cpu) / count,
            static_cast<double>(engine::parallel::WorkerWakeCount() - wakes) / count,
            static_cast<double>(engine::parallel::WorkerIdleWakeCount() - idle) / count};
}

void FrameCpu(benchmark::State& state, const std::string& scene, int settleFrames) {
    PlayedEngine played(scene, 1280, 720);
    played.e.step(settleFrames);
    engine::FrameRender::Render();
    engine::FrameRender::Render();
    const int workers = engine::parallel::WorkerCount();
    struct Restore {
        int workers;
        ~Restore() { engine::parallel::SetWorkerLimit(workers); }
    } restore{workers};
    // Blocks with and without workers take turns, so the machine's load falls on both alike.
    constexpr int kBlock = 20;
    double wall = 0, cpu = 0, wakes = 0, idleWakes = 0, wallAlone = 0, cpuAlone = 0, cpuThree = 0;
    int blocks = 0;
    for (auto _ : state) {
        engine::parallel::SetWorkerLimit(workers);
        const FrameCost with = DrawAgain(kBlock);
        engine::parallel::SetWorkerLimit(0);
        const FrameCost alone = DrawAgain(kBlock);
        engine::parallel::SetWorkerLimit(std::min(3, workers));
        const FrameCost three = DrawAgain(kBlock);
        cpuThree += three.cpuMs;
        wall += with.wallMs;
        cpu += with.cpuMs;
        wakes += with.wakes;
        idleWakes += with.idleWakes;
        wallAlone += alone.wallMs;
        cpuAlone += alone.cpuMs;
        ++blocks;
        state.SetIterationTime(with.wallMs * 1e-3);
    }
    state.counters["workers"] = workers;
    state.counters["wall_ms"] = wall / blocks;
    state.counters["cpu_ms"] = cpu / blocks;
    state.counters["wall_ms_no_workers"] = wallAlone / blocks;
    state.counters["cpu_ms_no_workers"] = cpuAlone / blocks;
    state.counters["cpu_ratio"] = cpuAlone > 0 ? cpu / cpuAlone : 0.0;
    // Every worker count draws the same pictures on the CPU stage, so this ratio is what the
    // workers beyond three cost for the same work.
    state.counters["cpu_ms_3_workers"] = cpuThree / blocks;
    state.counters["cpu_ratio_to_3_workers"] = cpuThree > 0 ? cpu / cpuThree : 0.0;
    state.counters["wakes_per_frame"] = wakes / blocks;
    state.counters["idle_wakes_per_frame"] = idleWakes / blocks;
    // At 60 frames a second, each worker's share (the scene shown and nothing else happening).
    state.counters["wakes_per_worker_second"] = workers > 0 ? wakes / blocks * 60.0 / workers : 0.0;
}

}  // namespace

namespace bench {

// The game's own list of its levels (the scenes their builders mark), so every built level is
// here without a list to keep; the marked variants of a level made for tests (e.g. "L036Long")
// and the scenes without a flow are left out.
std::vector<std::string> PlayedLevels() {
    static const std::regex level("L[0-9]{3}(GameStart)?");
    std::vector<std::string> levels;
    for (const std::string& scene : Codes::StartupSequence::GameLevels())
        if (std::regex_match(scene, level) && !Codes::StartupSequence::ScenesWithoutFlow().contains(scene))
            levels.push_back(scene);
    return levels;
}

// Registered from main, after every builder has marked its scene.
void RegisterPlayedFrameBenchmarks() {
    const std::vector<std::string> levels = PlayedLevels();
    std::vector<int> workerCounts{-1};
    for (int n : PlayedWorkerCounts()) workerCounts.push_back(n);
    // The windowed rows only when asked for (MOMENTS_PLAYED_WINDOWED=1): each is a full run.
    const char* windowedText = std::getenv("MOMENTS_PLAYED_WINDOWED");
    const bool windowedRows = windowedText && std::atoi(windowedText) > 0;
    // A windowed row right after the headless one of the same level, size and count: the two at
    // the same load.
    for (const std::string& scene : levels) {
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
            for (int n : workerCounts) {
                for (const bool windowed : {false, true}) {
                    if (windowed && !windowedRows) continue;
                    std::string name = std::string(windowed ? "BM_PlayedFramesWindowed/" : "BM_PlayedFrames/") + scene + "/" +
                                       std::to_string(w) + "x" + std::to_string(h);
                    if (n >= 0) name += "/workers:" + std::to_string(n);
                    benchmark::RegisterBenchmark(name.c_str(),
                                                 [scene, w, h, n, windowed](benchmark::State& s) { PlayedFrames(s, scene, w, h, n, windowed); })
                        ->UseManualTime()
                        ->Iterations(1)
                        ->Unit(benchmark::kMillisecond);
                }
            }
        }
    }
    // The crowd, the start menu, and every level 10 s into its idle run.
    std::vector<std::pair<std::string, int>> frames{{"BenchCrowd1000", 2}, {"L000GameStart", 60}};
    for (const std::string& scene : levels)
        if (scene != "L000GameStart") frames.emplace_back(scene, 600);
    for (const auto& [scene, settle] : frames) {
        const std::string name = "BM_FrameCpu/" + scene;
        benchmark::RegisterBenchmark(name.c_str(), [scene, settle](benchmark::State& st) { FrameCpu(st, scene, settle); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
