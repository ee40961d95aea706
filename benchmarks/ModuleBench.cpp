// Costs of the engine modules the levels lean on: trigger pairs in the physics step and
// reactive-property writes.
#include <benchmark/benchmark.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

namespace {

class TriggerCounter : public engine::Component {
public:
    int stays = 0;
    void OnTriggerStay2D(engine::Collider2D&) override { ++stays; }
};

// 1000 overlapping trigger pairs (a kinematic body in each trigger), one fixed step per iteration.
void BM_Physics1000TriggerPairs(benchmark::State& state) {
    engine::HeadlessEngine e;
    for (int i = 0; i < 1000; ++i) {
        // The pairs stand in a grid of 50 columns and 20 rows, 10 units apart: pair 73 is at x =
        // 230, y = 10. The boxes are only 2 wide, so a mover overlaps its own zone and no other.
        float x = static_cast<float>(i % 50) * 10.0f;
        float y = static_cast<float>(i / 50) * 10.0f;
        auto& zone = engine::GameObject::Create("Zone");
        zone.transform().SetPosition({x, y, 0});
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.SetSize({2, 2});
        box.SetIsTrigger(true);
        auto& mover = engine::GameObject::Create("Mover");
        mover.transform().SetPosition({x + 0.5f, y, 0});
        mover.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        mover.AddComponent<engine::CircleCollider2D>();
        mover.AddComponent<TriggerCounter>();
    }
    // One frame of exactly one fixed step.
    double step = engine::Time::fixedDeltaTime();
    // The first step finds the overlaps before the timing starts, so the timed steps handle pairs
    // that are already touching.
    e.step(1, step);
    for (auto _ : state) e.step(1, step);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Physics1000TriggerPairs);

void BM_ReactiveWrites1000With3Subscribers(benchmark::State& state) {
    engine::HeadlessEngine e;
    engine::ReactiveProperty<int> value(0);
    long long sum = 0;
    std::vector<engine::Disposable> subs;
    for (int i = 0; i < 3; ++i) subs.push_back(value.Subscribe([&sum](int v) { sum += v; }));
    // The property holds 0 and the writes start at 1 and count up, so no write repeats the value
    // already held and each one is a change for the three subscribers.
    int next = 1;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) value.SetValue(next++);
    }
    // Without this the compiler could drop the sum, and with it the subscribers' work.
    benchmark::DoNotOptimize(sum);
    for (auto& s : subs) s.Dispose();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReactiveWrites1000With3Subscribers);

}  // namespace

#include "engine/tween/Tweens.h"

namespace {
// 1000 running position tweens, one frame per iteration.
void BM_Tweens1000Running(benchmark::State& state) {
    engine::HeadlessEngine e;
    for (int i = 0; i < 1000; ++i) {
        auto& go = engine::GameObject::Create("Tweened");
        // A leg takes 1000 s and the loops are endless, so no tween finishes during the run and
        // all 1000 stay active.
        engine::tween::Move(go.transform(), engine::Vector3(100, 0, 0), 1000.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // The first frame is played untimed, which keeps the tweens' start out of the figure.
    e.step();
    for (auto _ : state) e.step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens1000Running);
}  // namespace
