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
