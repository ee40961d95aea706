// The skeletal-animation update: 100 skeletons of 40 bones, each with two tracks (track 0
// mixing between two clips for the whole run, track 1 at half alpha over it), advanced one
// frame per iteration. Reports ns per bone and the heap allocations of the steady state
// (which must be none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

constexpr int kSkeletons = 100;
constexpr int kBones = 40;

// 40 bones in a tree, a slot with an attachment on every other bone, and three clips: Walk
// and Run key every bone's angle and half of the positions, Wave keys the upper half.
std::string FortyBoneSkeleton() {
    std::string bones = R"({"name": "b0"})";
    std::string slots, attachments;
    for (int i = 1; i < kBones; ++i) {
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string((i - 1) / 2) +
                 R"(", "position": [0.3, 0.2], "length": 0.3})";
        if (i % 2 == 0) {
            std::string n = std::to_string(i);
            slots += std::string(slots.empty() ? "" : ", ") + R"({"name": "s)" + n + R"(", "bone": "b)" + n + R"(", "attachment": "a)" + n + R"("})";
            attachments += std::string(attachments.empty() ? "" : ", ") + R"({"slot": "s)" + n + R"(", "name": "a)" + n +
                           R"(", "size": [0.2, 0.4]})";
        }
    }
    auto clip = [](const std::string& name, int from, float amplitude) {
        std::string timelines;
        for (int i = from; i < kBones; ++i) {
            std::string a = std::to_string(amplitude * static_cast<float>(i % 7 + 1));
            timelines += std::string(timelines.empty() ? "" : ", ") + R"({"bone": "b)" + std::to_string(i) +
                         R"(", "angle": [{"t": 0, "v": 0}, {"t": 0.5, "v": )" + a + R"(, "ease": [0.25, 0, 0.75, 1]}, {"t": 1, "v": 0}])";
            if (i % 2) timelines += R"(, "position": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [0.1, 0.05]}])";
            timelines += "}";
        }
        return R"({"name": ")" + name + R"(", "duration": 1, "bones": [)" + timelines + "]}";
    };
    return R"({"format": "moments-skeleton", "version": 1, "name": "Bench", "bones": [)" + bones + R"(], "slots": [)" +
           slots + R"(], "attachments": [)" + attachments + R"(], "clips": [)" + clip("Walk", 1, 5) + ", " +
           clip("Run", 1, -8) + ", " + clip("Wave", kBones / 2, 12) + "]}";
}

void BM_Skeletons100x40Bones2TracksMixing(benchmark::State& state) {
    engine::HeadlessEngine e;
    auto data = engine::SkeletonData::FromJson(FortyBoneSkeleton(), "Bench.json");
    std::vector<engine::SkeletonAnimation*> skeletons;
    for (int i = 0; i < kSkeletons; ++i) {
        auto& sk = engine::GameObject::Create("Skeleton").AddComponent<engine::SkeletonAnimation>();
        sk.SetSkeletonData(data);
        auto& s = sk.state();
        s.SetAnimation(0, "Walk", true);
        sk.Advance(0.1f + 0.01f * static_cast<float>(i));
        s.SetAnimation(0, "Run", true)->mixDuration = 1e9f;  // mixes for the whole run
        s.SetAnimation(1, "Wave", true)->alpha = 0.5f;
        skeletons.push_back(&sk);
    }
    const float dt = 1.0f / 60.0f;
    for (int warm = 0; warm < 120; ++warm)
        for (auto* sk : skeletons) sk->Advance(dt);

    std::uint64_t allocationsBefore = bench::AllocationCount();
    double ns = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (auto* sk : skeletons) sk->Advance(dt);
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    double bones = static_cast<double>(state.iterations()) * kSkeletons * kBones;
    state.SetItemsProcessed(state.iterations() * kSkeletons * kBones);
    state.counters["ns_per_bone"] = ns / bones;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("the steady-state skeleton update allocated on the heap");
}
BENCHMARK(BM_Skeletons100x40Bones2TracksMixing);

}  // namespace
