// 2D navigation: 50 agents with avoidance walking between the corners of a 40 x 20 map with a
// few obstacles (one headless frame per iteration: the crowd's step and every agent's update;
// each agent that arrives is sent on outside the timed frame; heap allocations per frame are
// counted), and the map's rebuild.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

constexpr int kAgents = 50;

engine::NavMap2D& FortyByTwentyMap() {
    auto& map = engine::GameObject::Create("Floor").AddComponent<engine::NavMap2D>();
    map.SetOutline({{{-20, -10}, {20, -10}, {20, 10}, {-20, 10}}});
    map.SetAgentRadius(0.3f);
    const engine::Vector2 boxes[][2] = {{{-8, 0}, {2, 8}}, {{0, 4}, {6, 2}}, {{0, -5}, {3, 3}}, {{9, 0}, {2, 10}},
                                        {{-14, 6}, {4, 1}}, {{14, -6}, {4, 1}}};
    for (const auto& b : boxes) {
        auto& go = engine::GameObject::Create("Box");
        go.transform().SetPosition(engine::Vector3(b[0].x, b[0].y, 0));
        go.AddComponent<engine::BoxCollider2D>().SetSize(b[1]);
        go.AddComponent<engine::NavObstacle2D>();
    }
    return map;
}

void BM_Navigation50AgentsOn40x20Map(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::NavMap2D& map = FortyByTwentyMap();
    const std::vector<engine::Vector2> spots = {{-18, -8}, {18, 8}, {-18, 8}, {18, -8}, {0, 0}, {-4, 8}, {4, -8}};
    std::vector<engine::NavAgent2D*> agents;
    std::vector<size_t> next(kAgents);
    for (int i = 0; i < kAgents; ++i) {
        auto& go = engine::GameObject::Create("Agent" + std::to_string(i));
        go.transform().SetPosition(engine::Vector3(-18.0f + 0.7f * static_cast<float>(i % 10),
                                                   -8.0f + 3.5f * static_cast<float>(i / 10), 0));
        auto& agent = go.AddComponent<engine::NavAgent2D>();
        agent.SetMap(&map);
        agent.SetAvoidRadius(0.3f);
        agent.SetMaxSpeed(3.0f);
        next[static_cast<size_t>(i)] = static_cast<size_t>(i) % spots.size();
        agents.push_back(&agent);
    }
    // The map is built; the obstacles' colliders go off so the physics world's step (measured
    // elsewhere) stays out of the figure. A disabled collider does not touch a built map.
    map.polygonCount();
    for (auto* c : engine::FindObjectsOfType<engine::BoxCollider2D>()) c->SetEnabled(false);
    auto sendOn = [&] {
        for (size_t i = 0; i < agents.size(); ++i)
            if (!agents[i]->hasPath()) {
                next[i] = (next[i] + 1) % spots.size();
                agents[i]->SetDestination(spots[next[i]]);
            }
    };
    sendOn();
    for (int i = 0; i < 120; ++i) {  // warm up: paths planned, the crowd under way
        e.step();
        sendOn();
    }

    double seconds = 0;
    std::uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        std::uint64_t before = bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        e.step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::AllocationCount() - before;
        ++frames;
        state.PauseTiming();
        sendOn();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = benchmark::Counter(seconds * 1e6 / static_cast<double>(frames));
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.SetItemsProcessed(frames * kAgents);
}
BENCHMARK(BM_Navigation50AgentsOn40x20Map);

// The argument is the cell size in hundredths of a unit.
void BM_NavMapRebuild40x20(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::NavMap2D& map = FortyByTwentyMap();
    map.SetCellSize(static_cast<float>(state.range(0)) / 100.0f);
    map.Refresh();
    for (auto _ : state) {
        map.Refresh();
        benchmark::DoNotOptimize(map.polygonCount());
    }
    state.counters["polygons"] = benchmark::Counter(map.polygonCount());
}
BENCHMARK(BM_NavMapRebuild40x20)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
