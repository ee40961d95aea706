// The frame loop's own cost: per-frame calls, Ref liveness tests, object churn, settings saves.
#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

// The least a component can do in a frame, so the time measured is mostly the engine's cost of
// calling Update.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_FramePerComponent(benchmark::State& state) {
    engine::HeadlessEngine e;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("T").AddComponent<Ticker>();
    // Both frames run before the baseline is read, which keeps the work of starting the new
    // components out of the count.
    e.step();
    e.step();
    const auto before = bench::AllocationCount();
    for (auto _ : state) e.step();
    // Taken before the counter entry is added, since that allocates too. A single allocation in
    // 1000 frames gives 0.001, enough to fail the run below.
    const double perFrame = double(bench::AllocationCount() - before) / double(state.iterations());
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > 0) state.SkipWithError("a steady-state frame of the kernel allocates");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FramePerComponent)->Arg(1)->Arg(100)->Arg(10000);

// No object is destroyed here, so each test sees a living target. The refs are declared after the
// engine and so go away before it.
void BM_RefLiveness(benchmark::State& state) {
    engine::HeadlessEngine e;
    std::vector<engine::Ref<engine::GameObject>> refs;
    for (int i = 0; i < 1000; ++i) refs.emplace_back(engine::GameObject::Create("R"));
    for (auto _ : state) {
        int alive = 0;
        for (auto& r : refs) alive += r ? 1 : 0;
        benchmark::DoNotOptimize(alive);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RefLiveness);

void BM_CreateDestroy1000(benchmark::State& state) {
    engine::HeadlessEngine e;
    for (auto _ : state) {
        // Creation and destruction fall in the same frame; the step after the loop lets the engine
        // free the batch, so objects don't pile up over the iterations.
        for (int i = 0; i < 1000; ++i) engine::Destroy(engine::GameObject::Create("C").AddComponent<Ticker>().gameObject());
        e.step();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateDestroy1000);

void BM_SettingsSave100Keys(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "moments-bench-store";
    // Clears what an interrupted run may have left, so the store starts without saved keys.
    std::filesystem::remove_all(dir);
    {
        // Save() hands the changes to the store's writer thread: this is what a frame pays.
        engine::SettingsStore store(dir);
        int round = 0;
        for (auto _ : state) {
            // Adding the round changes every value each time: key5 is 5 in round 0 and 6 in round
            // 1, so each save has 100 changes to hand over.
            for (int i = 0; i < 100; ++i) store.SetInt("key" + std::to_string(i), round + i);
            store.Save();
            ++round;
        }
    }
    // Comes after the inner scope, so the store is destroyed before its folder is deleted.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsSave100Keys);

}  // namespace

namespace bench {
void RegisterPlayedFrameBenchmarks();
void RegisterRenderBusiestBenchmarks();
}

// Benchmarks registered from lists the game builds at start-up come after static initialisation.
int main(int argc, char** argv) {
    bench::RegisterRenderBusiestBenchmarks();
    bench::RegisterPlayedFrameBenchmarks();
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the flags it knows out of argv; anything left over ends the run
    // with 1 before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
