// The renderer's frame on the software device at 1280x720: the start menu as it stands, a
// crowded scene of stand-ins and textured sprites, and a comic frame split into two stencilled
// panels. Counters: draw calls and triangles a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <map>

#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "LevelEngine.h"

namespace {

// Frames drawn while the benchmark runs, with their wall time.
void DrawFrames(benchmark::State& state) {
    double total = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::FrameRender::Render();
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
    engine::FrameRender::Render();
    DrawFrames(state);
}
BENCHMARK(BM_RenderStartMenu1280x720)->Unit(benchmark::kMillisecond);

// The crowd: `count` sprites of 64 x 64 pixels in a 40 x 25 grid from (-6, -3.2) to (6, 3.2),
// every other one an outlined stand-in in one of 7 colours, the others one translucent texture,
// five sorting orders interleaved (the batching worst case: the texture changes at every sprite).
void PlaceCrowd(int count) {
    auto tex = std::make_shared<engine::Texture2D>(64, 64);
    std::vector<engine::Color32> pixels(64 * 64, engine::Color32(200, 120, 40, 200));
    tex->SetPixels32(pixels);
    tex->Apply();
    auto textured = engine::Sprite::Create(tex, engine::Rect(0, 0, 64, 64));
    for (int i = 0; i < count; ++i) {
        auto& go = engine::GameObject::Create("S" + std::to_string(i));
        go.transform().SetPosition({-6.0f + 12.0f * static_cast<float>(i % 40) / 40.0f,
                                    -3.2f + 6.4f * static_cast<float>(i / 40 % 25) / 25.0f, 0.0f});
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(i % 2 ? textured : engine::Sprite::CreatePlaceholder("crowd" + std::to_string(i % 7), {64, 64}));
        r.SetSortingOrder(i % 5);
    }
}

void BM_RenderCrowd1280x720(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    auto& camGo = engine::GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    camGo.AddComponent<engine::Camera>().SetOrthographicSize(3.6f);
    PlaceCrowd(static_cast<int>(state.range(0)));
    e.step(1);
    engine::FrameRender::Render();
    DrawFrames(state);
}
BENCHMARK(BM_RenderCrowd1280x720)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A textured quad under a perspective camera, tilted 60 degrees away from it about x: a
// 512 x 512 picture (bilinear) over about 900 x 500 pixels of the screen's middle, opaque (/0)
// or with translucent texels (/1), over a cleared background.
void BM_RenderTiltedQuad1280x720(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    auto& camGo = engine::GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.SetOrthographic(false);
    cam.SetFieldOfView(60.0f);
    auto tex = std::make_shared<engine::Texture2D>(512, 512);
    std::vector<engine::Color32> pixels(512 * 512);
    const uint8_t alpha = state.range(0) ? 200 : 255;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            pixels[static_cast<size_t>(x + y * 512)] = ((x / 64 + y / 64) % 2) ? engine::Color32(230, 220, 200, alpha)
                                                                                 : engine::Color32(40, 60, 120, alpha);
    tex->SetPixels32(pixels);
    tex->Apply();
    auto& go = engine::GameObject::Create("Tilted");
    go.transform().SetRotation(engine::Quaternion::Euler(60.0f, 0.0f, 0.0f));
    go.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    go.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::Create(tex, engine::Rect(0, 0, 512, 512)));
    e.step(1);
    engine::FrameRender::Render();
    DrawFrames(state);
}
BENCHMARK(BM_RenderTiltedQuad1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// L014's wipe border at 1920x1080 as one device batch: a frame of four sides and two strokes
// 8 pixels wide across it from corner to corner, drawn in one piece (/0) or tile by tile (/1).
void BM_DeviceStrokes1920x1080(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::DrawContext::SetDeviceTiles(state.range(0) != 0);
    constexpr float kW = 1920.0f, kH = 1080.0f;
    auto target = std::make_shared<engine::RenderTexture>(1920, 1080);
    auto stroke = [&](engine::DrawContext& context, float ax, float ay, float bx, float by, float width) {
        const float dx = bx - ax, dy = by - ay, length = std::sqrt(dx * dx + dy * dy);
        const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
        auto at = [&](float x, float y) { return engine::Vector3(x / kW, y / kH, 0); };
        context.DrawQuad({at(ax + nx, ay + ny), at(bx + nx, by + ny), at(bx - nx, by - ny), at(ax - nx, ay - ny)}, {0, 0},
                         {1, 1}, engine::Color(0.08f, 0.08f, 0.1f, 1), engine::Matrix4x4::identity(), engine::DrawState{});
    };
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            engine::DrawContext context(target.get(), engine::Graphics::UnitSquareProjection(), engine::Rect(0, 0, kW, kH));
            stroke(context, 30, 29.5f, 1890, 29.5f, 9);
            stroke(context, 30, 1050.5f, 1890, 1050.5f, 9);
            stroke(context, 30, 30, 30, 1050, 8);
            stroke(context, 1890.5f, 30, 1890.5f, 1050, 9);
            stroke(context, 883, 30, 1890, 1037, 8.5f);
            stroke(context, 925, 30, 1890, 995, 8.5f);
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    engine::DrawContext::SetDeviceTiles(true);
    state.counters["ms_per_frame"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DeviceStrokes1920x1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The crowd of BM_RenderCrowd1280x720 seen by a perspective camera from below, pitched 20
// degrees up at it: every sprite is tilted away from the camera.
void BM_RenderCrowdPerspective1280x720(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    auto& camGo = engine::GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, -2.5f, -7.0f});
    camGo.transform().SetRotation(engine::Quaternion::Euler(-20.0f, 0.0f, 0.0f));
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.SetOrthographic(false);
    cam.SetFieldOfView(60.0f);
    PlaceCrowd(static_cast<int>(state.range(0)));
    e.step(1);
    engine::FrameRender::Render();
    DrawFrames(state);
}
BENCHMARK(BM_RenderCrowdPerspective1280x720)->Arg(1000)->Unit(benchmark::kMillisecond);

// Two masks write the stencil and two panel contents are kept where it matches.
void BM_RenderSplitFrame1280x720(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow("TestSplitFrame");
    e.step(180);
    engine::FrameRender::Render();
    DrawFrames(state);
}
BENCHMARK(BM_RenderSplitFrame1280x720)->Unit(benchmark::kMillisecond);

}  // namespace

