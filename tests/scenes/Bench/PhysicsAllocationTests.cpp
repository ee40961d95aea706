// Steady physics steps allocate nothing: the resting trigger pairs of "BenchPhysics1000", a
// settled stack of bodies telling its collision stays, and bodies shuttling through triggers.
// This executable counts every operator new of the test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "scenes/Bench/BenchCounters.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

void Steps(HeadlessEngine& e, int n) { e.step(n, Time::fixedDeltaTime()); }

TEST(PhysicsAllocationTest, RestingTriggerPairsOfTheBenchSceneAllocateNothing) {
    HeadlessEngine e;
    SceneManager::LoadSceneNow("BenchPhysics1000");
    Steps(e, 100);  // the bodies fall asleep, the pairs and receivers are known
    long long stays = bench::Counts().triggerStays;
    testing_support::AllocationScope scope;
    Steps(e, 100);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(bench::Counts().triggerStays - stays, 100 * 1000) << "every zone heard its body every step";
}

TEST(PhysicsAllocationTest, SettledBodiesTellingCollisionStaysAllocateNothing) {
    HeadlessEngine e;
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<BoxCollider2D>().SetSize({40, 1});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 20; ++i) {
        GameObject& crate = GameObject::Create("Crate" + std::to_string(i));
        crate.transform().SetPosition({static_cast<float>(i % 10) * 1.5f - 7, 1.0f + static_cast<float>(i / 10), 0});
        bodies.push_back(&crate.AddComponent<Rigidbody2D>());
        crate.AddComponent<BoxCollider2D>();
        crate.AddComponent<bench::CollisionCounter>();
    }
    ASSERT_TRUE(e.stepUntil(
        [&] {
            for (Rigidbody2D* rb : bodies)
                if (rb->IsAwake()) return false;
            return true;
        },
        1000));
    Steps(e, 5);
    long long stays = bench::Counts().collisionStays;
    testing_support::AllocationScope scope;
    Steps(e, 100);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GE(bench::Counts().collisionStays - stays, 100 * 20);
}

// Turns its kinematic body round every 25 steps.
class Shuttle : public Component {
public:
    ENGINE_TYPE_NAME(Shuttle)
    Vector2 velocity{-5, 0};  // turned to +5 at the first step: through the zone and back
    int steps = 0;
    void FixedUpdate() override {
        if (steps++ % 25 == 0) velocity = velocity * -1.0f;
        GetComponent<Rigidbody2D>()->SetVelocity(velocity);
    }
};

class EnterExitCounter : public Component {
public:
    ENGINE_TYPE_NAME(EnterExitCounter)
    int enters = 0, exits = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

TEST(PhysicsAllocationTest, BodiesShuttlingThroughTriggersAllocateNothing) {
    HeadlessEngine e;
    std::vector<EnterExitCounter*> zones;
    for (int i = 0; i < 10; ++i) {
        float y = static_cast<float>(i) * 3.0f;
        GameObject& zone = GameObject::Create("Zone" + std::to_string(i));
        zone.transform().SetPosition({0, y, 0});
        auto& box = zone.AddComponent<BoxCollider2D>();
        box.SetSize({1, 1});
        box.SetIsTrigger(true);
        zones.push_back(&zone.AddComponent<EnterExitCounter>());
        GameObject& shuttle = GameObject::Create("Shuttle" + std::to_string(i));
        shuttle.transform().SetPosition({-1.5f, y, 0});
        shuttle.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        shuttle.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        shuttle.AddComponent<Shuttle>();
    }
    Steps(e, 100);  // two round trips
    int before = zones[0]->enters + zones[0]->exits;
    testing_support::AllocationScope scope;
    Steps(e, 100);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GE(zones[0]->enters + zones[0]->exits - before, 4) << "the shuttles went in and out";
}

// Moves its object (a kinematic body with a box) by writing its transform every step, turning as
// it goes: the body is teleported and carries its collider along.
class TransformDriver : public Component {
public:
    ENGINE_TYPE_NAME(TransformDriver)
    float speed = -5.0f;  // turned to +5 at the first step: through the zone and back
    int steps = 0;
    void FixedUpdate() override {
        if (steps++ % 25 == 0) speed = -speed;
        auto& t = transform();
        t.SetPosition(t.position() + Vector3(speed * Time::fixedDeltaTime(), 0, 0));
        t.Rotate({0, 0, 3.0f});
    }
};

TEST(PhysicsAllocationTest, BodiesMovedByTransformWritesThroughTriggersAllocateNothing) {
    HeadlessEngine e;
    std::vector<EnterExitCounter*> zones;
    for (int i = 0; i < 10; ++i) {
        float y = static_cast<float>(i) * 3.0f;
        GameObject& zone = GameObject::Create("Zone" + std::to_string(i));
        zone.transform().SetPosition({0, y, 0});
        auto& box = zone.AddComponent<BoxCollider2D>();
        box.SetSize({1, 1});
        box.SetIsTrigger(true);
        zones.push_back(&zone.AddComponent<EnterExitCounter>());
        GameObject& car = GameObject::Create("Car" + std::to_string(i));
        car.transform().SetPosition({-1.5f, y, 0});
        car.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        car.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.8f});
        car.AddComponent<TransformDriver>();
    }
    Steps(e, 100);
    int before = zones[0]->enters + zones[0]->exits;
    testing_support::AllocationScope scope;
    Steps(e, 100);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GE(zones[0]->enters + zones[0]->exits - before, 4) << "the cars went in and out";
}

