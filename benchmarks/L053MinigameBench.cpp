// Level L053's two minigame moments drawn at 1280 x 720: the circuit board open in the split (the
// screwdriver on its first screw) and a hotline call at its first node (the handset close-up and
// the map's bubble with the map camera's picture). `ms_per_frame` is the drawn frame's wall time,
// `allocs_per_frame` the heap allocations of each drawn frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "AllocationCounter.h"
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/testing/HeadlessEngine.h"
#include "LevelEngine.h"

namespace {

using namespace Codes::Levels::L053::Container;

void L053MinigameFrame(benchmark::State& state, bool hotline) {
    bench::SeededLevelEngine level;
    engine::HeadlessEngine& e = level.e;
    bench::LoadLevel(e, "L053");
    e.step(599);
    auto send = [](auto&& command) { WaitForNetworkContainer::Container()->SendCommand(command); };
    if (hotline) {
        send(Command::SwitchHandStateCommand(EHandState::Dialing));
        e.step(120);
        send(Command::SwitchActiveNodeCommand(0));
        send(Command::SwitchPhoneStateCommand(EPhoneState::CallingCustomerService));
        e.step(240);
    } else {
        send(Command::SwitchHandStateCommand(EHandState::Wiring));
        e.step(180);
    }
    auto draw = [] {
        const auto start = std::chrono::steady_clock::now();
        engine::FrameRender::Render();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    draw();
    draw();
    double total = 0.0;
    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) total += draw();
    const double allocs = static_cast<double>(bench::AllocationCount() - allocsBefore);
    state.counters["ms_per_frame"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = engine::Graphics::lastFrameDrawCalls();
    state.counters["allocs_per_frame"] = benchmark::Counter(allocs, benchmark::Counter::kAvgIterations);
}

void BM_L053BoardFrame1280x720(benchmark::State& state) { L053MinigameFrame(state, false); }
void BM_L053HotlineFrame1280x720(benchmark::State& state) { L053MinigameFrame(state, true); }
BENCHMARK(BM_L053BoardFrame1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_L053HotlineFrame1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