// ---------------------------------------------------------------- every level's busiest frame

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L062/Container/ViewController/StreetControllers.h"
#include "Codes/Levels/L062/L062LevelFlow.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorController.h"
#include "Codes/Levels/L066/Container/ViewController/GhostController.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L073/Container/WaitClerkChattingContainer.h"
#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "Codes/Levels/L078/Container/ViewController/FeverControllers.h"
#include "Codes/Levels/L078/Gameplay/FlappyBird.h"
#include "Codes/Levels/L078/L078LevelFlow.h"
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "Codes/Levels/L082/Container/ViewController/FlammableItems/FlammableItems.h"
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "Codes/Levels/L084/L084LevelFlow.h"
#include "Codes/Levels/L080/Container/ViewController/PhoneControllers.h"
#include "Codes/Levels/L085/L085LevelFlow.h"
#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"
#include "Codes/Levels/L086/Container/ViewController/VendingMachineController.h"
#include "Codes/Levels/L086/L086LevelFlow.h"
#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "Codes/Levels/L089/Container/CookingContainer.h"
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"
#include "Codes/Levels/L096/Container/DownStairsContainer.h"
#include "Codes/Levels/L095/Container/HandHoldingPhoneContainer.h"
#include "Codes/Levels/L095/HandHoldingPhoneMainActorController.h"
#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "Codes/Levels/L098/Container/ViewController/WitnessEffects.h"
#include "Codes/Levels/L098/Container/WaitForSunsetContainer.h"
#include "Codes/Levels/L099/Container/HospitalizedContainer.h"
#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "Codes/Levels/L102/MiniGames/SlotsMiniGameController.h"
#include "Codes/Levels/L102/L102LevelFlow.h"
#include "Codes/Levels/L104/Container/CeremonyInvitationContainer.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/app/Window.h"
#include "engine/core/Parallel.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"

