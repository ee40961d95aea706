// The game executable: parses the flags, starts the engine and plays the first scene.
#include <cstdio>
#include <iostream>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/storage/DataDir.h"
#include "engine/scene/Scene.h"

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

    // Every engine log line goes to standard output with its severity.
    engine::Log::AddSink([](const engine::LogLine& line) {
        std::fputs(engine::Log::Prefix(line.type), stdout);
        std::fwrite(line.text.data(), 1, line.text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });

    engine::EngineConfig config;
    config.headless = o.headlessGiven ? o.headless : !engine::DisplayAvailable();
    config.dataDir = engine::DataDir::Resolve(o.dataDir).string();
    config.assetsDir = o.assetsDir;
    if (o.seed) {
        config.seed = *o.seed;
        config.hasSeed = true;
    }

    // The game's project settings the engine holds for the whole run.
    Brinvale::Constants::SortingLayerName::ConfigureEngine();

    engine::Engine engine(config);
    engine::Resources::AddFileRoot(engine::StreamingAssets::ExecutableDir() / "Resources");
    if (!o.inputFile.empty()) {
        // A malformed script stops the run before its first frame.
        try {
            engine::InputSystem::Current().PlayScript(engine::InputScript::LoadFile(o.inputFile));
        } catch (const engine::InputScriptError& e) {
            std::cerr << "moments: " << e.what() << "\n";
            return 2;
        }
    }
    std::string first = o.scene.empty() ? "_Launch" : o.scene;
    if (!engine::SceneRegistry::Has(first)) {
        std::cerr << "moments: no scene named '" << first << "'\n";
        return 2;
    }
    engine::SceneManager::LoadSceneNow(first);

    engine::RunOptions run;
    run.frames = o.frames;
    run.seconds = o.seconds;
    return engine::RunMainLoop(engine, run);
}
