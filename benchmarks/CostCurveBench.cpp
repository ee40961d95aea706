// How costs grow with the amount of work: destroying many objects with physics (2D and 3D) in
// one frame, and trigger pairs whose movers move every step, each at x1, x4 and x16 of a base
// amount (the 2D ones at x64 too, past the knee where the work outgrows the caches). A linear
// cost shows as a steady `items_per_second` across them.
#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

namespace {

class CurveTriggerCounter : public engine::Component {
public:
    int enters = 0, exits = 0, stays = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++enters; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++exits; }
    void OnTriggerStay2D(engine::Collider2D&) override { ++stays; }
};

// N objects, each with a dynamic body and a box collider, without gravity on a grid, two by two
// overlapping (N / 2 touching pairs): roots (/0), all children of one parent (/1), or roots whose
// collider came before the body and has a shared material, each moved in the frame it is
// destroyed in (/2: every collider waits for the next report and is on the material list). One
// iteration destroys them all and steps the frame that frees them (the time of that frame alone).
void BM_DestroyObjectsWithBodies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool children = state.range(1) == 1;
    const bool movedWithMaterial = state.range(1) == 2;
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    for (auto _ : state) {
        engine::HeadlessEngine e;
        engine::GameObject* parent = children ? &engine::GameObject::Create("Parent") : nullptr;
        std::vector<engine::GameObject*> made;
        made.reserve(static_cast<size_t>(count));
        auto at = [](int i, float shift) {
            // Two by two overlapping (a touching pair each), the pairs apart.
            return engine::Vector3{static_cast<float>(i % 200) * 1.5f + (i % 2 ? -0.1f : 0.0f) + shift,
                                   static_cast<float>(i / 200) * 3.0f, 0};
        };
        for (int i = 0; i < count; ++i) {
            auto& go = engine::GameObject::Create("Body");
            if (parent) go.transform().SetParent(&parent->transform(), false);
            go.transform().SetPosition(at(i, 0.0f));
            if (movedWithMaterial) {
                go.AddComponent<engine::BoxCollider2D>().SetSharedMaterial(material);
                go.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
            } else {
                go.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
                go.AddComponent<engine::BoxCollider2D>();
            }
            made.push_back(&go);
        }
        e.step(1, engine::Time::fixedDeltaTime());
        if (movedWithMaterial) {
            for (int i = 0; i < count; ++i) made[static_cast<size_t>(i)]->transform().SetPosition(at(i, 0.05f));
            e.step(1, engine::Time::fixedDeltaTime());
            for (int i = 0; i < count; ++i) made[static_cast<size_t>(i)]->transform().SetPosition(at(i, 0.1f));
        }
        const auto start = std::chrono::steady_clock::now();
        for (engine::GameObject* go : made) engine::Destroy(go);
        e.step(1, engine::Time::fixedDeltaTime());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The same in the 3D world: N objects, each with a body without gravity and a box collider, on
// a grid, two by two overlapping (N / 2 touching pairs), destroyed in one frame.
void BM_DestroyObjectsWith3DBodies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::HeadlessEngine e;
        std::vector<engine::GameObject*> made;
        made.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto& go = engine::GameObject::Create("Body");
            go.transform().SetPosition({static_cast<float>(i % 200) * 1.5f + (i % 2 ? -0.1f : 0.0f),
                                        static_cast<float>(i / 200) * 3.0f, 0});
            go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
            go.AddComponent<engine::BoxCollider>();
            made.push_back(&go);
        }
        e.step(2, engine::Time::fixedDeltaTime());
        const auto start = std::chrono::steady_clock::now();
        for (engine::GameObject* go : made) engine::Destroy(go);
        e.step(1, engine::Time::fixedDeltaTime());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// How far the moving trigger pairs' mover i stands from its zone's middle in step tick: every
// circle moves each step; one in four swings out of its zone and back.
float MoverOffset(int tick, size_t i) {
    const float phase = static_cast<float>((tick + static_cast<int>(i)) % 40) / 40.0f;
    const float reach = i % 4 == 0 ? 3.0f : 0.5f;
    return (phase < 0.5f ? phase : 1.0f - phase) * 2.0f * reach;
}