namespace {

constexpr int kScanFrames = 1800;  // 30 s of the idle run
constexpr int kScanEvery = 30;

using bench::LoadLevel;

// The wall time of drawing a frame and, with a window, presenting it; `presentMs` gets the
// present's share.
double DrawMs(engine::Window* window, double* presentMs = nullptr) {
    auto start = std::chrono::steady_clock::now();
    engine::FrameRender::Render();
    auto drawn = std::chrono::steady_clock::now();
    if (window) window->Present();
    auto end = std::chrono::steady_clock::now();
    if (presentMs) *presentMs += std::chrono::duration<double, std::milli>(end - drawn).count();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// A hash of the screen's pixels as last drawn (FNV-1a of its words).
uint64_t FrameHash() {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t w : engine::Graphics::ScreenBuffer()->CpuWords()) {
        h ^= w;
        h *= 1099511628211ull;
    }
    return h;
}

// The mean wall time of `frames` draws of the scene's frame `at` of its idle run (after two to
// settle its pictures) in an engine of its own, headless, on seed 1; `same` tells whether its
// pixels' hash is `expected` (the frame compared with).
double SeparateEngineMs(const std::string& scene, int at, int frames, uint64_t expected, bool& same) {
    bench::LevelEngine level;
    LoadLevel(level.e, scene);
    level.e.step(at);
    engine::Screen::SetResolution(1280, 720, false);
    DrawMs(nullptr);
    DrawMs(nullptr);
    double total = 0.0;
    for (int i = 0; i < frames; ++i) total += DrawMs(nullptr);
    same = FrameHash() == expected;
    return total / frames;
}

// The slowest frame to draw of the first 30 s of the scene's idle run (one drawn every half
// second, its steady cost: the least of three draws), found once, then drawn again and again:
// `ms_per_frame`, the frame it is (`busiest_frame`), its draw calls and the heap allocations of
// each drawn frame (`allocs_per_frame`, every thread's, C allocator and C++ new; `news_per_frame`,
// those through C++ new). Windowed: the same, each frame shown in a window (needs a display, e.g.
// xvfb-run), `present_ms`, the present's share of the frame, `window_ratio`, the windowed
// frame over the same frame drawn without a window between them, and `engine_ratio`, the windowed
// frame over the same frame in a separate headless engine of the process (`engine_headless_ms`).
// With `workers` of 0 or more, the frame is drawn with at most that many worker threads (as on a
// machine of that many cores and one), the busiest frame still found with the machine's own.
// At 1920x1080 (`width`, `height`) the busiest frame is sought at that size: what costs most to
// fill may differ from the 1280x720 one.
void LevelBusiestFrame(benchmark::State& state, const std::string& scene, bool windowed, int workers = -1, int width = 1280,
                       int height = 720) {
    engine::LogCapture quiet;
    engine::EngineConfig config;
    config.headless = !windowed;
    config.seed = 1;
    config.hasSeed = true;
    std::optional<engine::HeadlessEngine> owned(std::in_place, config);  // ended before the separate one starts
    engine::HeadlessEngine& e = *owned;
    engine::Resources::AddFileRoot(engine::StreamingAssets::ExecutableDir() / "Resources");
    engine::Screen::SetResolution(width, height, false);
    std::unique_ptr<engine::Window> window;
    if (windowed) {
        if (!std::getenv("DISPLAY")) {
            state.SkipWithError("no display (run it under xvfb-run)");
            return;
        }
        window = std::make_unique<engine::Window>();
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        if (!window->Open(e.engine(), options)) {
            state.SkipWithError("the window did not open");
            return;
        }
    }
    // Found once per scene and size, windowed or not.
    static std::map<std::string, int> busiest;
    const std::string key = scene + "/" + std::to_string(width) + "x" + std::to_string(height);
    if (!busiest.count(key)) {
        LoadLevel(e, scene);
        double worst = -1.0;
        int at = 0;
        // Timed by the thread's CPU clock, which the machine's other work disturbs least.
        auto cpuMs = [] {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
        };
        auto drawCpuMs = [&] {
            const double start = cpuMs();
            engine::FrameRender::Render();
            return cpuMs() - start;
        };
        for (int f = 0; f <= kScanFrames; ++f) {
            if (f % kScanEvery == 0) {
                // The least of three draws: the frame's steady cost (texts kept as pictures are
                // made on the second draw of a change).
                double ms = std::min({drawCpuMs(), drawCpuMs(), drawCpuMs()});
                if (ms > worst) {
                    worst = ms;
                    at = f;
                }
            }
            e.step(1);
        }
        busiest[key] = at;
    }
    const int at = busiest[key];
    const bench::WorkerLimitScope limit(workers);
    LoadLevel(e, scene);
    e.step(at);
    engine::Screen::SetResolution(width, height, false);
    DrawMs(window.get());
    DrawMs(window.get());
    double total = 0.0, present = 0.0;
    // Windowed, blocks of presented frames take turns with blocks drawn without presenting, in
    // the same process at the same load: `headless_ms` and `window_ratio` compare the two. The
    // first frames of each block are not counted (the server may still be copying the last
    // presented frame while the next block starts).
    constexpr int kBlock = 8, kSettle = 2;
    double windowedMs = 0.0, unpresentedMs = 0.0;
    int windowedCount = 0, unpresentedCount = 0, inBlock = 0;
    const std::uint64_t allocsBefore = bench::AllocationCount(), newsBefore = bench::NewCount();
    for (auto _ : state) {
        const double ms = DrawMs(window.get(), &present);
        total += ms;
        if (!window) continue;
        if (inBlock++ >= kSettle) {
            windowedMs += ms;
            ++windowedCount;
        }
        if (inBlock == kBlock) {
            inBlock = 0;
            for (int i = 0; i < kBlock; ++i) {
                const double drawn = DrawMs(nullptr);
                if (i >= kSettle) {
                    unpresentedMs += drawn;
                    ++unpresentedCount;
                }
            }
        }
    }
    const double allocs = static_cast<double>(bench::AllocationCount() - allocsBefore);
    const double news = static_cast<double>(bench::NewCount() - newsBefore);
    state.counters["ms_per_frame"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    if (window) {
        state.counters["present_ms"] = benchmark::Counter(present, benchmark::Counter::kAvgIterations);
        if (windowedCount > 0 && unpresentedCount > 0) {
            const double headless = unpresentedMs / unpresentedCount;
            state.counters["headless_ms"] = headless;
            state.counters["window_ratio"] = windowedMs / windowedCount / headless;
        }
    }
    state.counters["busiest_frame"] = at;
    state.counters["workers"] = engine::parallel::WorkerCount();
    state.counters["draw_calls"] = engine::Graphics::lastFrameDrawCalls();
    state.counters["allocs_per_frame"] = benchmark::Counter(allocs, benchmark::Counter::kAvgIterations);
    state.counters["news_per_frame"] = benchmark::Counter(news, benchmark::Counter::kAvgIterations);
    if (!window) return;
    const uint64_t windowedFrame = FrameHash();
    window->Close();
    window.reset();
    owned.reset();
    // The same frame in a separate headless engine of this process, right after: what the
    // windowed engine costs beyond the present (its sound output, its window's events) shows here
    // and not in `window_ratio`.
    if (windowedCount > 0) {
        bool same = false;
        const double separate = SeparateEngineMs(scene, at, std::max(windowedCount, 3 * kBlock), windowedFrame, same);
        state.counters["engine_same_frame"] = same;
        state.counters["engine_headless_ms"] = separate;
        state.counters["engine_ratio"] = windowedMs / windowedCount / separate;
    }
}

using bench::SeededLevelEngine;

// Times redraws of the frame on the screen now (after two to settle its pictures): the time and
// the allocations a frame, and the frame's draw calls.
void TimeRedraws(benchmark::State& state) {
    DrawMs(nullptr);
    DrawMs(nullptr);
    double total = 0.0;
    const std::uint64_t allocsBefore = bench::AllocationCount(), newsBefore = bench::NewCount();
    for (auto _ : state) total += DrawMs(nullptr);
    // Counted before the counters are written: their map nodes are the benchmark's, not the frame's.
    const double allocs = static_cast<double>(bench::AllocationCount() - allocsBefore);
    const double news = static_cast<double>(bench::NewCount() - newsBefore);
    state.counters["ms_per_frame"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = engine::Graphics::lastFrameDrawCalls();
    state.counters["allocs_per_frame"] = benchmark::Counter(allocs, benchmark::Counter::kAvgIterations);
    state.counters["news_per_frame"] = benchmark::Counter(news, benchmark::Counter::kAvgIterations);
}

// L062's finale: both rockets burst over the street, their twelve flares and sparks in the air.
void BM_RenderL062Fireworks1280x720(benchmark::State& state) {
    using Codes::Levels::L062::Container::ViewController::FireworkController;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    LoadLevel(e, "L062");
    e.step(90);
    const auto fireworks = engine::FindObjectsOfType<FireworkController>();
    if (fireworks.size() < 2) {
        state.SkipWithError("L062 has fewer than two fireworks");
        return;
    }
    // Each rocket to its place in the scene's launch script.
    const auto* flow = engine::FindObjectOfType<Codes::Levels::L062::L062LevelFlow>();
    if (!flow || flow->launchOrders.size() < 2) {
        state.SkipWithError("L062 has no launch script of two");
        return;
    }
    for (auto* f : fireworks)
        for (const auto& order : flow->launchOrders)
            if (order.fireworkId == f->fireworkId && order.target) {
                f->Launch(order.target->position());
                break;
            }
    e.step(60 + 20);  // both burst, their flares at full brightness
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL062Fireworks1280x720)->Unit(benchmark::kMillisecond);

// L066's busiest hell frame: on its story ride the doors close on the ghost, the
// car drops, and the frame drawn is the one of the first demon's ball in flight through the open
// doors (the goal camera's single frame, Adam as goalkeeper, hell behind).
void BM_RenderL066Hell1280x720(benchmark::State& state) {
    using namespace Codes::Levels::L066;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    LoadLevel(e, "L066");
    e.step(90);
    auto* model = Container::InTheElevatorContainer::LiveModel();
    auto* car = engine::FindObjectOfType<ElevatorController>();
    auto* ghost = engine::FindObjectOfType<GhostController>();
    if (!model || !car || !ghost) {
        state.SkipWithError("L066 has no car, ghost or model");
        return;
    }
    model->ElevatorState.SetValue(ElevatorState::Closing);
    ghost->OnMoveNpc(ENpcType::Ghost, ENpcMoveState::Show);
    ghost->OnMoveNpc(ENpcType::Ghost, ENpcMoveState::Enter);
    car->OnDoorTouched(ghost->gameObject().GetComponent<engine::Collider2D>());
    for (int f = 0; f < 1200 && model->GameMode.Value() != EGameMode::GoalKeeper; ++f) e.step(1);
    e.step(60 * 3 + 40);  // the kick 3 s later, the ball two-thirds of its way
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL066Hell1280x720)->Unit(benchmark::kMillisecond);

// L069 loaded and played 200 frames, the meeting under way: its live model, or null with the
// benchmark skipped.
// The level loaded and stepped `frames` frames, then its container's live model; null (the
// benchmark skipped) when the level has none.
template <class TContainer>
auto* LevelModel(benchmark::State& state, engine::HeadlessEngine& e, const char* scene, int frames) {
    LoadLevel(e, scene);
    e.step(frames);
    auto* model = TContainer::LiveModel();
    if (!model) state.SkipWithError("the level has no model");
    return model;
}

// L069's office run, three seconds in: the run's camera draws the corridors, stairs, doors and
// passers-by ahead of Adam in perspective into its picture, which fills the frame.
void BM_RenderL069OfficeRun1280x720(benchmark::State& state) {
    using namespace Codes::Levels::L069;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Container::DailyMeetingContainer>(state, e, "L069", 200);
    if (!model) return;
    model->PlayerControlType.SetValue(EPlayerControlType::OfficeRun);
    model->SplitScreenType.SetValue(ESplitScreenType::OfficeRunView);
    e.step(180);
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL069OfficeRun1280x720)->Unit(benchmark::kMillisecond);

// L069's territory game on the slide, three seconds into a match: the game's camera close on the
// field (its texture uploaded each frame of a painted trail), the display and the laser lines.
void BM_RenderL069TerritoryMatch1280x720(benchmark::State& state) {
    using namespace Codes::Levels::L069;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Container::DailyMeetingContainer>(state, e, "L069", 200);
    if (!model) return;
    model->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
    model->IsPaperGameActive.SetValue(true);
    e.step(180);
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL069TerritoryMatch1280x720)->Unit(benchmark::kMillisecond);

// The polygon form's match in the scene variant "L069_polygon", three seconds in: both zones'
// meshes, the trails and the display under the game's camera.
void BM_RenderL069PolygonMatch1280x720(benchmark::State& state) {
    using namespace Codes::Levels::L069;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Container::DailyMeetingContainer>(state, e, "L069_polygon", 200);
    if (!model) return;
    model->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
    model->IsPaperGameActive.SetValue(true);
    e.step(180);
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL069PolygonMatch1280x720)->Unit(benchmark::kMillisecond);

// L073 with its split open: the counter on the left, the close-up of the hand holding the pen on
// the right, both panels stencilled (the idle play never opens it).
void BM_RenderL073Split1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L073::Container::WaitClerkChattingContainer>(state, e, "L073", 200);  // in "Interaction"
    if (!model) return;
    model->isSplitScreen.SetValue(true);
    e.step(60 * 2 + 10);  // the split has opened and the close-up's hand is live
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL073Split1280x720)->Unit(benchmark::kMillisecond);

// L075 with the camera's gallery open on a photo examined: the grid of photos (each drawn
// through its own material's image), the top bar, the dimmed grid and the enlarged copy.
void BM_RenderL075Gallery1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L075::Container::PhotoShootContainer>(state, e, "L075", 400);  // in "Interaction"
    if (!model) return;
    model->CameraState.SetValue(Codes::Levels::L075::ECameraState::Managing);
    e.step(90);  // the memory notice has handed back the grid
    model->GalleryState.SetValue(Codes::Levels::L075::EGalleryState::ExaminingPhoto);
    e.step(40);  // the examine pop-up has opened
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL075Gallery1280x720)->Unit(benchmark::kMillisecond);

// L082 with everything alight: every candle and firewood pile burning, the missile and a
// firework flying, the fuse sparks running and the flame sparkling (the idle play lights nothing).
void BM_RenderL082Alight1280x720(benchmark::State& state) {
    namespace Items = Codes::Levels::L082::Container::ViewController::FlammableItems;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    if (!LevelModel<Codes::Levels::L082::Container::InStoryContainer>(state, e, "L082", 200)) return;  // in "Interaction"
    for (auto* item : engine::FindObjectsOfType<Items::FlammableCandleController>()) item->DoBurnAction();
    for (auto* item : engine::FindObjectsOfType<Items::FlammableFirewoodController>()) item->DoBurnAction();
    for (auto* item : engine::FindObjectsOfType<Items::FlammableFuseEndController>()) item->DoBurnAction();
    e.step(60);  // the missile's fuse has burnt, its shake runs; the fireworks' fuses burn on
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL082Alight1280x720)->Unit(benchmark::kMillisecond);

// L078 in "Interaction" with the given dream faded in and its arcade game asked to play in the
// right panel; false (the benchmark skipped) when the level has no model or flow.
bool PlayL078Dream(benchmark::State& state, engine::HeadlessEngine& e, Codes::Levels::L078::ELevelStage dream) {
    namespace L078 = Codes::Levels::L078;
    LoadLevel(e, "L078");
    e.step(200);  // in "Interaction"
    auto* flow = engine::FindObjectOfType<L078::L078LevelFlow>();
    if (!L078::Container::WaitFeverContainer::LiveModel() || !flow) {
        state.SkipWithError("L078 has no model or flow");
        return false;
    }
    L078::Container::WaitFeverContainerUser& user = *flow;
    user.Send<L078::Container::Command::ChangeLevelStageCommand>(dream);
    e.step(60 * 7);  // the dream has faded in
    user.Send<L078::Container::Command::PlayArcadeGameCommand>(dream, true);
    return true;
}

// L078 with the flappy game playing in the right panel beside the first dream (both panels
// stencilled, the pipes moving; the idle play never starts a game).
void BM_RenderL078Flappy1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    if (!PlayL078Dream(state, e, Codes::Levels::L078::ELevelStage::Dream1)) return;
    e.step(60);  // the bird is set up
    if (auto* manager = engine::FindObjectOfType<Codes::Levels::L078::Gameplay::FlappyBirdManager>()) {
        manager->StartOrEndGame(true);
        e.step(60 * 3);  // pipes across the panel
    }
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL078Flappy1280x720)->Unit(benchmark::kMillisecond);

