// The physics benchmark scenes, in microseconds per fixed step: "BenchPhysics1000" (1000 resting
// trigger pairs: a quiet step and its deliveries) and "BenchPhysicsPile1000" (1000 bodies dropped
// into a bin: the busy steps while they fall and settle, and the steps of the settled pile). The
// steady ones also count heap allocations per step (allocs_per_step, 0 expected).
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

namespace {

double FixedStep() { return engine::Time::fixedDeltaTime(); }

// Steps one frame of exactly one fixed step per iteration, counting the allocations.
void SteadySteps(benchmark::State& state, engine::HeadlessEngine& e) {
    std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) e.step(1, FixedStep());
    std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// One frame of exactly one fixed step per iteration, after the bodies came to rest.
void BM_BenchPhysics1000(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::SceneManager::LoadSceneNow("BenchPhysics1000");
    e.step(100, FixedStep());
    SteadySteps(state, e);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BenchPhysics1000)->Unit(benchmark::kMicrosecond);

// The mean of the first 500 steps after the drop (falling, piling up, settling); a fresh scene
// per iteration.
void BM_BenchPhysicsPile1000Drop(benchmark::State& state) {
    constexpr int kSteps = 500;
    for (auto _ : state) {
        engine::HeadlessEngine e;
        engine::SceneManager::LoadSceneNow("BenchPhysicsPile1000");
        auto start = std::chrono::steady_clock::now();
        e.step(kSteps, FixedStep());
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / kSteps);
    }
}
BENCHMARK(BM_BenchPhysicsPile1000Drop)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

// One step per iteration once the pile has come to rest (every body asleep, its contacts still
// reported as stays).
void BM_BenchPhysicsPile1000Settled(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::SceneManager::LoadSceneNow("BenchPhysicsPile1000");
    auto bodies = engine::FindObjectsOfType<engine::Rigidbody2D>();
    auto anyAwake = [&] {
        for (auto* rb : bodies)
            if (rb->IsAwake()) return true;
        return false;
    };
    for (int i = 0; i < 100 && anyAwake(); ++i) e.step(50, FixedStep());
    if (anyAwake()) state.SkipWithError("the pile did not come to rest within 5000 steps");
    SteadySteps(state, e);
}
BENCHMARK(BM_BenchPhysicsPile1000Settled)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace

namespace {

// "BenchDrops1000": the mean step of the first 300 steps (the drops fall, pour together and
// settle), and one step of the settled drops.
void BM_BenchDrops1000Settling(benchmark::State& state) {
    constexpr int kSteps = 300;
    for (auto _ : state) {
        engine::HeadlessEngine e;
        engine::SceneManager::LoadSceneNow("BenchDrops1000");
        auto start = std::chrono::steady_clock::now();
        e.step(kSteps, FixedStep());
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / kSteps);
    }
}
BENCHMARK(BM_BenchDrops1000Settling)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

void BM_BenchDrops1000Settled(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::SceneManager::LoadSceneNow("BenchDrops1000");
    auto bodies = engine::FindObjectsOfType<engine::Rigidbody2D>();
    auto awake = [&] {
        int n = 0;
        for (auto* rb : bodies) n += rb->IsAwake() ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 100 && awake() > 0; ++i) e.step(50, FixedStep());
    state.counters["awake_bodies"] = awake();
    SteadySteps(state, e);
}
BENCHMARK(BM_BenchDrops1000Settled)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