// A collider that meets nothing for a while, then enters a zone for the first time (a car that
// reaches a parked car halfway through a level): its first contact allocates nothing either.
TEST(PhysicsAllocationTest, ACollidersFirstContactAllocatesNothing) {
    HeadlessEngine e;
    std::vector<Shuttle*> shuttles;
    std::vector<Rigidbody2D*> late;
    std::vector<EnterExitCounter*> lateCounters;
    for (int i = 0; i < 6; ++i) {
        float y = static_cast<float>(i) * 3.0f;
        GameObject& zone = GameObject::Create("Zone" + std::to_string(i));
        zone.transform().SetPosition({0, y, 0});
        auto& box = zone.AddComponent<BoxCollider2D>();
        box.SetSize({1, 1});
        box.SetIsTrigger(true);
        zone.AddComponent<EnterExitCounter>();
        GameObject& mover = GameObject::Create((i < 3 ? "Shuttle" : "Late") + std::to_string(i));
        mover.transform().SetPosition({-1.5f, y, 0});
        auto& body = mover.AddComponent<Rigidbody2D>();
        body.SetBodyType(RigidbodyType2D::Kinematic);
        mover.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        if (i < 3) {
            shuttles.push_back(&mover.AddComponent<Shuttle>());
        } else {
            late.push_back(&body);  // stays out of its zone until the counted steps
            lateCounters.push_back(&mover.AddComponent<EnterExitCounter>());
        }
    }
    Steps(e, 100);  // the shuttles went in and out twice and are back outside
    for (Shuttle* s : shuttles) {
        s->SetEnabled(false);
        s->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    }
    Steps(e, 2);
    testing_support::AllocationScope scope;
    for (Rigidbody2D* body : late) body->SetVelocity({5, 0});
    Steps(e, 20);
    EXPECT_EQ(scope.count(), 0);
    for (EnterExitCounter* c : lateCounters) EXPECT_EQ(c->enters, 1) << "each late collider met its zone";
}

}  // namespace

