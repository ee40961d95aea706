// Steady particle frames allocate nothing: a stream bouncing on a box, its reports heard, a
// trigger zone calling back, a force field pulling. This executable counts every operator new
// of the test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

class Heard : public Component, public ParticleCollisionReceiver, public ParticleTriggerReceiver {
public:
    ENGINE_TYPE_NAME(Heard)
    void OnParticleCollision(GameObject& other) override { ++hits; }
    void OnParticleTrigger() override {
        auto& ps = *GetComponent<ParticleSystem>();
        ps.GetTriggerParticles(ParticleSystemTriggerEventType::Enter, entered);
        for (Particle& p : entered) p.remainingLifetime = 0.1f;
        ps.SetTriggerParticles(ParticleSystemTriggerEventType::Enter, entered);
        ++triggers;
    }
    std::vector<Particle> entered;
    int hits = 0, triggers = 0;
};

TEST(ParticleAllocationTest, SteadyFramesOfACollidingTriggeringStreamAllocateNothing) {
    HeadlessEngine e;
    auto& floor = GameObject::Create("Floor");
    floor.AddComponent<BoxCollider2D>().SetSize({10, 1});
    auto& zoneGo = GameObject::Create("Zone");
    zoneGo.transform().SetPosition({3, 2, 0});
    auto& zone = zoneGo.AddComponent<BoxCollider2D>();
    zone.SetIsTrigger(true);
    zone.SetSize({2, 6});
    auto& fieldGo = GameObject::Create("Field");
    fieldGo.transform().SetPosition({-3, 1, 0});
    fieldGo.AddComponent<ParticleSystemForceField>().radius = 3.0f;

    auto& go = GameObject::Create("Water");
    go.transform().SetPosition({0, 4, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    auto& heard = go.AddComponent<Heard>();
    heard.entered.reserve(1000);  // the caller's own buffer, sized once
    ps.main.useAutoRandomSeed = false;  // one fixed stream: its buffers reach their sizes in the warm-up
    ps.main.randomSeed = 7;
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.main.gravityModifier = 1.0f;
    ps.main.startLifetime = 2.0f;
    ps.main.startSpeed = 3.0f;
    ps.emission.rateOverTime = 400.0f;
    ps.emission.SetBursts({{0.5f, 20.0f, 0, 0.25f, 1.0f}});
    ps.shape.shapeType = ParticleSystemShapeType::Circle;
    ps.collision.enabled = true;
    ps.collision.bounce = 0.5f;
    ps.trigger.enabled = true;
    ps.trigger.inside = ParticleSystemOverlapAction::Ignore;
    ps.trigger.enter = ParticleSystemOverlapAction::Callback;
    ps.trigger.AddCollider(zone);
    ps.AddCollisionListener(LiveHandler<void(GameObject&)>::Bind(&floor, [](GameObject&) {}));
    e.step(300);  // 5 s: the stream, its reports and its buffers at their sizes
    int hits = heard.hits, triggers = heard.triggers;
    testing_support::AllocationScope scope;
    e.step(100);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GT(heard.hits - hits, 50);
    EXPECT_GT(heard.triggers - triggers, 50);
}

}  // namespace

namespace {

// A burst played with its children (a bill's puff, a house's sparkle: played at every health
// change) and paused, stopped and cleared again walks the systems in place: nothing allocated.
TEST(ParticleAllocationTest, PlayingPausingStoppingAndClearingWithChildrenAllocateNothing) {
    HeadlessEngine e;
    auto& root = GameObject::Create("Puff");
    auto& puff = root.AddComponent<ParticleSystem>();
    auto& child = GameObject::Create("Sparks");
    child.transform().SetParent(&root.transform());
    auto& sparks = child.AddComponent<ParticleSystem>();
    auto& grandchild = GameObject::Create("Smoke");
    grandchild.transform().SetParent(&child.transform());
    auto& smoke = grandchild.AddComponent<ParticleSystem>();
    grandchild.SetActive(false);
    e.step(2);
    testing_support::AllocationScope window;
    puff.Play();
    const bool allPlaying = puff.isPlaying() && sparks.isPlaying() && smoke.isPlaying();
    puff.Pause();
    const bool allPaused = puff.isPaused() && sparks.isPaused() && smoke.isPaused();
    puff.Stop();
    puff.Clear();
    const long long count = window.count();
    EXPECT_TRUE(allPlaying) << "the children, an inactive one among them, play with the system";
    EXPECT_TRUE(allPaused);
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_EQ(count, 0);
}

}  // namespace
