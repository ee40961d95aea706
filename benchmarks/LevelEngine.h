#pragma once
// The engine the level benchmarks play in, on seed 1 with the build's resources, and the load
// every level benchmark starts from.
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"

namespace bench {

// Headless on seed 1: a level's own random moments fall in the same frames at every run.
inline engine::EngineConfig Seed1() {
    engine::EngineConfig config;
    config.headless = true;
    config.seed = 1;
    config.hasSeed = true;
    return config;
}

// The headless seeded engine with the build's resources.
struct LevelEngine {
    engine::HeadlessEngine e{Seed1()};
    LevelEngine() { engine::Resources::AddFileRoot(engine::StreamingAssets::ExecutableDir() / "Resources"); }
};

// A level's scripted moment at 1280x720, its log kept quiet: the engine a benchmark steps to the
// moment it draws.
struct SeededLevelEngine {
    engine::LogCapture quiet;
    LevelEngine level;
    engine::HeadlessEngine& e = level.e;
    SeededLevelEngine() { engine::Screen::SetResolution(1280, 720, false); }
};

// Loads `scene`, plays its first frame, gives its flow "Introduction" and plays one more frame.
inline void LoadLevel(engine::HeadlessEngine& e, const std::string& scene) {
    engine::SceneManager::LoadSceneNow(scene);
    e.step(1);
    if (auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>())
        Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
    e.step(1);
}

// The built levels the level benchmarks run, from the game's own list (`PlayedFrameBench.cpp`).
std::vector<std::string> PlayedLevels();

// The workers a frame may use for the scope's life (a negative count leaves the machine's own).
struct WorkerLimitScope {
    explicit WorkerLimitScope(int n) : set(n >= 0) {
        if (set) engine::parallel::SetWorkerLimit(n);
    }
    ~WorkerLimitScope() {
        if (set) engine::parallel::SetWorkerLimit(1000);  // back to the machine's default
    }
    WorkerLimitScope(const WorkerLimitScope&) = delete;
    WorkerLimitScope& operator=(const WorkerLimitScope&) = delete;
    bool set;
};

}  // namespace bench
