// The renderer's frame on the software device at 1280x720: the start menu as it stands, a
// crowded scene of stand-ins and textured sprites, and a comic frame split into two stencilled
// panels. Counters: draw calls and triangles a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

// Frames drawn while the benchmark runs, with their wall time.
void DrawFrames(benchmark::State& state) {
    double total = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::Graphics::RenderFrame();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_frame"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = engine::Graphics::lastFrameDrawCalls();
    state.counters["triangles"] = engine::Graphics::lastFrameTriangles();
}

void BM_RenderStartMenu1280x720(benchmark::State& state) {
    engine::LogCapture quiet;  // the scene's flow reports its missing table rows
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow("L000GameStart");
    e.step(2);
    engine::Graphics::RenderFrame();
    DrawFrames(state);
}
BENCHMARK(BM_RenderStartMenu1280x720)->Unit(benchmark::kMillisecond);

void BM_RenderCrowd1280x720(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    auto& camGo = engine::GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    camGo.AddComponent<engine::Camera>().SetOrthographicSize(3.6f);
    auto tex = std::make_shared<engine::Texture2D>(64, 64);
    std::vector<engine::Color32> pixels(64 * 64, engine::Color32(200, 120, 40, 200));
    tex->SetPixels32(pixels);
    tex->Apply();
    auto textured = engine::Sprite::Create(tex, engine::Rect(0, 0, 64, 64));
    int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& go = engine::GameObject::Create("S" + std::to_string(i));
        go.transform().SetPosition({-6.0f + 12.0f * static_cast<float>(i % 40) / 40.0f,
                                    -3.2f + 6.4f * static_cast<float>(i / 40 % 25) / 25.0f, 0.0f});
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(i % 2 ? textured : engine::Sprite::CreatePlaceholder("crowd" + std::to_string(i % 7), {64, 64}));
        r.SetSortingOrder(i % 5);
    }
    e.step(1);
    engine::Graphics::RenderFrame();
    DrawFrames(state);
}
BENCHMARK(BM_RenderCrowd1280x720)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Two masks write the stencil and two panel contents are kept where it matches.
void BM_RenderSplitFrame1280x720(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow("TestSplitFrame");
    e.step(180);
    engine::Graphics::RenderFrame();
    DrawFrames(state);
}
BENCHMARK(BM_RenderSplitFrame1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
