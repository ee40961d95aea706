// The buffer form of the circle overlap, asked every step as a platformer's feet probe does,
// allocates nothing once its scratch list has grown, as the nearest 3D ray cast does. This
// executable counts every operator new.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

using namespace engine;

TEST(QueryAllocationTest, ACircleOverlapIntoABufferAllocatesNothingOnceWarm) {
    HeadlessEngine e;
    for (int i = 0; i < 3; ++i) {
        auto& floor = GameObject::Create("Floor" + std::to_string(i));
        floor.transform().SetPosition({static_cast<float>(i) * 0.2f, 0, 0});
        floor.AddComponent<BoxCollider2D>().SetSize({4, 1});
    }
    e.step(2);
    Collider2D* found[8];
    ASSERT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.2f, found, 8), 3);
    testing_support::AllocationScope scope;
    int total = 0;
    for (int i = 0; i < 100; ++i) total += Physics2D::OverlapCircleNonAlloc({0, 0.1f * (i % 3)}, 0.2f, found, 8);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GT(total, 0);
}

TEST(QueryAllocationTest, APointRaycastGivesTheNearestColliderAndAllocatesNothingOnceWarm) {
    // A pointer asks its hover ray (a point test) every frame.
    HeadlessEngine e;
    auto& back = GameObject::Create("Back");
    back.transform().SetPosition({0, 0, 1});
    back.AddComponent<BoxCollider2D>().SetSize({4, 4});
    auto& front = GameObject::Create("Front");
    front.transform().SetPosition({0, 0, -1});
    auto& button = front.AddComponent<BoxCollider2D>();
    button.SetSize({1, 1});
    button.SetIsTrigger(true);
    e.step(2);
    ASSERT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 100.0f).collider.get(), &button);  // the nearer one, a trigger too
    EXPECT_EQ(Physics2D::Raycast({1.5f, 0}, {0, 0}, 100.0f).collider.get(), static_cast<Collider2D*>(back.GetComponent<BoxCollider2D>()));
    EXPECT_EQ(Physics2D::Raycast({9, 0}, {0, 0}, 100.0f).collider.get(), nullptr);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 100.0f).collider.get(), Physics2D::RaycastAll({0, 0}, {0, 0}, 100.0f).front().collider.get());
    testing_support::AllocationScope scope;
    int hits = 0;
    for (int i = 0; i < 100; ++i) hits += Physics2D::Raycast({0.5f * static_cast<float>(i % 3), 0}, {0, 0}, 100.0f).collider ? 1 : 0;
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(hits, 100);
}

TEST(QueryAllocationTest, ANearest3DRaycastGivesTheNearestHitAndAllocatesNothingOnceWarm) {
    // A signal tower casts its sight line towards the camera every frame.
    HeadlessEngine e;
    for (int i = 0; i < 3; ++i) {
        auto& wall = GameObject::Create("Wall" + std::to_string(i));
        wall.transform().SetPosition({0, 0, 2.0f + 2.0f * static_cast<float>(i)});
        wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.2f});
    }
    e.step(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f));
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_EQ(hit.transform.get(), &GameObject::Find("Wall0")->transform());
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 1.0f));
    testing_support::AllocationScope scope;
    int hits = 0;
    for (int i = 0; i < 100; ++i) hits += Physics::Raycast(Ray({0.5f * static_cast<float>(i % 3), 0, 0}, {0, 0, 1}), hit, 100.0f) ? 1 : 0;
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(hits, 100);
}
