#pragma once
// The engine the allocation tests play a level in: seeded as the level routes are (a level's own
// random moments fall in the same frames at every run), at 1280x720, with the build's resources,
// and its log lines going to a sink that keeps none (a capture's own copies of the lines would be
// the test's allocations, not the level's).
#include <filesystem>
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"

namespace testing_support {

class SteadyLevelEngine {
public:
    SteadyLevelEngine() : engine_(Seeded()) {
        engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
        engine::Screen::SetResolution(1280, 720, false);
    }

    engine::HeadlessEngine& engine() { return engine_; }
    void step(int frames) { engine_.step(frames); }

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

    struct QuietSink {
        engine::Log::SinkId id = engine::Log::AddSink([](const engine::LogLine&) {});
        ~QuietSink() { engine::Log::RemoveSink(id); }
    } quiet_;  // before the engine: it outlives every line the engine logs
    engine::HeadlessEngine engine_;
};

}  // namespace testing_support