// L078 with the maze chase playing in the right panel beside the second dream (Adam running
// along the top row, the ghosts still in their room, the dots laid).
void BM_RenderL078Maze1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    if (!PlayL078Dream(state, e, Codes::Levels::L078::ELevelStage::Dream2)) return;
    e.step(60 * 3);  // Adam has set off
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL078Maze1280x720)->Unit(benchmark::kMillisecond);

// L078 with the space shooter playing in the right panel beside the third dream (the grid
// marching, the ship below the ice).
void BM_RenderL078Space1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    if (!PlayL078Dream(state, e, Codes::Levels::L078::ELevelStage::Dream3)) return;
    e.step(60);  // the grid marches
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL078Space1280x720)->Unit(benchmark::kMillisecond);

// L080 with Adam looking through the theater door: the frame split at 0.2 with the stencil
// flipped, the theater's view stencilled into the narrow left panel beside the waiting room (the
// idle play never opens it).
void BM_RenderL080DoorLook1280x720(benchmark::State& state) {
    namespace L080 = Codes::Levels::L080;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<L080::Container::WaitInHospitalContainer>(state, e, "L080", 60 * 15);  // the intro's door closed again
    if (!model) return;
    model->AdamState.SetValue(L080::Container::EAdamState::Looking);
    e.step(90);  // the split has opened
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL080DoorLook1280x720)->Unit(benchmark::kMillisecond);

