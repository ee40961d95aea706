// Settled liquid drops (a shared body material, polled every sync) step without allocating, and
// the overlap query into a caller's buffer allocates nothing once warm.
// This executable counts every operator new of the test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

TEST(DropsAllocationTest, SettledDropsAndBufferOverlapsAllocateNothing) {
    HeadlessEngine e;
    auto wall = [](Vector2 centre, Vector2 size) -> BoxCollider2D& {
        GameObject& go = GameObject::Create("Wall");
        go.transform().SetPosition({centre.x, centre.y, 0});
        auto& box = go.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    };
    wall({0, -0.5f}, {4, 1});
    wall({-2, 2}, {0.5f, 5});
    wall({2, 2}, {0.5f, 5});
    auto water = std::make_shared<PhysicsMaterial2D>();
    water->friction = 0.1f;
    std::vector<Rigidbody2D*> drops;
    for (int i = 0; i < 100; ++i) {
        GameObject& d = GameObject::Create("Drop " + std::to_string(i + 1));
        d.SetLayer(LayerMask::NameToLayer("Water"));
        d.transform().SetPosition({-1.5f + static_cast<float>(i % 12) * 0.25f, 0.2f + static_cast<float>(i / 12) * 0.25f, 0});
        d.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        auto& rb = d.AddComponent<Rigidbody2D>();
        rb.SetSharedMaterial(water);
        d.AddComponent<LiquidDrop2D>();
        d.AddComponent<DropSelfDestroy2D>();
        drops.push_back(&rb);
    }
    ASSERT_TRUE(e.stepUntil(
        [&] {
            for (Rigidbody2D* rb : drops)
                if (rb->IsAwake()) return false;
            return true;
        },
        3000));
    // A probe over the lowest drops.
    GameObject& probeGo = GameObject::Create("Probe");
    probeGo.transform().SetPosition({0, 0.15f, 0});
    auto& probe = probeGo.AddComponent<BoxCollider2D>();
    probe.SetSize({3, 0.3f});
    Collider2D* buffer[8];
    ContactFilter2D filter;
    EXPECT_EQ(Physics2D::OverlapCollider(probe, filter, buffer, 8), 8);  // grows the scratch list
    e.step(5, Time::fixedDeltaTime());
    testing_support::AllocationScope scope;
    e.step(100, Time::fixedDeltaTime());
    int found = Physics2D::OverlapCollider(probe, filter, buffer, 8);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(found, 8);
}

}  // namespace
