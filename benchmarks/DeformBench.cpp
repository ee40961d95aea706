// The mesh-deformer rebuild: 100 meshes of 17 x 17 vertices, each under a bend, a travelling
// sine wave and a scrolling noise (all three animated, so every mesh is rebuilt every frame),
// stepped one frame per iteration. Reports ns per vertex and the heap allocations of the steady
// state (which must be none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

// Each iteration covers 100 x 17 x 17 = 28,900 vertices, the figure both the item count and
// ns_per_vertex are worked out from.
constexpr int kMeshes = 100;
constexpr int kSide = 17;

// Builds a flat unit square centred on the origin, row by row, so vertex (i, j) has index j *
// kSide + i. Column 0 lands at x = -0.5, column 8 at 0 and column 16 at 0.5. Each call makes a new
// mesh, so no two objects share one.
std::shared_ptr<engine::Mesh> Grid() {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<engine::Vector3> v;
    std::vector<int> t;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            v.emplace_back(static_cast<float>(i) / (kSide - 1) - 0.5f, static_cast<float>(j) / (kSide - 1) - 0.5f, 0.0f);
    for (int j = 0; j + 1 < kSide; ++j)
        for (int i = 0; i + 1 < kSide; ++i) {
            int a = j * kSide + i;
            // Two triangles per cell, wound the same way: the cell at a = 0 gives 0, 17, 18 and
            // 18, 1, 0.
            for (int k : {a, a + kSide, a + kSide + 1, a + kSide + 1, a + 1, a}) t.push_back(k);
        }
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

void BM_Deform100Meshes289VerticesBendWaveNoise(benchmark::State& state) {
    engine::HeadlessEngine e;
    std::vector<engine::deform::ModifyObject*> objects;
    for (int n = 0; n < kMeshes; ++n) {
        auto& go = engine::GameObject::Create("Deformed");
        go.AddComponent<engine::MeshFilter>().SetSharedMesh(Grid());
        go.AddComponent<engine::MeshRenderer>();
        objects.push_back(&go.AddComponent<engine::deform::ModifyObject>());
        go.AddComponent<engine::deform::Bend>().SetAngle(20.0f + static_cast<float>(n % 7));
        auto& wave = go.AddComponent<engine::deform::SineWave>();
        wave.SetScale(0.05f);
        wave.SetSpeed(0.5f);
        auto& noise = go.AddComponent<engine::deform::Noise>();
        noise.SetStrength({0.02f, 0.02f, 0.0f});
        noise.SetFrequency(3.0f);
        noise.SetSpeed(1.0f);
    }
    const float dt = 1.0f / 60.0f;
    // One simulated second of steps before the counts are read, so what the first rebuilds
    // allocate stays out of the steady state.
    for (int warm = 0; warm < 60; ++warm)
        for (auto* o : objects) o->Step(dt);

    int before = objects[0]->rebuildCount();
    std::uint64_t allocationsBefore = bench::AllocationCount();
    double ns = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (auto* o : objects) o->Step(dt);
        // Summed by hand around the Step calls, so ns_per_vertex leaves out the benchmark loop's
        // own work.
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    // Read before any counter is set: adding an entry to state.counters allocates, and the count
    // covers the whole process.
    std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    double vertices = static_cast<double>(state.iterations()) * kMeshes * kSide * kSide;
    state.SetItemsProcessed(state.iterations() * kMeshes * kSide * kSide);
    state.counters["ns_per_vertex"] = ns / vertices;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The first object stands for all: its count must rise by exactly one per iteration, or the
    // time per vertex would include steps that did no rebuild.
    if (objects[0]->rebuildCount() - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a mesh was not rebuilt every frame");
    if (allocations != 0) state.SkipWithError("the steady-state deformer rebuild allocated on the heap");
}
BENCHMARK(BM_Deform100Meshes289VerticesBendWaveNoise);

}  // namespace