// L083 halfway through the split to the escape panel: the room on the left, the hall with the
// escaping Adam on the right, both stencilled, with Vickey's puffs at full anger.
void BM_RenderL083EscapeSplit1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L083::Container::WaitForScoldingContainer>(state, e, "L083", 420);  // in "Interaction"
    if (!model) return;
    model->adamState.SetValue(Codes::Levels::L083::EAdamState::Escaping);
    e.step(60);  // the split is halfway, the escape has begun
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL083EscapeSplit1280x720)->Unit(benchmark::kMillisecond);

// L083's head space 4 s into its first level: the whole frame on the head-space panel (the skull,
// the scolding mouth, the brain, the ear, the nodes with their rings, the little Adams drawn with
// their own tinted materials), the words flying with their trails into the ear.
void BM_RenderL083HeadSpace1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L083::Container::WaitForScoldingContainer>(state, e, "L083", 420);  // in "Interaction"
    if (!model) return;
    model->adamState.SetValue(Codes::Levels::L083::EAdamState::Stunned);
    e.step(60 * 7);  // in his head since 5 s, level 0 loaded 4 s ago
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL083HeadSpace1280x720)->Unit(benchmark::kMillisecond);

// L084 with all four thought bubbles open over Adam's bed (the sheep running, the tightrope
// walker, the snail race with its bills, the crying baby's noises), which the idle play never
// opens: its busiest picture.
void BM_RenderL084AllBubbles1280x720(benchmark::State& state) {
    namespace L084 = Codes::Levels::L084;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    LoadLevel(e, "L084");
    e.step(60 * 8);  // in "Interaction", the sheep running
    auto* flow = engine::FindObjectOfType<L084::L084LevelFlow>();
    if (!L084::Container::MidlifeCrisisContainer::LiveModel() || !flow) {
        state.SkipWithError("L084 has no model or flow");
        return;
    }
    L084::Container::MidlifeCrisisContainerUser& user = *flow;
    for (auto game : {L084::EMiniGame::Tightrope, L084::EMiniGame::Snail, L084::EMiniGame::Baby})
        user.Send<L084::Container::Command::SwitchMiniGameStateCommand>(game, L084::EMiniGameState::On);
    e.step(60 * 5);  // the bubbles open, the first bills and noises out
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL084AllBubbles1280x720)->Unit(benchmark::kMillisecond);