// N trigger zones, each with a kinematic circle that moves to and fro through it every step:
// a quarter of the circles leave their zone and come back each cycle, so pairs begin and end
// while the others stay. One fixed step per iteration (the moves set before it not timed).
void BM_MovingTriggerPairs(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::HeadlessEngine e;
    std::vector<engine::Rigidbody2D*> movers;
    std::vector<engine::Vector2> homes;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 100) * 10.0f;
        const float y = static_cast<float>(i / 100) * 10.0f;
        auto& zone = engine::GameObject::Create("Zone");
        zone.transform().SetPosition({x, y, 0});
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.SetSize({2, 2});
        box.SetIsTrigger(true);
        auto& mover = engine::GameObject::Create("Mover");
        mover.transform().SetPosition({x, y, 0});
        auto& rb = mover.AddComponent<engine::Rigidbody2D>();
        rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
        mover.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
        mover.AddComponent<CurveTriggerCounter>();
        movers.push_back(&rb);
        homes.push_back({x, y});
    }
    const double step = engine::Time::fixedDeltaTime();
    e.step(1, step);
    int tick = 0;
    auto move = [&] {
        ++tick;
        for (size_t i = 0; i < movers.size(); ++i) {
            movers[i]->MovePosition({homes[i].x + MoverOffset(tick, i), homes[i].y});
        }
    };
    for (int i = 0; i < 40; ++i) {
        move();
        e.step(1, step);
    }
    for (auto _ : state) {
        move();
        const auto start = std::chrono::steady_clock::now();
        e.step(1, step);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["pairs"] = count;
}

// The same zones and movers as BM_MovingTriggerPairs, in a bare Box2D world with no game object,
// no engine and no trigger pairs of ours: the floor that Box2D's own step sets, and how it grows.
// (Each zone a static body with a 2 x 2 sensor box, each mover a kinematic body with a circle of
// radius 0.4, moved by its velocity as a kinematic move is.)
void BM_MovingTriggerPairsBox2DOnly(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0.0f, 0.0f));
    std::vector<b2Body*> movers;
    std::vector<b2Vec2> homes;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 100) * 10.0f;
        const float y = static_cast<float>(i / 100) * 10.0f;
        b2BodyDef zoneDef;
        zoneDef.position.Set(x, y);
        b2PolygonShape box;
        box.SetAsBox(1.0f, 1.0f);
        b2FixtureDef zoneFixture;
        zoneFixture.shape = &box;
        zoneFixture.isSensor = true;
        zoneFixture.density = 1.0f;
        world.CreateBody(&zoneDef)->CreateFixture(&zoneFixture);
        b2BodyDef moverDef;
        moverDef.type = b2_kinematicBody;
        moverDef.position.Set(x, y);
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        b2FixtureDef moverFixture;
        moverFixture.shape = &circle;
        moverFixture.density = 1.0f;
        b2Body* mover = world.CreateBody(&moverDef);
        mover->CreateFixture(&moverFixture);
        movers.push_back(mover);
        homes.push_back({x, y});
    }
    const float step = static_cast<float>(engine::TimeState{}.fixedDeltaTime);  // the engine's own fixed step
    world.Step(step, 8, 3);
    int tick = 0;
    auto move = [&] {
        ++tick;
        for (size_t i = 0; i < movers.size(); ++i) {
            const b2Vec2 to(homes[i].x + MoverOffset(tick, i), homes[i].y);
            movers[i]->SetLinearVelocity((1.0f / step) * (to - movers[i]->GetPosition()));
        }
    };
    for (int i = 0; i < 40; ++i) {
        move();
        world.Step(step, 8, 3);
    }
    for (auto _ : state) {
        move();
        const auto start = std::chrono::steady_clock::now();
        world.Step(step, 8, 3);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["pairs"] = count;
}

}  // namespace

BENCHMARK(BM_DestroyObjectsWithBodies)
    ->ArgsProduct({{1000, 4000, 16000, 64000}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DestroyObjectsWith3DBodies)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_MovingTriggerPairs)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovingTriggerPairsBox2DOnly)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
