// The buffer form of the circle overlap, asked every step as a platformer's feet probe does,
// allocates nothing once its scratch list has grown. This executable counts every operator new.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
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