// L080 meditating with the advert on the phone: the frame split at 0.6, the meditation picture
// and the phone close-up in the right panel, the app at volume 5 and the match-three advert slid
// in over it, its hand at work (the busiest the meditation gets).
void BM_RenderL080MeditationAdvert1280x720(benchmark::State& state) {
    namespace L080 = Codes::Levels::L080;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<L080::Container::WaitInHospitalContainer>(state, e, "L080", 60 * 15);  // the intro's door closed again
    if (!model) return;
    model->AdamState.SetValue(L080::Container::EAdamState::Meditating);
    e.step(90);  // the split has opened
    auto* app = engine::FindObjectOfType<L080::Container::ViewController::MeditationAppController>();
    if (!app) {
        state.SkipWithError("L080 has no meditation app");
        return;
    }
    for (int i = 0; i < 5; ++i) app->OnAdjustVolume(true);
    app->StartAdWarning();
    e.step(60 * 7 + 30);  // the countdown, the banner out and the advert in, its first move under way
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL080MeditationAdvert1280x720)->Unit(benchmark::kMillisecond);

// L085 with the control panel's close-up open in the middle of a time travel: the desk with the
// colour game, the sliders and displays, the white monitors with the backward clocks running,
// and the view fading to white: the control room's busiest picture, which the idle play never
// opens.
void BM_RenderL085TimeTravel1280x720(benchmark::State& state) {
    namespace L085 = Codes::Levels::L085;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    LoadLevel(e, "L085");
    e.step(60 * 3);  // in "Interaction"
    auto* flow = engine::FindObjectOfType<L085::L085LevelFlow>();
    if (!L085::Container::AwardCeremonyContainer::LiveModel() || !flow) {
        state.SkipWithError("L085 has no model or flow");
        return;
    }
    L085::Container::AwardCeremonyContainerUser& user = *flow;
    user.Send<L085::Container::Command::ChangeControlPanelCommand>(true);
    e.step(60 * 2 + 10);  // the close-up is open, the hand's input on
    user.Send<L085::Container::Command::TimeTravelCommand>();
    e.step(60 * 4 + 20);  // the monitors white, the clocks out and the view half white
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL085TimeTravel1280x720)->Unit(benchmark::kMillisecond);

// L087 at its busiest: the frame split, the hands rubbing in the right panel, the smoke at the
// log in the left one, then the flames (the idle play never splits).
void BM_RenderL087FireSplit1280x720(benchmark::State& state) {
    namespace L087 = Codes::Levels::L087;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<L087::Container::WaitingForBusContainer>(state, e, "L087", 240);  // in "Interaction"
    if (!model) return;
    model->ViewState.SetValue(L087::EViewState::Split);
    model->SetFireState.SetValue(L087::ESetFireState::Smoke);
    model->StickAnimationState.SetValue(L087::EStickAnimationState::Rotate);
    e.step(150);  // the split done, the smoke risen
    model->SetFireState.SetValue(L087::ESetFireState::Fire);
    e.step(30);  // the flames up beside the last smoke
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL087FireSplit1280x720)->Unit(benchmark::kMillisecond);

// L086 with the vending close-up open and the second cup knocking the first down: the hall in the
// left panel, the machine, both cups falling, the slap bubble and the hand in the right one.
void BM_RenderL086VendingCloseUp1280x720(benchmark::State& state) {
    namespace L086 = Codes::Levels::L086;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    LoadLevel(e, "L086");
    e.step(60 * 6);  // in "Interaction"
    auto* flow = engine::FindObjectOfType<L086::L086LevelFlow>();
    auto* machine = engine::FindObjectOfType<L086::Container::ViewController::VendingMachineController>();
    if (!L086::Container::WaitPlaneBoardingContainer::LiveModel() || !flow || !machine) {
        state.SkipWithError("L086 has no model, flow or vending machine");
        return;
    }
    L086::Container::WaitPlaneBoardingContainerUser& user = *flow;
    user.Send<L086::Container::Command::ChangeSplitScreenCommand>(true);
    e.step(60 * 2 + 10);  // the close-up is open, the hand's input on
    for (int digit : {2, 0, 5}) machine->InputNumber(digit);
    machine->ConfirmPurchase();
    e.step(60 * 4);  // the lower cup stuck, the machine taking codes again
    for (int digit : {3, 0, 5}) machine->InputNumber(digit);
    machine->ConfirmPurchase();
    e.step(36);  // the upper cup falling onto the stuck one
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL086VendingCloseUp1280x720)->Unit(benchmark::kMillisecond);

// L088 at its busiest: Adam prays: the memory field with its stars, and the heart monitor's pen
// drawing its trail, over the corridor.
void BM_RenderL088Praying1280x720(benchmark::State& state) {
    namespace L088 = Codes::Levels::L088;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<L088::Container::DadInHospitalContainer>(state, e, "L088", 240);  // in "Interaction"
    if (!model) return;
    model->AdamState.SetValue(L088::EAdamState::Praying);
    e.step(200);  // a beat under way
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL088Praying1280x720)->Unit(benchmark::kMillisecond);

// L088 while Adam looks through the door's window: the frame split, the theatre's picture drawn
// only inside the large panel over the corridor.
void BM_RenderL088Looking1280x720(benchmark::State& state) {
    namespace L088 = Codes::Levels::L088;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<L088::Container::DadInHospitalContainer>(state, e, "L088", 240);  // in "Interaction"
    if (!model) return;
    model->AdamState.SetValue(L088::EAdamState::Looking);
    e.step(90);  // the split over
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL088Looking1280x720)->Unit(benchmark::kMillisecond);

// L089 at its busiest: the soup boiling with its bubbles and steam and the rippling surface.
void BM_RenderL089Boiling1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L089::Container::CookingContainer>(state, e, "L089", 400);  // boiling
    if (!model) return;
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL089Boiling1280x720)->Unit(benchmark::kMillisecond);

// L091 at its busiest: the tracing desk through the tracing camera, the bear's sheet laid over
// its reference, the hand in and the sheet's paint layer live.
void BM_RenderL091Tracing1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L091::Container::WaitInStudioContainer>(state, e, "L091", 240);  // in "Interaction"
    if (!model) return;
    model->AdamState.SetValue(Codes::Levels::L091::EAdamState::Tracing);
    e.step(440);  // the bear laid and the hand in: the game is Active
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL091Tracing1280x720)->Unit(benchmark::kMillisecond);

