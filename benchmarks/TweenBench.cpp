// Tween hot paths beyond plain moves: looping sequences with callbacks, physics-step tweens,
// authored-curve eases, and curve-path lookups.
#include <benchmark/benchmark.h>

#include "engine/math/AnimationCurve.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/CurvePath.h"
#include "engine/tween/Tweens.h"

namespace {

// 500 looping sequences (move, interval, callback) and 500 step-clock moves with a curve ease.
void BM_TweenSequencesAndStepTweens(benchmark::State& state) {
    engine::HeadlessEngine e;
    int calls = 0;
    const engine::AnimationCurve curve{{0, 0}, {0.5f, 1.2f}, {1, 1}};
    for (int i = 0; i < 500; ++i) {
        auto& a = engine::GameObject::Create("Sequenced");
        engine::Sequence s = engine::tween::NewSequence();
        s.Append(engine::tween::LocalMoveX(a.transform(), 3, 0.5f))
            .AppendInterval(0.25f)
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
        auto& b = engine::GameObject::Create("Stepped");
        engine::tween::LocalMoveY(b.transform(), 2, 1.0f)
            .SetEase(curve)
            .SetUpdate(engine::UpdateClock::FixedStep)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    e.step();
    for (auto _ : state) e.step();
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenSequencesAndStepTweens);

// Position lookups along a measured 10-segment Bézier path.
void BM_CurvePathPositionAt(benchmark::State& state) {
    engine::HeadlessEngine e;
    auto& path = engine::GameObject::Create("Path").AddComponent<engine::CurvePath>();
    std::vector<engine::Vector3> points;
    for (int i = 0; i <= 30; ++i) points.emplace_back(static_cast<float>(i), (i % 3 == 1) ? 2.0f : 0.0f, 0.0f);
    path.SetPoints(points, engine::CurvePathKind::Bezier);
    float t = 0, sum = 0;
    for (auto _ : state) {
        sum += path.PositionAt(t).x;
        t += 0.001f;
        if (t > 1) t = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurvePathPositionAt);

}  // namespace
