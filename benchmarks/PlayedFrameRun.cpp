// The played frames' loop (PlayedFrameRun.h).
#include "PlayedFrameRun.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/GameInit.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/Transition/MangaTransitionLoader.h"
#include "Codes/StartupSequence.h"
#include "cfg/Tables.h"
#include "LevelEngine.h"
#include "PlaythroughWorld.h"
#include "engine/app/InputScript.h"
#include "engine/app/Window.h"
#include "engine/core/PagesAhead.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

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

// The level table and the page turn's loader, which a hand-over needs, as the start-up gives them
// (the built tables beside the binary), for the scope's life; the idle rows run without them.
struct HandOverAssets {
    using AssetsLoader = Codes::Modules::Loader::AssetsLoader;
    using Transition = Codes::Modules::Transition::LevelTransitionManager;
    explicit HandOverAssets(bool wanted) : set(wanted) {
        if (!set) return;
        const auto dir = engine::StreamingAssets::ExecutableDir() / "StreamingAssets";
        AssetsLoader::ConfigTables = std::make_shared<const cfg::Tables>([dir](const std::string& name) {
            std::ifstream in(dir / Codes::Modules::Loader::DataTableLoader::TablePath(name), std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            return std::make_shared<cfg::ByteBuf>(std::move(bytes));
        });
        AssetsLoader::SetAssetKeyForTests(Codes::Modules::Loader::AssetKey::MangaTransitionLoader,
                                          "Assets/_BuildSource/Transition/MangaTransitionLoader.prefab");
        Transition::ResetForTests();
    }
    ~HandOverAssets() {
        if (!set) return;
        Transition::ResetForTests();
        AssetsLoader::ResetForTests();
    }
    HandOverAssets(const HandOverAssets&) = delete;
    HandOverAssets& operator=(const HandOverAssets&) = delete;
    bool set;
};

// The clock of a run of fixed steps, as the game's own (a headless run with an end): it starts at
// 2026-06-01 10:00 UTC and goes on with the run's unscaled game time, so a desk clock or a waiting
// room's clock shows the same in every run, whenever it runs. The clock before is back after.
struct SteppedClockScope {
    SteppedClockScope() : before(engine::Clock::Current()), clock(std::make_shared<engine::SteppedClock>(int64_t{1780308000} * 1000)) {
        engine::Clock::SetCurrent(clock);
    }
    ~SteppedClockScope() { engine::Clock::SetCurrent(before); }
    SteppedClockScope(const SteppedClockScope&) = delete;
    SteppedClockScope& operator=(const SteppedClockScope&) = delete;
    void Follow(engine::Engine& engine) const {
        engine.AddHook(engine::FramePhase::Input,
                       [clock = clock] { clock->SetElapsedSeconds(engine::Time::unscaledTimeAsDouble()); }, -1000);
    }
    std::shared_ptr<engine::Clock> before;
    std::shared_ptr<engine::SteppedClock> clock;
};

// A scripted run's launch as `moments --scene <level> --window WxH --input <script>` makes it: the
// project's sorting layers, the run's size over the saved one, and the start-up handing over to
// the level. What the start-up reads is back as it was after.
struct ScriptedLaunchScope {
    using Settings = Codes::Modules::GameSettingManager;
    ScriptedLaunchScope(bool wanted, const std::string& level, int width, int height) : set(wanted) {
        if (!set) return;
        Brinvale::Constants::SortingLayerName::ConfigureEngine();
        Settings::SetLaunchScreenMode(0);
        Settings::SetLaunchResolution(width, height);
        Codes::StartupSequence::firstGameLevel = level;
    }
    ~ScriptedLaunchScope() {
        if (!set) return;
        Codes::StartupSequence::firstGameLevel = before;
        Settings::SetLaunchResolution(0, 0);
        Settings::SetLaunchScreenMode(-1);
    }
    ScriptedLaunchScope(const ScriptedLaunchScope&) = delete;
    ScriptedLaunchScope& operator=(const ScriptedLaunchScope&) = delete;
    bool set;
    std::string before = Codes::StartupSequence::firstGameLevel;
};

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
    const bool scripted = !options.inputScript.empty();
    if (scripted && options.throughExit) {
        run.error = "an input script is not played through the exit";
        return run;
    }
    if (scripted && options.mark.empty()) {
        run.error = "an input script's run needs the log text its marked frames start at";
        return run;
    }
    // The start-up's services are the process's: a second start-up in it would find them made.
    if (scripted && Codes::GameInit::HasInitialized()) {
        run.error = "the start-up has run in this process already: one scripted run a process (choose its row)";
        return run;
    }
    const double budget = PlayedBudgetMs(options.height);
    const WorkerLimitScope limit(options.workers);
    engine::LogCapture quiet;
    engine::EngineConfig config = Seed1();  // the level routes' seed: the random moments fall in the same frames
    config.headless = !options.windowed;
    config.steppedFrames = scripted;  // as a scripted run of the game's own
    const HandOverAssets handOver(options.throughExit);
    const ScriptedLaunchScope launch(scripted, options.scene, options.width, options.height);
    const SteppedClockScope steppedClock;  // outlives the engine and its hook
    engine::HeadlessEngine e(config);
    steppedClock.Follow(e.engine());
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
    // The script plays from the level's load on, as a route's does from the start of its run.
    std::shared_ptr<engine::InputScriptPlayer> player;
    if (scripted) {
        try {
            player = engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::LoadFile(options.inputScript));
        } catch (const engine::InputScriptError& error) {
            run.error = error.what();
            return run;
        }
        player->SetWorld(std::make_shared<app::PlaythroughWorld>());
    }
    // A scripted run plays the start-up first, as the game's own does (the level's tables, the
    // menu and its pause page come with it); its frames are counted from the start-up's first.
    if (scripted) engine::SceneManager::LoadSceneNow("_Launch");
    else LoadLevel(e, options.scene);
    // The start-up's preparation of the page turn (its pages made at the screen's size), and what
    // its opening card prepares for the next level's first frames: the input actions' description
    // read, the kept effect items' room for large items given its pages.
    if (options.throughExit) {
        Codes::Modules::Transition::MangaTransitionLoader::PreparePageTextures();
        Codes::Modules::InputSystem::PlayerInputActions::ReadDescription();
        while (engine::Graphics::PrepareKeptEffectRoom()) engine::pages::WaitTaken();
    }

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
    // Room for every frame, so the run's own records allocate nothing while it plays.
    const size_t room = frames + (scripted ? static_cast<size_t>(std::max(1, options.markFrames)) : 0) + (options.throughExit ? 1201 + 3600 + static_cast<size_t>(std::max(1, options.framesAfterExit)) : 0);
    run.draws.reserve(room);
    run.steps.reserve(room);
    if (window) {
        run.renders.reserve(room);
        run.presents.reserve(room);
    }
    // A frame stepped and drawn, timed; `f` is its index in the run.
    auto frame = [&](size_t f) {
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
    };
    if (scripted) {
        // Whether a log line since the last look holds the mark (the lines looked at are not
        // looked at again).
        size_t seen = quiet.Lines().size();
        auto marked = [&] {
            const auto& lines = quiet.Lines();
            bool found = false;
            for (; seen < lines.size(); ++seen) {
                if (found || lines[seen].text.find(options.mark) == std::string::npos) continue;
                found = true;
                run.markLine = lines[seen].text;
            }
            return found;
        };
        auto failed = [&](const std::string& what) {
            run.error = what;
            for (const std::string& line : quiet.Texts(engine::LogType::Error)) run.error += "; " + line;
        };
        // One frame, and whether the script still plays.
        auto played = [&](size_t f) {
            frame(f);
            if (!player->failed()) return true;
            failed("the input script failed");
            return false;
        };
        size_t f = 0;
        for (; f < frames && run.markAt < 0; ++f) {
            if (!played(f)) return run;
            if (marked()) run.markAt = static_cast<int>(f);
        }
        if (run.markAt < 0) {
            failed("no log line held \"" + options.mark + "\" within " + std::to_string(frames) + " frames");
            return run;
        }
        for (const size_t until = f + static_cast<size_t>(std::max(1, options.markFrames)) - 1; f < until; ++f)
            if (!played(f)) return run;
        run.scriptDone = player->finished();
    } else {
        for (size_t f = 0; f < frames; ++f) frame(f);
    }
    if (options.throughExit) {
        using Codes::Modules::Transition::LevelTransitionManager;
        auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
        const engine::Scene level = engine::SceneManager::GetActiveScene();
        if (!flow) {
            run.error = "the level has no flow";
            return run;
        }
        const engine::Ref<engine::Component> flowRef(flow);
        auto transiting = [] {
            auto* manager = LevelTransitionManager::InstanceOrNull();
            return manager && manager->IsTransiting();
        };
        auto exited = [&] { return !flowRef || flow->IsInState("Exit") || transiting(); };
        flow->TriggerState("End");
        size_t f = frames;
        // The level's own way from "End" to "Exit" (a pose, a timer), 20 s at most. The frame
        // whose step entered "Exit" is the hand-over's first.
        for (const size_t until = f + 1200; f < until && !exited(); ++f) frame(f);
        if (exited()) {
            run.exitAt = static_cast<int>(f) - 1;
        } else {
            flow->TriggerState("Exit");
            run.exitAt = static_cast<int>(f);
            frame(f++);
        }
        // The page turn, 60 s at most; the frame after its last is the next level's first.
        for (const size_t until = f + 3600; f < until && transiting(); ++f) frame(f);
        if (transiting() || engine::SceneManager::GetActiveScene() == level) {
            run.error = "the level did not hand over within 60 s";
            for (const std::string& line : quiet.Texts(engine::LogType::Error)) run.error += "; " + line;
            return run;
        }
        run.nextScene = engine::SceneManager::GetActiveScene().name();
        run.nextFirstAt = static_cast<int>(f);
        for (const size_t until = f + static_cast<size_t>(std::max(1, options.framesAfterExit)); f < until; ++f) frame(f);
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