// L096 at its busiest: the daydream's flight, the sky faded in, the flyer climbing with its flame
// and planets on their way.
void BM_RenderL096Flight1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L096::Container::DownStairsContainer>(state, e, "L096", 240);  // in "Interaction"
    if (!model) return;
    model->IsJetPackOn.SetValue(true);
    e.step(600);  // the sky shown, the jet-pack camera live, planets flying
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL096Flight1280x720)->Unit(benchmark::kMillisecond);

// L094 at its busiest: four tissues blown out into the room (spinning, rippling) and the fifth
// rippling in the box, the wind zones moving with the fan.
void BM_RenderL094Tissues1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    LoadLevel(e, "L094");
    e.step(60 * 24);
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL094Tissues1280x720)->Unit(benchmark::kMillisecond);

// L095 at its busiest: the view at the place where all three towers see a window, every tower
// connected and casting its ray each frame, four green bars.
void BM_RenderL095ThreeTowers1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L095::Container::HandHoldingPhoneContainer>(state, e, "L095", 200);  // in "Interaction"
    if (!model) return;
    if (auto* hand = engine::FindObjectOfType<Codes::Levels::L095::HandHoldingPhoneMainActorController>())
        hand->transform().SetLocalPosition({8.0f, 0, 0});
    e.step(120);  // the view has followed, the towers connected
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL095ThreeTowers1280x720)->Unit(benchmark::kMillisecond);

// L093 at its busiest: Adam's turn with his timer's circle emptying, the wall and the discards
// half dealt, the other hands reaching.
void BM_RenderL093Turn1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L093::Container::WaitForMahjongContainer>(state, e, "L093", 60 * 40);  // a later turn
    if (!model) return;
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL093Turn1280x720)->Unit(benchmark::kMillisecond);

// L097 reading the newspaper: the room with the season's particles on the left, the sudoku
// close-up with its page, texts, pen and bubble on the right, both panels stencilled.
void BM_RenderL097Sudoku1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L097::Container::WaitJuliaVisitContainer>(state, e, "L097", 200);  // in "Interaction"
    if (!model) return;
    model->SudokuState.SetValue(Codes::Levels::L097::ESudokuState::HandPickUp);
    e.step(60 * 4);  // the dip, PenMove, the split opened
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL097Sudoku1280x720)->Unit(benchmark::kMillisecond);

// L097 at the photo board: the room with the fallen board on the left, the board's close-up with
// its cork, places, loose keepsakes and the close-up hand on the right, both panels stencilled.
void BM_RenderL097PhotoBoard1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L097::Container::WaitJuliaVisitContainer>(state, e, "L097", 200);  // in "Interaction"
    if (!model) return;
    model->PhotoBoardCondition.SetValue(Codes::Levels::L097::EPhotoBoardCondition::OnDesk);
    model->HandState.SetValue(Codes::Levels::L097::EHandState::PhotoBoard);
    e.step(60 * 2);  // the split opened, the close-up hand ready
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL097PhotoBoard1280x720)->Unit(benchmark::kMillisecond);

// L093 split to the dominoes: the domino table's camera draws into the right panel's picture
// while the main camera draws the mahjong table's narrow left panel.
void BM_RenderL093Dominoes1280x720(benchmark::State& state) {
    namespace L093 = Codes::Levels::L093;
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<L093::Container::WaitForMahjongContainer>(state, e, "L093", 60 * 10);  // in "Interaction"
    if (!model) return;
    model->AdamState.SetValue(L093::Container::EAdamState::PlayingDominoes);
    e.step(90);  // the split done, the domino hand come in
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL093Dominoes1280x720)->Unit(benchmark::kMillisecond);

// L098 at its busiest: every witness-line glow of line 0 emitting along its whole path, at dusk
// over the panned city, the split frames shown.
void BM_RenderL098Glow1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L098::Container::WaitForSunsetContainer>(state, e, "L098", 240);  // in "Interaction"
    if (!model) return;
    for (auto* glow : engine::FindObjectsOfType<Codes::Levels::L098::Container::ViewController::WitnessLineEdgeParticles>()) glow->Activate();
    e.step(120);  // the glows full
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL098Glow1280x720)->Unit(benchmark::kMillisecond);

// L099 at its busiest: the doctor at the bed with the pain board up, the frame split with the
// outside view of the bed slid in, the drip hanging.
void BM_RenderL099DoctorAtBed1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L099::Container::HospitalizedContainer>(state, e, "L099", 200);  // in "Interaction"
    if (!model) return;
    model->DoctorState.SetValue(Codes::Levels::L099::EDoctorState::Coming);
    e.step(240);  // he has walked in and holds up the board; the frame has split
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL099DoctorAtBed1280x720)->Unit(benchmark::kMillisecond);

// L102 loaded with `first` as the chain's first minigame and played `frames` frames; false (the
// benchmark skipped) when the level has no flow.
bool L102From(benchmark::State& state, engine::HeadlessEngine& e, Codes::Levels::L102::Container::EMiniGame first, int frames) {
    LoadLevel(e, "L102");
    auto* flow = engine::FindObjectOfType<Codes::Levels::L102::L102LevelFlow>();
    if (!flow) {
        state.SkipWithError("L102 has no flow");
        return false;
    }
    flow->initialGame = first;
    e.step(frames);
    return true;
}

// L102's day activity: Adam's thinking bubble open, the movie sliding in over the hike (both
// pictures cut at the bubble's paper), beside the split frame's phone and its finance rows.
void BM_RenderL102DayActivity1280x720(benchmark::State& state) {
    using namespace Codes::Levels::L102::Container;
    SeededLevelEngine level;
    // "Interaction" at 1.5 s, Vickey's question for 2 s, the bubble open.
    if (!L102From(state, level.e, EMiniGame::DayActivity, 60 * 5)) return;
    Command::ChangeSelectionCommand right(engine::Vector2(1, 0));
    PaycheckContainer::Container()->SendCommand(right);
    level.e.step(20);  // a third of the slide
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL102DayActivity1280x720)->Unit(benchmark::kMillisecond);