// Zones that overlap one another and movers inside them, brought in one at a time after the first
// step (no step before the counted ones looked them all up at once): when every mover leaves its
// broad-phase box in the same step, each meets every zone again, more meetings than twice the
// colliders' count, and the step allocates nothing either (its pairs are the ones it had).
TEST(PhysicsAllocationTest, EveryMoverInOverlappingZonesLookedUpInOneStepAllocatesNothing) {
    HeadlessEngine e;
    constexpr int kZones = 4, kMovers = 12;
    for (int i = 0; i < kZones; ++i) {
        GameObject& zone = GameObject::Create("Zone" + std::to_string(i));
        zone.transform().SetPosition({0.1f * static_cast<float>(i) + 0.05f, 0, 0});
        auto& box = zone.AddComponent<BoxCollider2D>();
        box.SetSize({60, 60});
        box.SetIsTrigger(true);
        zone.AddComponent<EnterExitCounter>();
    }
    Steps(e, 2);
    // The movers made far off on one another and moved there together once (they meet no zone
    // there): Box2D's own list of the pairs its moved boxes meet grows to hold more than the
    // counted steps' pairs.
    std::vector<GameObject*> movers;
    std::vector<EnterExitCounter*> counters;
    for (int i = 0; i < kMovers; ++i) {
        GameObject& mover = GameObject::Create("Mover" + std::to_string(i));
        mover.transform().SetPosition({200 + 0.1f * static_cast<float>(i), 0, 0});
        mover.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        mover.AddComponent<BoxCollider2D>().SetSize({1, 1});
        counters.push_back(&mover.AddComponent<EnterExitCounter>());
        movers.push_back(&mover);
    }
    Steps(e, 1);
    for (GameObject* m : movers) m->transform().SetPosition(m->transform().position() + Vector3(0, 5, 0));
    Steps(e, 1);
    // Into the zones one a step, then hopping: by 3 to the right on odd frames, apart.
    auto place = [&](int i, int frame) {
        const float x = 4.0f * static_cast<float>(i) - 22 + (frame % 2 ? 3.0f : 0.0f);
        movers[static_cast<size_t>(i)]->transform().SetPosition({x, 0, 0});
    };
    for (int i = 0; i < kMovers; ++i) {
        place(i, 0);
        Steps(e, 1);
    }
    testing_support::AllocationScope scope;
    for (int frame = 1; frame < 11; ++frame) {
        for (int i = 0; i < kMovers; ++i) place(i, frame);
        Steps(e, 1);
    }
    EXPECT_EQ(scope.count(), 0);
    for (EnterExitCounter* c : counters) {
        EXPECT_EQ(c->enters, kZones) << "each mover entered every zone once";
        EXPECT_EQ(c->exits, 0);
    }
    // All out at once, then all back at once: every pair made again in one step, all of them met.
    for (GameObject* m : movers) m->transform().SetPosition({200, 200, 0});
    Steps(e, 1);
    for (int i = 0; i < kMovers; ++i) place(i, 0);
    Steps(e, 1);
    for (EnterExitCounter* c : counters) {
        EXPECT_EQ(c->enters, 2 * kZones);
        EXPECT_EQ(c->exits, kZones);
    }
}

// Zones each with a mover brought in one a step, more pairs than the pair sets' first room, then
// one mover out and back while another shifts in its zone: the pair made again comes after the
// other in the near pairs, out of key order, and that step allocates nothing either.
TEST(PhysicsAllocationTest, APairMadeAgainOutOfKeyOrderAllocatesNothing) {
    HeadlessEngine e;
    constexpr int kPairs = 80;
    std::vector<GameObject*> movers;
    std::vector<EnterExitCounter*> counters;
    for (int i = 0; i < kPairs; ++i) {
        GameObject& zone = GameObject::Create("Zone" + std::to_string(i));
        zone.transform().SetPosition({3.0f * static_cast<float>(i), 0, 0});
        auto& box = zone.AddComponent<BoxCollider2D>();
        box.SetSize({1, 1});
        box.SetIsTrigger(true);
    }
    Steps(e, 2);
    for (int i = 0; i < kPairs; ++i) {
        GameObject& mover = GameObject::Create("Mover" + std::to_string(i));
        mover.transform().SetPosition({3.0f * static_cast<float>(i), 0, 0});
        mover.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        mover.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
        counters.push_back(&mover.AddComponent<EnterExitCounter>());
        movers.push_back(&mover);
        Steps(e, 1);
    }
    auto to = [&](int i, float x, float y) { movers[static_cast<size_t>(i)]->transform().SetPosition({x, y, 0}); };
    testing_support::AllocationScope scope;
    to(5, 15, 50);
    Steps(e, 1);
    to(5, 15, 0);
    to(10, 30.01f, 0);
    Steps(e, 1);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(counters[5]->enters, 2);
    EXPECT_EQ(counters[5]->exits, 1);
    EXPECT_EQ(counters[10]->enters, 1);
}
