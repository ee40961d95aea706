// Material effects and post-processing on the software device at 1280x720: 20 effect sprites
// (radial fills, clips, eyelids, dissolves, tints, cloth, radiance lines, liquid) drawn pixel by
// pixel over a textured background, with a box-blur volume over the whole frame (with the
// workers, and on one thread); and the board scene "TestEffects" as it stands. Counter:
// ms_per_frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "engine/scene/Screen.h"
#include "engine/core/Parallel.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

void DrawFrames(benchmark::State& state) {
    double total = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::FrameRender::Render();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_frame"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

std::shared_ptr<engine::Texture2D> Picture(int size, const engine::Color32& a, const engine::Color32& b) {
    auto tex = std::make_shared<engine::Texture2D>(size, size);
    std::vector<engine::Color32> pixels(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels[static_cast<size_t>(x + y * size)] = ((x / 16 + y / 16) % 2) ? a : b;
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

// 20 sprites of 128 x 128 screen pixels, each with one or two effects, and a blur volume (/1;
// /0 without the volume).
void BM_Effects20Blur1280x720(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    auto& camGo = engine::GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    camGo.AddComponent<engine::Camera>().SetOrthographicSize(3.6f);  // 100 pixels a unit
    auto back = engine::Sprite::Create(Picture(256, {90, 120, 160, 255}, {200, 190, 170, 255}),
                                       engine::Rect(0, 0, 256, 256), {0.5f, 0.5f}, 256.0f / 12.8f);
    auto& bg = engine::GameObject::Create("Background").AddComponent<engine::SpriteRenderer>();
    bg.SetSprite(back);
    bg.SetSortingOrder(-1);
    auto picture = engine::Sprite::Create(Picture(128, {230, 120, 60, 255}, {250, 240, 220, 200}),
                                          engine::Rect(0, 0, 128, 128), {0.5f, 0.5f}, 100.0f);
    const std::vector<std::function<void(engine::Material&)>> effects = {
        [](engine::Material& m) { m.SetFloat("_Fill", 0.6f); },
        [](engine::Material& m) { m.SetFloat("_ClipY", 0.0f); },
        [](engine::Material& m) { m.SetFloat("_EyeOpen", 0.4f); },
        [](engine::Material& m) {
            m.SetFloat("_ShowVal", 0.5f);
            m.SetVector("_NoiseScale", engine::Vector4(8, 8, 0, 0));
        },
        [](engine::Material& m) { m.SetColor("_Tint", engine::Color(0.4f, 0.4f, 0.6f, 1.0f)); },
        [](engine::Material& m) {
            m.SetFloat("_Wetness", 0.5f);
            m.SetFloat("_Scorch", 0.3f);
        },
        [](engine::Material& m) { m.SetFloat("_LineOffsetFromCenter", 0.1f); },
        [](engine::Material& m) { m.SetFloat("_Blend", 0.7f); },
        [](engine::Material& m) { m.SetFloat("_SampleValue", 0.5f); },
        [](engine::Material& m) { m.SetVector("_ClipRange", engine::Vector4(-10, 10, -1, 1)); },
    };
    for (int i = 0; i < 20; ++i) {
        auto& go = engine::GameObject::Create("Effect" + std::to_string(i));
        go.transform().SetPosition({-5.0f + 2.5f * static_cast<float>(i % 5), -2.4f + 1.6f * static_cast<float>(i / 5), 0});
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(picture);
        r.SetSharedMaterial(std::make_shared<engine::Material>());
        effects[static_cast<size_t>(i) % effects.size()](*r.material());
    }
    auto profile = std::make_shared<engine::postfx::Profile>();
    profile->Add<engine::postfx::BoxBlur>().amount = 0.5f;  // a 5-pixel radius
    if (state.range(0)) engine::GameObject::Create("Volume").AddComponent<engine::postfx::Volume>().SetProfile(profile);
    e.step(1);
    engine::FrameRender::Render();
    DrawFrames(state);
}
BENCHMARK(BM_Effects20Blur1280x720)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same frame drawn on the calling thread alone (no workers): the figure that other builds
// running on the machine disturb least.
void BM_Effects20Blur1280x720OneThread(benchmark::State& state) {
    engine::parallel::SetWorkerLimit(0);
    BM_Effects20Blur1280x720(state);
    engine::parallel::SetWorkerLimit(7);  // back to the default (more than it is never taken)
}
BENCHMARK(BM_Effects20Blur1280x720OneThread)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The benchmark's background alone: a 256x256 picture stretched with bilinear filtering over the
// whole 1280x720 frame, opaque (/1) or with one translucent pixel (/0).
void BM_RenderStretchedPicture1280x720(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    auto& camGo = engine::GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    camGo.AddComponent<engine::Camera>().SetOrthographicSize(3.6f);
    auto picture = Picture(256, {90, 120, 160, 255}, {200, 190, 170, 255});
    if (!state.range(0)) {
        picture->SetPixel(0, 0, engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
        picture->Apply();
    }
    auto back = engine::Sprite::Create(picture, engine::Rect(0, 0, 256, 256), {0.5f, 0.5f}, 256.0f / 12.8f);
    engine::GameObject::Create("Background").AddComponent<engine::SpriteRenderer>().SetSprite(back);
    e.step(1);
    engine::FrameRender::Render();
    DrawFrames(state);
}
BENCHMARK(BM_RenderStretchedPicture1280x720)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RenderTestEffects1280x720(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow("TestEffects");
    e.step(2);
    engine::FrameRender::Render();
    DrawFrames(state);
}
BENCHMARK(BM_RenderTestEffects1280x720)->Unit(benchmark::kMillisecond);

// The volume's blur with its vignette over a 1920x1080 target kept as words, as L100's pain pulse
// has it at its height (blur 3: a radius of 45 rows; vignette 0.5), with `range(0)` workers.
void BM_BlurVignetteWords1920x1080(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::parallel::SetWorkerLimit(static_cast<int>(state.range(0)));
    engine::RenderTexture target(1920, 1080, 0, engine::RenderTextureFormat::ARGB32);
    auto& words = target.CpuWords();
    uint32_t seed = 12345u;
    for (auto& w : words) w = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
    target.MarkCpuWritten();
    engine::postfx::EffectValues v;
    v.blurAmount = 3.0f;
    v.vignetteIntensity = 0.5f;
    v.vignetteSmoothness = 0.2f;
    engine::postfx::Apply(v, target, 0, 0, 1920, 1080);
    for (auto _ : state) engine::postfx::Apply(v, target, 0, 0, 1920, 1080);
    engine::parallel::SetWorkerLimit(1000);  // back to the machine's default
}
BENCHMARK(BM_BlurVignetteWords1920x1080)->Arg(0)->Arg(1)->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