// L102's bag shopping: the inner split opened full (its content drawn over the whole minigame
// frame), the three bags, both hands and the objection bubble over it, beside the phone.
void BM_RenderL102Shopping1280x720(benchmark::State& state) {
    using namespace Codes::Levels::L102::Container;
    SeededLevelEngine level;
    // "Interaction" at 1.5 s, the split full 1 s later, her hand on a bag.
    if (!L102From(state, level.e, EMiniGame::Shopping, 60 * 4)) return;
    Command::InteractSelectionCommand press(true);
    PaycheckContainer::Container()->SendCommand(press);
    level.e.step(15);  // the objection bubble open
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL102Shopping1280x720)->Unit(benchmark::kMillisecond);

// L102's slot machine with its five reels at full speed, their tiles drawn through the window's
// mask, beside the phone and its rows.
void BM_RenderL102Slots1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    if (!L102From(state, e, Codes::Levels::L102::Container::EMiniGame::SlotsGame, 240)) return;  // in its Interaction
    for (auto* slots : engine::FindObjectsOfType<Codes::Levels::L102::MiniGames::SlotsMiniGameController>()) {
        slots->AddCredits(5);
        slots->spinTime = 1000.0f;  // the reels keep turning while the frames are timed
        slots->SpinReels();
    }
    e.step(60);  // full speed
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL102Slots1280x720)->Unit(benchmark::kMillisecond);

// L102 at its busiest: on the shelf with the inner split's second view open (its content and the
// products and hand drawn by their own pixel programs), the phone's finance rows beside it.
void BM_RenderL102Shelf1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L102::Container::PaycheckContainer>(state, e, "L102", 780);  // the shelf's hand over its products
    if (!model) return;
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL102Shelf1280x720)->Unit(benchmark::kMillisecond);

// L104 at its busiest: 1.5 s into the face dance, the backdrop and its light shown, two faces in
// the air over the two frames.
void BM_RenderL104Dance1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L104::Container::CeremonyInvitationContainer>(state, e, "L104", 240);  // in "Interaction"
    if (!model) return;
    Codes::Levels::L104::Container::Command::StartFaceDanceCommand start;
    Codes::Levels::L104::Container::CeremonyInvitationContainer::Container()->SendCommand(start);
    e.step(90);
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL104Dance1280x720)->Unit(benchmark::kMillisecond);

// L100 at its busiest: the pain pulse held at its peak, the whole frame blurred and its edges
// darkened while the opening picture dissolves over the gallery.
void BM_RenderL100Pulse1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L100::Container::LookBackLifeContainer>(state, e, "L100", 90);  // in the pulse's hold
    if (!model) return;
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL100Pulse1280x720)->Unit(benchmark::kMillisecond);

// L100's painting close-up: the MiddleAge painting over the gallery view, its fill drawn through
// its dissolve material, the stickers' zones and the hand rising with its arm.
void BM_RenderL100CloseUp1280x720(benchmark::State& state) {
    SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    auto* model = LevelModel<Codes::Levels::L100::Container::LookBackLifeContainer>(state, e, "L100", 1200);  // in "Interaction"
    if (!model) return;
    namespace L100 = Codes::Levels::L100::Container;
    L100::Command::SwitchAdamStateCommand look(Codes::Levels::L100::EAdamState::LookingAtPainting);
    L100::LookBackLifeContainer::Container()->SendCommand(look);
    L100::Command::ActivatePaintingCommand show(L100::Event::NotifyActivatePaintingArgs{0});
    L100::LookBackLifeContainer::Container()->SendCommand(show);
    e.step(180);
    TimeRedraws(state);
}
BENCHMARK(BM_RenderL100CloseUp1280x720)->Unit(benchmark::kMillisecond);

}  // namespace

namespace bench {

// Every level's busiest frame at 1280x720 and 1920x1080, and the crowd's at 1280x720: the levels
// come from the game's own list (as the played frames do). Registered from main, after every
// builder has marked its scene.
void RegisterRenderBusiestBenchmarks() {
    std::vector<std::string> scenes = PlayedLevels();
    scenes.push_back("BenchCrowd1000");
    for (const std::string& name : scenes) {
        benchmark::RegisterBenchmark(("BM_RenderBusiest1280x720/" + name).c_str(),
                                     [name](benchmark::State& s) { LevelBusiestFrame(s, name, false); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_RenderBusiestWindowed1280x720/" + name).c_str(),
                                     [name](benchmark::State& s) { LevelBusiestFrame(s, name, true); })
            ->Unit(benchmark::kMillisecond);
        // As on machines of 1, 2, 3 and 4 cores.
        for (int workers : {0, 1, 2, 3})
            benchmark::RegisterBenchmark(("BM_RenderBusiest1280x720/" + name + "/workers:" + std::to_string(workers)).c_str(),
                                         [name, workers](benchmark::State& s) { LevelBusiestFrame(s, name, false, workers); })
                ->Unit(benchmark::kMillisecond);
        if (name == "BenchCrowd1000") continue;
        benchmark::RegisterBenchmark(("BM_RenderBusiest1920x1080/" + name).c_str(),
                                     [name](benchmark::State& s) { LevelBusiestFrame(s, name, false, -1, 1920, 1080); })
            ->Unit(benchmark::kMillisecond);
        for (int workers : {1, 2, 3})
            benchmark::RegisterBenchmark(("BM_RenderBusiest1920x1080/" + name + "/workers:" + std::to_string(workers)).c_str(),
                                         [name, workers](benchmark::State& s) {
                                             LevelBusiestFrame(s, name, false, workers, 1920, 1080);
                                         })
                ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
