// moments-frame-hashes: draws every frame of scenes' idle runs (each level given its
// "Introduction", as the busiest-frame benchmarks do) and prints a hash of each drawn frame, one
// line per frame: "<scene> <frame> <hash> <perspective cameras>". Two builds' tables compared
// line by line tell whether a change to the renderer kept every frame's pixels.
//
//   moments-frame-hashes [--frames N] [--every K] [--window WxH] [SCENE...]
//
// Without scenes it runs the start menu and the levels L000 to L006.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

uint64_t Fnv1a(const std::vector<uint32_t>& words) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t w : words)
        for (int b = 0; b < 4; ++b) {
            h ^= (w >> (8 * b)) & 0xFFu;
            h *= 1099511628211ull;
        }
    return h;
}

int Usage() {
    std::fprintf(stderr, "usage: moments-frame-hashes [--frames N] [--every K] [--window WxH] [SCENE...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 1800, every = 1, width = 1280, height = 720;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--frames" && hasValue) {
            frames = std::atoi(argv[++i]);
        } else if (a == "--every" && hasValue) {
            every = std::atoi(argv[++i]);
        } else if (a == "--window" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return Usage();
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            scenes.push_back(a);
        }
    }
    if (frames < 0 || every < 1 || width < 1 || height < 1) return Usage();
    if (scenes.empty()) scenes = {"L000GameStart", "L000", "L001", "L002", "L003", "L004", "L005", "L006"};
    for (const std::string& scene : scenes) {
        engine::LogCapture quiet;
        engine::EngineConfig config;
        config.headless = true;
        config.seed = 1;
        config.hasSeed = true;
        engine::HeadlessEngine e(config);
        engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
        engine::Screen::SetResolution(width, height, false);
        engine::SceneManager::LoadSceneNow(scene);
        e.step(1);
        if (auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>())
            Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
        std::vector<engine::Camera*> cameras;
        for (int f = 0; f <= frames; ++f) {
            e.step(1);
            if (f % every != 0) continue;
            engine::FrameRender::Render();
            int perspective = 0;
            engine::Camera::allCameras(cameras);
            for (const engine::Camera* c : cameras)
                if (c->isActiveAndEnabled() && !c->orthographic()) ++perspective;
            const uint64_t hash = Fnv1a(engine::Graphics::ScreenBuffer()->CpuWords());
            std::printf("%s %d %016llx %d\n", scene.c_str(), f, static_cast<unsigned long long>(hash), perspective);
        }
        std::fflush(stdout);
    }
    return 0;
}
