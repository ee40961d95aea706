#pragma once
// The engine the allocation tests play a level in: seeded as the level routes are (a level's own
// random moments fall in the same frames at every run), at 1280x720, with the build's resources
// and tables and the game's sound manager started (as the level scenarios have them, so a
// measured frame posts the level's sounds), and its log lines going to a sink that keeps none (a
// capture's own copies of the lines would be the test's allocations, not the level's). The sound
// is mixed to SDL's silent dummy output, as in the game's headless runs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "MorvLib/Core/Game.h"
#include "cfg/Tables.h"
#include "engine/audio/SoundEngineSettings.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/TestPaths.h"

namespace testing_support {

class SteadyLevelEngine {
public:
    SteadyLevelEngine() : engine_(Seeded()) {
        namespace Loader = Codes::Modules::Loader;
        const std::filesystem::path build = MOMENTS_BUILD_DIR;
        ResetProcessState();
        engine::Resources::AddFileRoot(build / "Resources");
        engine::Screen::SetResolution(1280, 720, false);
        Loader::AssetsLoader::ConfigTables = std::make_shared<const cfg::Tables>([build](const std::string& name) {
            std::ifstream in(build / "StreamingAssets" / Loader::DataTableLoader::TablePath(name), std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            return std::make_shared<cfg::ByteBuf>(std::move(bytes));
        });
        Loader::AssetsLoader::SetAssetKeyForTests(Loader::AssetKey::MangaTransitionLoader,
                                                  "Assets/_BuildSource/Transition/MangaTransitionLoader.prefab");
        auto settings = std::make_shared<engine::audio::SoundEngineSettings>();
        settings->output = "dummy";
        engine::Resources::Register(engine::audio::SoundEngineSettings::kResourceName, settings);
        engine::StreamingAssets::SetPath(build / "StreamingAssets");
        auto& audio = MorvLib::Core::Game::AddSingleton<Codes::Modules::AudioSystem::AudioManager>();
        audio.InitializeAsync().Forget();
        soundStarted_ = engine_.stepUntil([&] { return audio.isInitialized; }, 120);
        EXPECT_TRUE(soundStarted_) << "the sound manager did not start";
        // The sound engine's objects stay, as they do under GameInit in the game.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) engine::DontDestroyOnLoad(*root);
    }
    ~SteadyLevelEngine() { ResetProcessState(); }

    engine::HeadlessEngine& engine() { return engine_; }
    void step(int frames) { engine_.step(frames); }
    bool soundStarted() const { return soundStarted_; }

    // Loads `scene`, plays its first frame and gives its flow "Introduction", as after any load;
    // false when the scene has no level flow.
    bool Load(const std::string& scene) {
        engine::SceneManager::LoadSceneNow(scene);
        engine_.step(1);
        auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
        if (!flow) return false;
        Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
        return true;
    }

private:
    static engine::EngineConfig Seeded() {
        engine::EngineConfig config;
        config.hasSeed = true;
        config.seed = 1;
        return config;
    }
    static void ResetProcessState() {
        MorvLib::Core::Game::Close();
        Codes::Modules::AudioSystem::AudioKit::ResetForTests();
        Codes::Modules::AudioSystem::AudioManager::ResetForTests();
        engine::Resources::Clear();
        engine::StreamingAssets::ResetPath();
        Codes::Modules::Loader::AssetsLoader::ResetForTests();
    }

    struct QuietSink {
        engine::Log::SinkId id = engine::Log::AddSink([](const engine::LogLine&) {});
        ~QuietSink() { engine::Log::RemoveSink(id); }
    } quiet_;  // before the engine: it outlives every line the engine logs
    engine::HeadlessEngine engine_;
    bool soundStarted_ = false;
};

}  // namespace testing_support
