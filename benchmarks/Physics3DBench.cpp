// The 3D physics step: 500 bodies falling onto a floor and settling there, and the same stacks at
// rest. Each step also reports its contacts (every resting pair is a collision stay).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

constexpr float kStep = 0.02f;

// A floor and 500 boxes falling into 100 stacks of 5 (a 10 x 10 grid, 2 apart, so that each
// stack is an island of its own), each box a little above the one below and turned a little.
std::vector<engine::Rigidbody*> BuildPile() {
    std::vector<engine::Rigidbody*> bodies;
    auto& floor = engine::GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    for (int i = 0; i < 500; ++i) {
        int x = i % 10, z = (i / 10) % 10, layer = i / 100;
        auto& go = engine::GameObject::Create("Body");
        go.transform().SetPosition({(static_cast<float>(x) - 4.5f) * 2.0f + 0.05f * static_cast<float>(layer),
                                    0.6f + 1.2f * static_cast<float>(layer), (static_cast<float>(z) - 4.5f) * 2.0f});
        go.transform().SetEulerAngles({0, 7.0f * static_cast<float>(layer), 0});
        go.AddComponent<engine::BoxCollider>();
        bodies.push_back(&go.AddComponent<engine::Rigidbody>());
    }
    return bodies;
}

// Each iteration: a fresh pile and its first 3 seconds (150 steps).
void BM_Physics3D500BodiesSettling(benchmark::State& state) {
    constexpr int kSteps = 150;
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::HeadlessEngine e;
            BuildPile();
            auto& world = engine::PhysicsWorld3D::Of(e.engine());
            world.Sync();
            state.ResumeTiming();
            for (int i = 0; i < kSteps; ++i) world.Step(kStep);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["s_per_step"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Physics3D500BodiesSettling)->Unit(benchmark::kMillisecond);

// The stacks after 10 seconds, at rest and mostly asleep: one step per
// iteration, and the heap allocations per step of the engine's side (C++ new) and of Bullet's
// allocator.
void BM_Physics3D500BodiesAfterSettling(benchmark::State& state) {
    bench::CountBulletAllocations();
    engine::HeadlessEngine e;
    auto bodies = BuildPile();
    auto& world = engine::PhysicsWorld3D::Of(e.engine());
    for (int i = 0; i < 500; ++i) world.Step(kStep);
    uint64_t news = bench::AllocationCount(), bullet = bench::BulletAllocationCount();
    int64_t steps = 0;
    for (auto _ : state) {
        world.Step(kStep);
        ++steps;
    }
    state.counters["engine_allocs_per_step"] =
        static_cast<double>(bench::AllocationCount() - news) / static_cast<double>(std::max<int64_t>(steps, 1));
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(bench::BulletAllocationCount() - bullet) / static_cast<double>(std::max<int64_t>(steps, 1));
    state.counters["s_per_step"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    int awake = 0;
    for (engine::Rigidbody* rb : bodies) awake += rb->IsSleeping() ? 0 : 1;
    state.counters["awake_bodies"] = awake;
}
BENCHMARK(BM_Physics3D500BodiesAfterSettling)->Unit(benchmark::kMicrosecond);

// Steps 50 to 150 of a second fall of the same bodies (put back where they started), while
// contacts come and go: the allocations of busy steps once the first fall has grown the
// containers on both sides.
void BM_Physics3D500BodiesBusyAllocations(benchmark::State& state) {
    bench::CountBulletAllocations();
    double engineAllocs = 0, bulletAllocs = 0;
    for (auto _ : state) {
        engine::HeadlessEngine e;
        auto bodies = BuildPile();
        std::vector<engine::Vector3> starts;
        std::vector<engine::Quaternion> turns;
        for (engine::Rigidbody* rb : bodies) {
            starts.push_back(rb->position());
            turns.push_back(rb->rotation());
        }
        auto& world = engine::PhysicsWorld3D::Of(e.engine());
        for (int i = 0; i < 300; ++i) world.Step(kStep);
        for (size_t k = 0; k < bodies.size(); ++k) {
            bodies[k]->transform().SetPositionAndRotation(starts[k], turns[k]);
            bodies[k]->SetVelocity({0, 0, 0});
            bodies[k]->SetAngularVelocity({0, 0, 0});
        }
        for (int i = 0; i < 50; ++i) world.Step(kStep);
        uint64_t news = bench::AllocationCount(), bullet = bench::BulletAllocationCount();
        for (int i = 0; i < 100; ++i) world.Step(kStep);
        engineAllocs = static_cast<double>(bench::AllocationCount() - news) / 100.0;
        bulletAllocs = static_cast<double>(bench::BulletAllocationCount() - bullet) / 100.0;
    }
    state.counters["engine_allocs_per_step"] = engineAllocs;
    state.counters["bullet_allocs_per_step"] = bulletAllocs;
}
BENCHMARK(BM_Physics3D500BodiesBusyAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
