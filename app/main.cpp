// The game executable: parses the flags, starts the engine and plays the first scene.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "CommandLine.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Debugger/LevelViewCheck.h"
#include "Codes/StartupSequence.h"
#include "PlaythroughWorld.h"
#include "engine/scene/Engine.h"
#include "engine/app/Runner.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/app/InputScript.h"
#include "engine/platform/Console.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/scene/Scene.h"

namespace {

int Play(const app::Options& o);

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "moments: " << parsed.error << "\n" << app::UsageText();
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (std::string error = app::CheckPaths(o); !error.empty()) {
        std::cerr << "moments: " << error << "\n";
        return 2;
    }
    // A --window size whose frame this machine cannot hold stops here, before anything is
    // allocated (a failed allocation deep in a frame could not be reported as plainly).
    const bool headless = o.headlessGiven ? o.headless : !engine::DisplayAvailable();
    if (std::string error = app::CheckFrameMemory(o, headless, app::AvailableMemoryBytes()); !error.empty()) {
        std::cerr << "moments: " << error << "\n";
        return 1;
    }
    try {
        return Play(o);
    } catch (const std::bad_alloc&) {
        // A frame (or screenshot) of the asked size that this machine cannot hold ends the run
        // with a message rather than an abort.
        std::cerr << "moments: out of memory";
        if (o.windowWidth > 0) std::cerr << ": a frame of " << o.windowWidth << "x" << o.windowHeight << " pixels cannot be allocated";
        std::cerr << "\n";
        return 1;
    }
}

namespace {

int Play(const app::Options& o) {

    // Every engine log line goes to standard output with its severity; a terminal that takes
    // colours shows the colour tags as colours, a pipe, a file, NO_COLOR or TERM=dumb get the
    // exact text.
    engine::Console::AddStdoutLogSink();

    engine::EngineConfig config;
    config.headless = o.headlessGiven ? o.headless : !engine::DisplayAvailable();
    config.dataDir = engine::DataDir::Resolve(o.dataDir).string();
    config.assetsDir = o.assetsDir;
    config.fixedFrameRate = o.fps;
    // A script's frames are fixed steps, in a window too: it means the same on any machine.
    config.steppedFrames = !o.inputFile.empty();
    // A headless run with no end and no script is somebody playing without a display.
    const bool realTimeHeadless = config.headless && o.frames < 0 && o.seconds < 0 && o.inputFile.empty();
    // A run of fixed steps (scripted, or headless with an end) reads a clock that starts at
    // 2026-06-01 10:00 UTC and goes on with the game's time: the time of day a scene shows is the
    // same on every run. A player's run reads the real clock.
    std::shared_ptr<engine::SteppedClock> steppedClock;
    if (config.steppedFrames || (config.headless && !realTimeHeadless)) {
        steppedClock = std::make_shared<engine::SteppedClock>(int64_t{1780308000} * 1000);
        engine::Clock::SetCurrent(steppedClock);
    }
    if (o.seed) {
        config.seed = *o.seed;
        config.hasSeed = true;
    }

    // The developer tools: the hidden debug button bar at every start, unless the flags ask for
    // another mode.
    using Settings = Codes::Modules::GameSettingManager;
    Settings::SetLaunchDebugMode(o.debugMode == "full"         ? Settings::EDebugMode::Full
                                 : o.debugMode == "simplified" ? Settings::EDebugMode::Simplified
                                                               : Settings::EDebugMode::Off);
    // --window and --fullscreen choose this run's screen mode; they are not the player's saved
    // choice.
    Settings::SetLaunchScreenMode(o.fullscreen ? 1 : o.windowWidth > 0 ? 0 : -1);
    if (o.windowWidth > 0) Settings::SetLaunchResolution(o.windowWidth, o.windowHeight);

    // The game's project settings the engine holds for the whole run.
    Brinvale::Constants::SortingLayerName::ConfigureEngine();

    engine::Engine engine(config);
    if (steppedClock) {
        engine.AddHook(engine::FramePhase::Input,
                       [steppedClock] { steppedClock->SetElapsedSeconds(engine::Time::unscaledTimeAsDouble()); }, -1000);
    }
    if (o.windowWidth > 0) engine::Screen::SetResolution(o.windowWidth, o.windowHeight, o.fullscreen);
    else if (o.fullscreen) engine::Screen::SetFullScreen(true);
    engine::Resources::AddFileRoot(engine::StreamingAssets::ExecutableDir() / "Resources");
    std::shared_ptr<engine::InputScriptPlayer> player;
    if (!o.inputFile.empty()) {
        // A malformed script stops the run before its first frame.
        try {
            player = engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::LoadFile(o.inputFile));
            player->SetWorld(std::make_shared<app::PlaythroughWorld>());
        } catch (const engine::InputScriptError& e) {
            std::cerr << "moments: " << e.what() << "\n";
            return 2;
        }
    }
    if (o.viewCheck || !o.endScreenshot.empty()) {
        std::vector<engine::Resolution> sizes;
        for (const auto& [w, h] : o.viewCheckSizes) sizes.push_back({w, h});
        Codes::Debugger::LevelViewCheck::Install(o.viewCheck, o.endScreenshot, std::move(sizes));
    }
    std::string first = o.scene.empty() ? "_Launch" : o.scene;
    if (!engine::SceneRegistry::Has(first)) {
        std::cerr << "moments: no scene named '" << first << "'\n";
        return 2;
    }
    // A game level is played as the game plays it: the start-up runs, then hands over to it.
    if (Codes::StartupSequence::IsGameLevel(first)) {
        Codes::StartupSequence::firstGameLevel = first;
        first = "_Launch";
    }
    engine::SceneManager::LoadSceneNow(first);

    engine::RunOptions run;
    run.frames = o.frames;
    run.seconds = o.seconds;
    run.screenshot = o.screenshot;
    run.fullscreen = o.fullscreen;
    run.fixedStep = config.steppedFrames;
    // MOMENTS_UNPACED=1: a scripted run in a window does not wait for the frame rate (to time its frames).
    if (const char* unpaced = std::getenv("MOMENTS_UNPACED")) run.unpaced = std::string(unpaced) == "1";
    // A headless run with no end and no script is somebody playing without a display: its frames
    // keep to the frame rate in real time instead of spinning a core, and it says once how to end.
    run.realTimeHeadless = realTimeHeadless;
    if (run.realTimeHeadless) {
        engine::Log::Info(std::string(o.headlessGiven ? "Headless" : "There is no display (DISPLAY is not set)") +
                          ": the game runs without a window, at its frame rate. Press Ctrl+C to quit.");
    }
    int status = engine::RunMainLoop(engine, run);
    // A script whose step still waits when the run's time is up did not play through.
    if (player && player->FailUnfinishedStep() && status == 0) status = 1;
    // Nor did a run whose changes could not all be saved (the close says how many, and which).
    // (The store is closed here rather than at the engine's end, which then closes nothing.)
    if (engine::SettingsStore::CloseCurrent() > 0 && status == 0) status = 1;
    return status;
}

}  // namespace
