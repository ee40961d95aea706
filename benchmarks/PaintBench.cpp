// Painting on textures: a pen stamp on a paint canvas, and a frame of the scratch card with the
// pointer held down and moving (a segment of stamps into the mask, then the progress measure).
#include <benchmark/benchmark.h>

#include <memory>

#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/scene/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintCanvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

void BM_PaintCanvasStamp512(benchmark::State& state) {
    engine::HeadlessEngine e;
    auto mesh = std::make_shared<engine::Mesh>();
    // Vertices and UVs pair up by index: the corner at (-1, 1) takes UV (0, 1), so v grows upwards
    // with y.
    mesh->SetVertices({{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}});
    mesh->SetUVs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    auto& go = engine::GameObject::Create("Paper");
    go.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    auto& canvas = go.AddComponent<engine::PaintCanvas>();
    canvas.paintTexture = std::make_shared<engine::Texture2D>(512, 512, engine::TextureFormat::RGBA32, false);
    engine::PaintBrush brush;
    brush.scale = 0.02f;
    float u = 0.1f;
    for (auto _ : state) {
        canvas.PaintUVDirect(brush, {u, 0.5f});
        // The stamp sweeps along the row at v 0.5, moving 0.01 each time, about 5 texels of the
        // 512, and restarts at 0.1 once u has passed 0.9.
        u = u > 0.9f ? 0.1f : u + 0.01f;
    }
}
BENCHMARK(BM_PaintCanvasStamp512)->Unit(benchmark::kMicrosecond);

void BM_ScratchStrokeFrame(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(640, 360, false);
    engine::SceneManager::LoadSceneNow("ScratchSample");
    e.step(2);
    // The scene must hold at least one ScratchManager, since front() on an empty result is
    // undefined.
    auto* manager = engine::FindObjectsOfType<Codes::Modules::ScratchPaint::ScratchManager>().front();
    // The stroke begins once, outside the timed loop, so the iterations only continue it.
    manager->StartDrawAtScreenPosition({230, 180});
    float x = 230;
    for (auto _ : state) {
        // x runs 230, 236 and so on to 416, as 410 still passes the test; the next frame then
        // moves 186 pixels back in the same stroke, against 6 in the others.
        x = x > 410 ? 230 : x + 6;
        manager->DrawAtScreenPosition({x, 180});
        e.step(1);
    }
}
BENCHMARK(BM_ScratchStrokeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
