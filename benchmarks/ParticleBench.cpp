// Particle systems: one step of 10 000 live particles bouncing inside a walled box among 50
// static colliders (ms per frame), with the colliders hit reported once per frame each;
// `allocs_per_frame` must be 0 (the run fails otherwise).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/physics/Collider2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

using namespace engine;

class HitCounter : public Component, public ParticleCollisionReceiver {
public:
    ENGINE_TYPE_NAME(HitCounter)
    void OnParticleCollision(GameObject&) override { ++reports; }
    long long reports = 0;
};

void Box(const char* name, const Vector2& at, const Vector2& size) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition({at.x, at.y, 0});
    go.AddComponent<BoxCollider2D>().SetSize(size);
}

void BM_Particles10000Colliding50(benchmark::State& state) {
    HeadlessEngine e;
    // A 60 x 30 room (4 walls) with 46 pillars of 1 x 1 inside.
    Box("Floor", {0, -15.5f}, {62, 1});
    Box("Ceiling", {0, 15.5f}, {62, 1});
    Box("Left", {-30.5f, 0}, {1, 32});
    Box("Right", {30.5f, 0}, {1, 32});
    for (int i = 0; i < 46; ++i) Box("Pillar", {-27.5f + static_cast<float>(i % 23) * 2.5f, i < 23 ? -6.0f : 6.0f}, {1, 1});
    auto& go = GameObject::Create("Spray");
    auto& ps = go.AddComponent<ParticleSystem>();
    auto& counter = go.AddComponent<HitCounter>();
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.main.useAutoRandomSeed = false;
    ps.main.maxParticles = 10000;
    ps.main.startLifetime = 1e6f;
    ps.main.startSpeed = 8.0f;
    ps.main.startSize = 0.1f;
    ps.main.gravityModifier = 1.0f;
    ps.emission.rateOverTime = 0.0f;
    ps.shape.shapeType = ParticleSystemShapeType::Circle;
    ps.shape.radius = 12.0f;
    ps.collision.enabled = true;
    ps.collision.bounce = 1.0f;  // nothing comes to rest
    ps.Emit(10000);
    for (int i = 0; i < 600; ++i) ps.Simulate(1.0f / 60.0f);  // 10 s: every buffer at its size

    std::uint64_t before = bench::AllocationCount();
    long long reports = counter.reports;
    for (auto _ : state) ps.Simulate(1.0f / 60.0f);
    std::uint64_t allocations = bench::AllocationCount() - before;
    double frames = static_cast<double>(state.iterations());
    state.counters["particles"] = ps.particleCount();
    state.counters["reports_per_frame"] = static_cast<double>(counter.reports - reports) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    if (allocations != 0) state.SkipWithError("a steady particle frame allocated");
    state.SetItemsProcessed(state.iterations() * ps.particleCount());
}
BENCHMARK(BM_Particles10000Colliding50)->Unit(benchmark::kMillisecond);

}  // namespace
